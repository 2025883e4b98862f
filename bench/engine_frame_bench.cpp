// One engine frame (update phases only) of a scene of 1,000 scene objects
// with two components each and 200 active routines.
#include <benchmark/benchmark.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/routines/routine.h"
#include "tests/support/test_engine.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  float angle = 0;
  void Update() override { angle += 90.0f * engine::Time::delta_time(); }
};

class Mover : public engine::Behaviour {
 public:
  void Update() override { transform()->Translate({0.01f, 0, 0}); }
};

engine::Routine Ticker(int* n) {
  for (;;) {
    ++*n;
    co_yield nullptr;
  }
}

void BM_EngineFrame(benchmark::State& state) {
  engine::testing::TestEngine te;
  int ticks = 0;
  for (int i = 0; i < 1000; ++i) {
    auto* o = engine::SceneObject::Create("Obj" + std::to_string(i));
    auto* s = o->AddComponent<Spinner>();
    o->AddComponent<Mover>();
    if (i < 200) s->StartRoutine(Ticker(&ticks));
  }
  te.Step();
  for (auto _ : state) te.engine().Tick();
  benchmark::DoNotOptimize(ticks);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
