/*
 * Builds UI purely from data and checks that it works. One test looks up type names in the
 * registry, the other loads a JSON scene, steps frames and injects pointer presses. The scene
 * reaches ClickCounter and its Count method by their registered names, so the result of a click
 * can be read back from an ordinary field. Click positions come from ui_test::ScreenAt, which
 * holds for the 1280 x 720 test screen.
 */
#include <gtest/gtest.h>

#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

using testing::TestEngine;

class ClickCounter : public Behaviour {
 public:
  int count = 0;
  void Count() { ++count; }
};
// The on_click entry in the scene names its method as the string "Count", so the method has to be
// registered under exactly that name.
VEXO_REGISTER(ClickCounter, Behaviour) { b.Method("Count", &ClickCounter::Count); }

TEST(UiSceneDataTest, EveryUiTypeIsRegisteredByName) {
  for (const char* name : {"Canvas",
                           "CanvasScaler",
                           "CanvasGroup",
                           "GraphicRaycaster",
                           "EventSystem",
                           "StandaloneInputModule",
                           "Image",
                           "Text",
                           "Outline",
                           "Shadow",
                           "Button",
                           "Toggle",
                           "ToggleGroup",
                           "Slider",
                           "Scrollbar",
                           "ScrollRect",
                           "Mask",
                           "RectMask2D",
                           "InputField",
                           "HorizontalLayoutGroup",
                           "VerticalLayoutGroup",
                           "GridLayoutGroup",
                           "ContentSizeFitter",
                           "LayoutElement"}) {
    // A missing name ends the test, because the next check dereferences t.
    const TypeInfo* t = TypeRegistry::Find(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_TRUE(t->make_object) << name;
  }
}

TEST(UiSceneDataTest, SceneDataBuildsAWorkingButtonAndToggleGroup) {
  TestEngine te;
  // Object 1 carries both the ClickCounter and the ToggleGroup, so the button and the two toggles
  // all refer to id 1. The reference resolution equals the test screen, which keeps one canvas
  // unit at one pixel. The toggles are 50 wide at -300 and 300, well clear of the 200 wide button,
  // so a click hits one control.
  te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Canvas", "rect": {}, "components": [
      {"type": "Canvas", "sorting_order": 3, "render_mode": "ScreenSpaceOverlay"},
      {"type": "CanvasScaler", "ui_scale_mode": "ScaleWithScreenSize", "reference_resolution": [1280, 720]},
      {"type": "GraphicRaycaster"}, {"type": "ToggleGroup", "allow_switch_off": false},
      {"type": "ClickCounter"}]},
    {"id": 2, "name": "Button", "parent": 1, "rect": {"size_delta": [200, 80], "anchored_position": [0, 0]},
     "components": [{"type": "Image", "color": "#FF0000"},
                    {"type": "Button", "on_click": [{"target": {"ref": 1}, "method": "Count"}],
                     "colors": {"pressed_color": [0.5, 0.5, 0.5, 1]}}]},
    {"id": 3, "name": "A", "parent": 1, "rect": {"size_delta": [50, 50], "anchored_position": [-300, 0]},
     "components": [{"type": "Image"}, {"type": "Toggle", "is_on": true, "group": {"ref": 1}}]},
    {"id": 4, "name": "B", "parent": 1, "rect": {"size_delta": [50, 50], "anchored_position": [300, 0]},
     "components": [{"type": "Image"}, {"type": "Toggle", "group": {"ref": 1}}]}
  ]})");
  te.Step();
  for (auto& line : te.log()) EXPECT_NE(line.type, LogType::Error) << line.text;
  SceneObject* canvas = nullptr;
  for (SceneObject* o : Scene::Active()->root_objects())
    if (o->name() == "Canvas") canvas = o;
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetComponent<Canvas>()->sorting_order, 3);
  auto* counter = canvas->GetComponent<ClickCounter>();
  Vector2 centre = ui_test::ScreenAt({0, 0});
  // Press and release are both queued before a single step, so one frame has to yield exactly one
  // click.
  Input::InjectPointerDown(centre);
  Input::InjectPointerUp(centre);
  te.Step();
  EXPECT_EQ(counter->count, 1);
  Toggle* a = canvas->transform()->Find("A")->scene_object()->GetComponent<Toggle>();
  Toggle* b = canvas->transform()->Find("B")->scene_object()->GetComponent<Toggle>();
  EXPECT_TRUE(a->is_on());
  // Canvas point (300, 0) is screen point (940, 360). Only B is clicked, so A can go off only
  // through the shared group.
  Vector2 over_b = ui_test::ScreenAt({300, 0});
  Input::InjectPointerDown(over_b);
  Input::InjectPointerUp(over_b);
  te.Step();
  EXPECT_FALSE(a->is_on());
  EXPECT_TRUE(b->is_on());
}

}  // namespace
}  // namespace engine
