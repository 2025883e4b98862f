// Per-tween update cost with 10,000 live tweens (eased, looping so none ends).
#include <benchmark/benchmark.h>

#include <vector>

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
    float* v = &values[size_t(i)];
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

}  // namespace

BENCHMARK_MAIN();
