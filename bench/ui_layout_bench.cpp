// One UI layout pass over a chain of nested rects, each with an image:
// the cost per node ("ns_per_node") should not grow with the depth.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_engine.h"

namespace {

void BM_UiChainLayout(benchmark::State& state) {
  engine::testing::TestEngine te;
  const int depth = static_cast<int>(state.range(0));
  engine::SceneObject* o = engine::SceneObject::Create("Canvas", nullptr, true);
  o->AddComponent<engine::Canvas>();
  for (int i = 0; i < depth; ++i) {
    o = engine::SceneObject::CreateChild(o->transform(), "Node", true);
    engine::RectTransform* rt = o->rect_transform();
    rt->anchor_min = {0, 0};
    rt->anchor_max = {1, 1};
    rt->size_delta = {-2, -2};
    o->AddComponent<engine::Image>();
  }
  te.Step();
  double seconds = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    engine::UiLayout::Run();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["ns_per_node"] = seconds * 1e9 / static_cast<double>(state.iterations()) / depth;
}
BENCHMARK(BM_UiChainLayout)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
