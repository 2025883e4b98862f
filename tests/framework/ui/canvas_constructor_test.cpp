/*
 * Builds UI through static constructor functions in a fresh engine, then reads back the components
 * and anchors left on the scene objects. Canvas order, scaler settings and text placement are read
 * directly from the returned objects, while the toggle and the blocker are driven by calls and
 * judged by what their callbacks recorded. The engine comes first in each test, so the scene
 * objects are created while it exists.
 */
#include "framework/ui/canvas_constructor.h"

#include <gtest/gtest.h>

#include "engine/scene/find.h"
#include "engine/ui/event_system.h"
#include "tests/support/test_engine.h"

using namespace Vexo;
using engine::testing::TestEngine;

TEST(CanvasConstructorTest, CanvasesShareOneEventSystemAndSimpleCanvasSortsLow) {
  TestEngine te;
  engine::RectTransform* a = CanvasConstructor::CreateCanvas("A", engine::RenderMode::ScreenSpaceOverlay, 3);
  // The second canvas gives the next check its meaning: two canvases exist, yet one event system
  // is found.
  CanvasConstructor::CreateCanvas("B", engine::RenderMode::ScreenSpaceOverlay, 4);
  EXPECT_EQ(engine::FindObjectsOfType<engine::EventSystem>().size(), 1u);
  EXPECT_EQ(a->scene_object()->GetComponent<engine::Canvas>()->sorting_order, 3);
  engine::RectTransform* simple = CanvasConstructor::CreateSimpleCanvas();
  EXPECT_EQ(simple->scene_object()->name(), "SimpleCanvas");
  EXPECT_EQ(simple->scene_object()->GetComponent<engine::Canvas>()->sorting_order, -500);
  auto* scaler = simple->scene_object()->GetComponent<engine::CanvasScaler>();
  EXPECT_EQ(scaler->reference_resolution.x, 700);
  EXPECT_EQ(scaler->ui_scale_mode, engine::ScaleMode::ScaleWithScreenSize);
  // The 40 ends up as the row's height and the 10 as its distance downwards, hence an anchored y
  // of -10.
  engine::Text* row = CanvasConstructor::AddText("Title", a, 40, 10);
  auto* rt = row->scene_object()->rect_transform();
  EXPECT_EQ(rt->anchored_position().y, -10);
  EXPECT_EQ(rt->size_delta.y, 40);
  EXPECT_EQ(row->text, "Title");
}

TEST(CanvasConstructorTest, ToggleShowsItsStateAndReportsOnlyUserChanges) {
  TestEngine te;
  engine::RectTransform* root = CanvasConstructor::CreateSimpleCanvas();
  std::vector<bool> heard;
  CanvasConstructor::ChangeToggle* who = nullptr;
  engine::Toggle* t =
      CanvasConstructor::AddToggle(root, "Debug Vexo", true, [&](CanvasConstructor::ChangeToggle* c, bool on) {
        who = c;
        heard.push_back(on);
      });
  auto* change = t->scene_object()->GetComponent<CanvasConstructor::ChangeToggle>();
  ASSERT_TRUE(change);
  auto* flag = change->background->scene_object()->rect_transform();
  // The flag shows the state by position as well as colour: when on it ends at the middle
  // (anchor_max.x 0.5), when off it starts there (anchor_min.x 0.5).
  EXPECT_EQ(flag->anchor_max.x, 0.5f);
  EXPECT_EQ(change->background->color, CanvasConstructor::toggle_on_color);
  // Building the toggle with an initial true is not a change, so the callback must still be silent
  // here.
  EXPECT_TRUE(heard.empty());
  t->set_is_on(false);
  EXPECT_EQ(heard, std::vector<bool>{false});
  EXPECT_EQ(who, change);
  EXPECT_EQ(flag->anchor_min.x, 0.5f);
  EXPECT_EQ(change->background->color, CanvasConstructor::toggle_off_color);
}

TEST(CanvasConstructorTest, BlockerAnnouncesLockAndClick) {
  TestEngine te;
  std::vector<bool> locks;
  int clicks = 0;
  CanvasBlocker::OnCanvasLocked() += engine::Delegate<void(bool)>(&locks, [&locks](bool l) { locks.push_back(l); });
  CanvasBlocker::OnClick() += engine::Delegate<void()>(&clicks, [&clicks] { ++clicks; });
  auto* o = engine::SceneObject::Create("Blocker", nullptr, true);
  auto* b = o->AddComponent<CanvasBlocker>();
  engine::PointerEventData d;
  b->OnPointerClick(d);
  o->SetActive(false);
  // Adding the component to an active object gives the true and deactivating the object gives the
  // false; the click in between adds no lock event.
  EXPECT_EQ(locks, (std::vector<bool>{true, false}));
  EXPECT_EQ(clicks, 1);
}
