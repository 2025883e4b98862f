// Per-tween update cost with 10,000 live tweens (eased, looping so none ends),
// and against a plain loop doing the same eases through std::function setters.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <vector>

#include "bench/alternate.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

using namespace engine;

namespace {

constexpr int kTweens = 10000;

void BM_FloatTweens(benchmark::State& state) {
  Tweens::Reset();
  Tweens::Init({Ease::OutQuad, true, true, kTweens});
  std::vector<float> values(kTweens, 0.0f);
  for (int i = 0; i < kTweens; ++i) {
    // The tween's callbacks keep this pointer, so the vector is sized up front and must not grow,
    // and the closing Reset has to come before it is destroyed.
    float* v = &values[size_t(i)];
    // Ease values 1 to 30 are used in turn, with end values 1 to 7 and durations 1 to 5 s, so the
    // tweens don't all turn round on the same frame.
    Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + float(i % 7), 1.0f + float(i % 5))
        .SetEase(static_cast<Ease>(1 + i % 30))
        .SetLoops(-1, LoopType::Yoyo);
  }
  for (auto _ : state) {
    Tweens::Update(1 / 60.0f, 1 / 60.0f);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
  Tweens::Reset();
}
BENCHMARK(BM_FloatTweens)->Unit(benchmark::kMicrosecond);

// The same measurement for three-component values. Here every tween lasts 2 s and restarts, so all
// of them wrap together, and the eases alternate between two kinds.
void BM_Vector3Tweens(benchmark::State& state) {
  Tweens::Reset();
  Tweens::Init({Ease::OutQuad, true, true, kTweens});
  std::vector<Vector3> values(kTweens);
  for (int i = 0; i < kTweens; ++i) {
    Vector3* v = &values[size_t(i)];
    Tweens::To<Vector3>([v] { return *v; }, [v](Vector3 x) { *v = x; }, Vector3{1, 2, float(i % 3)}, 2.0f)
        .SetEase(i % 2 ? Ease::InOutSine : Ease::OutBack)
        .SetLoops(-1, LoopType::Restart);
  }
  for (auto _ : state) {
    Tweens::Update(1 / 60.0f, 1 / 60.0f);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * kTweens);
  Tweens::Reset();
}
BENCHMARK(BM_Vector3Tweens)->Unit(benchmark::kMicrosecond);

// The same 10,000 yoyo float tweens, engine against a plain loop.
void BM_FloatTweensVsPlainLoop(benchmark::State& state) {
  Tweens::Reset();
  Tweens::Init({Ease::OutQuad, true, true, kTweens});
  std::vector<float> values(kTweens, 0.0f), plain(kTweens, 0.0f);
  // What the plain loop needs for one tween. The change is stored instead of the end value, and
  // equals it here because each start is 0.
  struct Plain {
    Ease ease;
    float start, change, duration;
    double time;
    std::function<void(float)> set;
  };
  std::vector<Plain> loop;
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[size_t(i)];
    float* p = &plain[size_t(i)];
    Ease ease = static_cast<Ease>(1 + i % 30);
    float end = 1.0f + float(i % 7), duration = 1.0f + float(i % 5);
    Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, end, duration)
        .SetEase(ease)
        .SetLoops(-1, LoopType::Yoyo);
    // Takes the same ease, end and duration as the engine's tween, but writes to its own array so
    // the two sides never touch each other's values.
    loop.push_back({ease, 0, end, duration, 0, [p](float x) { *p = x; }});
  }
  Tweens::Update(1 / 60.0f, 1 / 60.0f);  // started: the first step reads the start values
  bench::Alternate(
      state, [] { Tweens::Update(1 / 60.0f, 1 / 60.0f); },
      [&loop] {
        for (Plain& t : loop) {
          t.time += 1 / 60.0f;
          // The whole part of q counts finished cycles and the fraction is the position in the
          // current one. Odd cycles run backwards: 2.5 s into a 2 s tween gives q = 1.25, cycle 1,
          // and the fraction 0.25 becomes 0.75.
          double q = t.time / t.duration;
          int cycle = static_cast<int>(q);
          double f = q - cycle;
          if (cycle & 1) f = 1 - f;
          t.set(t.start + t.change * EvaluateEase(t.ease, static_cast<float>(f)));
        }
      },
      kTweens);
  benchmark::DoNotOptimize(values.data());
  benchmark::DoNotOptimize(plain.data());
  Tweens::Reset();
}
BENCHMARK(BM_FloatTweensVsPlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
