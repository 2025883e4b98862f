// One UI layout pass over a chain of nested rects, each with an image, and
// over nested vertical groups that fit their content: the cost per node
// ("ns_per_node") should not grow with the depth.
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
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

// Each level: a vertical group fitted to its content, holding a fixed-size
// element and the next level. A leaf's height changes before every pass, so
// each pass lays out the whole tree again.
void BM_NestedLayoutGroups(benchmark::State& state) {
  engine::testing::TestEngine te;
  const int depth = static_cast<int>(state.range(0));
  engine::SceneObject* o = engine::SceneObject::Create("Canvas", nullptr, true);
  o->AddComponent<engine::Canvas>();
  engine::LayoutElement* leaf = nullptr;
  for (int i = 0; i < depth; ++i) {
    o = engine::SceneObject::CreateChild(o->transform(), "Group", true);
    auto* group = o->AddComponent<engine::VerticalLayoutGroup>();
    group->child_control_width = group->child_control_height = true;
    auto* fitter = o->AddComponent<engine::ContentSizeFitter>();
    fitter->horizontal_fit = fitter->vertical_fit = engine::FitMode::PreferredSize;
    engine::SceneObject* item = engine::SceneObject::CreateChild(o->transform(), "Item", true);
    leaf = item->AddComponent<engine::LayoutElement>();
    leaf->preferred_width = leaf->preferred_height = 10;
  }
  te.Step();
  double seconds = 0;
  float h = 10;
  for (auto _ : state) {
    leaf->preferred_height = (h = h == 10 ? 11 : 10);
    auto t0 = std::chrono::steady_clock::now();
    engine::UiLayout::Run();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  }
  state.counters["ns_per_node"] = seconds * 1e9 / static_cast<double>(state.iterations()) / (2 * depth);
}
BENCHMARK(BM_NestedLayoutGroups)
    ->Arg(2)
    ->Arg(4)
    ->Arg(6)
    ->Arg(8)
    ->Arg(10)
    ->Arg(20)
    ->Arg(40)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
