#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/checkups/height/height_master.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

TEST(HeightRuler, ValueAlongTheTrackIsHeldToItsEnds) {
  struct Case {
    float y, want;
  };
  // A track from y -2 (value 60) to y 3 (value 160): 20 a unit.
  const Case cases[] = {{-2, 60}, {3, 160}, {0.5f, 110}, {-9, 60}, {9, 160}, {0.495f, 109.9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    EXPECT_NEAR(MovingRuler::ValueAt(c.y, -2, 3, 60, 160), c.want, 1e-3f);
  }
  EXPECT_NEAR(MovingRuler::ValueAt(3, 3, -2, 160, 60), 160, 1e-3f);  // a track laid top to bottom
  EXPECT_EQ(MovingRuler::ValueAt(1, 1, 1, 60, 160), 60);             // a track of no length: no NaN
}

struct HeightScene {
  engine::testing::TestEngine te{game_test::GameOptions()};
  HeightMaster* m = nullptr;
  MovingRuler* head = nullptr;

  bool OpenAndPickARuler() {
    if (!game_test::Settle(te) || !day_test::Open(te, Vexo::Scenes::Height)) return false;
    m = HeightMaster::Instance();
    if (!m) return false;
    head = m->movingRuler.get();
    te.StepSeconds(8);  // the patient walks in and the panel slides in
    m->SelectRuler(m->selectedRuler->sprite.get(), head->renderer->sprite.get());
    return te.StepUntil([&] { return head->Interactable; }, 900);
  }
  // The head put at a value along its track, the way a drag does.
  void DragToValue(float value) {
    float y0 = head->firstPosition->position().y, y1 = head->secondPosition->position().y;
    float y = y0 + (value - head->firstValue) / (head->secondValue - head->firstValue) * (y1 - y0);
    head->OnPointerDrag();  // the finger goes while the head moves
    head->DragTo({head->transform()->position().x, y, 0});
    te.StepSeconds(0.1f);
  }
};

TEST(HeightTest, TheWholeNumberUnderTheHeadEndsTheTestOnceAndALateRulerPressChangesNothing) {
  HeightScene s;
  int before = GameProgress::GetCounter();
  ASSERT_TRUE(s.OpenAndPickARuler());
  int tall = s.m->SelectedPatient()->Height();
  EXPECT_NE(s.m->Finger(), nullptr);  // the drag hint as soon as the head can move

  s.DragToValue(tall - 0.1f);  // shown rounded up, but not the height yet
  EXPECT_EQ(s.head->text->text, std::to_string(tall));
  EXPECT_FALSE(s.m->Ended());
  EXPECT_TRUE(s.head->Interactable);

  // Far past the track's top: the head stays on its track.
  s.head->DragTo({40, 40, 0});
  EXPECT_EQ(s.head->transform()->position().y, s.head->secondPosition->position().y);
  EXPECT_EQ(s.head->transform()->position().x, s.head->secondPosition->position().x);
  s.te.StepSeconds(0.1f);

  s.DragToValue(tall + 0.6f);  // rounds to the next number, yet the whole number is the height
  EXPECT_TRUE(s.m->Ended());
  EXPECT_FALSE(s.head->Interactable);
  EXPECT_EQ(s.m->Finger(), nullptr);

  s.m->SelectRuler(s.m->selectedRuler->sprite.get(), s.head->renderer->sprite.get());
  s.m->FinishScene();
  s.te.StepSeconds(4);
  EXPECT_FALSE(s.head->Interactable);
  EXPECT_EQ(s.m->Finger(), nullptr);
  ASSERT_TRUE(s.te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 1800));
  EXPECT_EQ(GameProgress::GetCounter(), before + 1);
}

TEST(HeightTest, TheDragHintComesBackTwoSecondsAfterTheLastDrag) {
  HeightScene s;
  ASSERT_TRUE(s.OpenAndPickARuler());
  s.DragToValue(s.head->firstValue);
  EXPECT_EQ(s.m->Finger(), nullptr);
  s.te.StepSeconds(1.7f);
  EXPECT_EQ(s.m->Finger(), nullptr);
  s.te.StepSeconds(0.4f);
  EXPECT_NE(s.m->Finger(), nullptr);
}

}  // namespace
