// Engine frame cost over a large scene, and how routines and destroys scale.
//
// The scene: 10,000 scene objects with two behaviours each, 2,000 waiting
// routines, 100 timers due every frame, and each frame 10 objects destroyed
// and 10 created. BM_UpdatePhases runs only the update phases of a frame
// (starts, fixed steps, Update, routines and timers, LateUpdate, end-of-frame
// routines, destroys); BM_WholeFrame runs Engine::Tick (every system, the
// headless render phase that draws nothing). BM_FramePerObject: a whole
// frame over 1,000 to 100,000 objects, each with one updating behaviour and
// two without per-frame hooks, as most of a scene's components are; the
// cost per object ("ns_per_object") should stay flat.
#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <string>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/routines/routine.h"
#include "tests/support/test_engine.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  float angle = 0;
  int ticks = 0;
  void Update() override { angle += 90.0f * engine::Time::delta_time(); }
  void Tick() { ++ticks; }
};

class Mover : public engine::Behaviour {
 public:
  void Update() override { transform()->Translate({0.01f, 0, 0}); }
};

// Data only: no per-frame hooks.
class Marker : public engine::Behaviour {
 public:
  int value = 0;
};

VEXO_REGISTER(Spinner, engine::Behaviour) { b.Method("Tick", &Spinner::Tick); }

engine::Routine Ticker(int* n) {
  for (;;) {
    ++*n;
    co_yield nullptr;
  }
}

constexpr int kObjects = 10000;
constexpr int kRoutines = 2000;
constexpr int kTimers = 100;
constexpr int kChurn = 10;

struct Population {
  int ticks = 0;
  int serial = 0;
  std::deque<engine::SceneObject*> objects;  // plain ones, oldest first

  engine::SceneObject* Make() {
    auto* o = engine::SceneObject::Create("Obj" + std::to_string(serial++));
    o->AddComponent<Spinner>();
    o->AddComponent<Mover>();
    return o;
  }

  void Build() {
    for (int i = 0; i < kObjects; ++i) {
      auto* s = Make()->GetComponent<Spinner>();
      if (i < kRoutines)
        s->StartRoutine(Ticker(&ticks));
      else if (i < kRoutines + kTimers)
        s->InvokeRepeating("Tick", 0, engine::Time::fixed_delta_time() / 2);  // due every frame
      else
        objects.push_back(s->scene_object());
    }
  }

  // The oldest plain objects go (never the routine or timer hosts), as many new ones come.
  void Churn() {
    for (int k = 0; k < kChurn; ++k) {
      engine::Destroy(objects.front());
      objects.pop_front();
    }
    for (int k = 0; k < kChurn; ++k) objects.push_back(Make());
  }
};

void UpdatePhases(float dt) {
  engine::Time::Advance(dt);
  engine::Lifecycle::RunStarts();
  engine::Lifecycle::RunFixedUpdate();
  engine::Lifecycle::RunUpdate();
  engine::Routines::RunFrame();
  engine::Lifecycle::RunLateUpdate();
  engine::Routines::RunEndOfFrame();
  engine::FlushDestroyQueue(engine::Time::time());
}

void BM_UpdatePhases(benchmark::State& state) {
  engine::testing::TestEngine te;
  Population scene;
  scene.Build();
  te.Step();
  for (auto _ : state) {
    scene.Churn();
    UpdatePhases(1 / 60.0f);
  }
  benchmark::DoNotOptimize(scene.ticks);
  state.counters["objects"] = static_cast<double>(engine::Lifecycle::Count() / 3);
}
BENCHMARK(BM_UpdatePhases)->Unit(benchmark::kMicrosecond);

void BM_WholeFrame(benchmark::State& state) {
  engine::testing::TestEngine te;
  Population scene;
  scene.Build();
  te.Step();
  for (auto _ : state) {
    scene.Churn();
    te.engine().Tick();
  }
  benchmark::DoNotOptimize(scene.ticks);
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

void BM_FramePerObject(benchmark::State& state) {
  engine::testing::TestEngine te;
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) {
    auto* o = engine::SceneObject::Create("Obj" + std::to_string(i));
    o->AddComponent<Mover>();
    o->AddComponent<Marker>();
    o->AddComponent<Marker>();
  }
  te.Step();
  double seconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    te.engine().Tick();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["ns_per_object"] = seconds * 1e9 / static_cast<double>(state.iterations()) / n;
}
BENCHMARK(BM_FramePerObject)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Per waiting routine: the frame cost must grow linearly with their number.
void BM_WaitingRoutines(benchmark::State& state) {
  engine::testing::TestEngine te;
  int ticks = 0;
  auto* o = engine::SceneObject::Create("Host");
  auto* s = o->AddComponent<Spinner>();
  for (int i = 0; i < state.range(0); ++i) s->StartRoutine(Ticker(&ticks));
  for (auto _ : state) engine::Routines::RunFrame();
  benchmark::DoNotOptimize(ticks);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_WaitingRoutines)->Arg(200)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Destroying N objects (two behaviours each) at one frame's end.
void BM_DestroyInOneFrame(benchmark::State& state) {
  engine::testing::TestEngine te;
  Population scene;
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < state.range(0); ++i) scene.objects.push_back(scene.Make());
    state.ResumeTiming();
    for (auto* o : scene.objects) engine::Destroy(o);
    scene.objects.clear();
    engine::FlushDestroyQueue(engine::Time::time());
    state.PauseTiming();
    engine::Scene::Active()->root_objects();  // closes the holes outside the timing
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DestroyInOneFrame)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
