/*
 * Checks two click handlers on hand-built UI objects: one that is driven by a button's press, and
 * one that receives pointer clicks itself. Adding the button handler also recentres the element's
 * pivot, so the geometry is set up before the component is added.
 */
#include "framework/ui/click_bases.h"

#include <gtest/gtest.h>

#include "tests/support/test_engine.h"

namespace Vexo {
namespace {

class CountingButton : public ButtonClickHandler {
 public:
  int clicks = 0;
  void OnButtonClick() override { ++clicks; }
};

TEST(ClickBases, ButtonTapsAndCenteredPivot) {
  engine::testing::TestEngine te;
  auto* o = engine::SceneObject::Create("Button", nullptr, true);
  auto* rt = o->rect_transform();
  // A corner pivot is set first so that the later move to 0.5 can be seen.
  rt->pivot = {0, 0};
  rt->set_size_delta({100, 50});
  rt->set_local_scale({2, 2, 1});
  rt->set_anchored_position({10, 10});
  auto* button = o->AddComponent<engine::Button>();
  auto* handler = o->AddComponent<CountingButton>();
  EXPECT_EQ(rt->pivot.x, 0.5f);
  // The element must not move on screen when its pivot does, so the position takes up the shift of
  // half the scaled size: 10 + 0.5 * 100 * 2 = 110, and 10 + 0.5 * 50 * 2 = 60.
  EXPECT_EQ(rt->anchored_position().x, 110);
  EXPECT_EQ(rt->anchored_position().y, 60);
  button->Press();
  EXPECT_EQ(handler->clicks, 1);

  // A click base respects the element's interactable state; without one it always reacts.
  int taps = 0;
  auto* clicker = o->AddComponent<PointerClickHandler>();
  clicker->OnClick(PointerClickHandler::Handler(&taps, [&](engine::PointerEventData&) { ++taps; }));
  engine::PointerEventData d;
  clicker->OnPointerClick(d);
  button->interactable = false;
  clicker->OnPointerClick(d);
  EXPECT_EQ(taps, 1);
  // This object has no button to ask for a state; it shares the counter, so its one click takes
  // taps from 1 to 2.
  auto* bare = engine::SceneObject::Create("Bare", nullptr, true)->AddComponent<PointerClickHandler>();
  bare->OnClick(PointerClickHandler::Handler(&taps, [&](engine::PointerEventData&) { ++taps; }));
  bare->OnPointerClick(d);
  EXPECT_EQ(taps, 2);
}

}  // namespace
}  // namespace Vexo
