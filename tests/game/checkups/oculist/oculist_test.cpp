/*
 * Plays the eye test by pressing its answer buttons. A right answer moves the circle one row down
 * the chart and a wrong one moves it one row up, with the first row as the limit; a right answer
 * on the last row ends the test. The fifth wrong answer slides in a skip button, which is the
 * other way to finish. Either way the camera and hint are put away and the Clock follows, with
 * progress counted once however many endings are requested.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "game/checkups/oculist/oculist_master.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

// Buttons beyond the current row's symbol count are inactive, so they are passed over; pressing
// one would not be a move the child can make.
OculistClickableObject* AWrongButton(OculistMaster* m) {
  for (auto& b : m->clickableObjects)
    if (b->scene_object()->active_self() && b.get() != m->CorrectClickableObject()) return b.get();
  return nullptr;
}

// Opened without a tap: the helper's chart is chosen after its wait.
OculistMaster* OpenAndWaitForTheGame(engine::testing::TestEngine& te) {
  // Settling comes first, then the scene, then a wait of up to 1800 steps for the helper to choose
  // a chart and play to begin; null if any of these fails.
  if (!game_test::Settle(te) || !day_test::Open(te, Vexo::Scenes::Oculist)) return nullptr;
  OculistMaster* m = OculistMaster::Instance();
  if (!m || !te.StepUntil([&] { return m->IsGame(); }, 1800)) return nullptr;
  return m;
}

TEST(Oculist, TheCircleMovesByRowAndTheLastRightAnswerEndsOnce) {
  engine::testing::TestEngine te(game_test::GameOptions());
  int before = GameProgress::GetCounter();
  OculistMaster* m = OpenAndWaitForTheGame(te);
  ASSERT_NE(m, nullptr);
  auto* helper = engine::FindObject("Skip")->GetComponent<OculistHelper>();
  EXPECT_EQ(m->SelectedTable(), helper->table.get());
  // Each row's symbols are on the buttons once each, the circled one among them.
  struct Step {
    bool right;
    int row;
  };
  // Each row is the one expected after the answer. From row 0 a wrong answer stays at 0, two right
  // ones reach 2, a wrong one falls back to 1, and three more right ones reach 4, the last row.
  const Step steps[] = {{false, 0}, {true, 1}, {true, 2}, {false, 1}, {true, 2}, {true, 3}, {true, 4}};
  for (const Step& s : steps) {
    OculistClickableObject* b = s.right ? m->CorrectClickableObject() : AWrongButton(m);
    ASSERT_NE(b, nullptr);
    b->Button_CompareToSelectedObject();
    EXPECT_EQ(m->CurrentRow(), s.row);
    EXPECT_FLOAT_EQ(m->circle->local_scale().x, OculistMaster::CircleScale(s.row));
    EXPECT_EQ(m->circle->position(), m->SelectedObject()->transform()->position());
    int shown = 0;
    for (auto& c : m->clickableObjects) shown += c->scene_object()->active_self();
    // The number of active buttons follows the row's length, so it has to be updated on the way up
    // as well as down.
    EXPECT_EQ(shown, static_cast<int>(m->SelectedTable()->rows[s.row].arr.size()));
  }
  OculistObject* last = m->SelectedObject();
  m->CorrectClickableObject()->Button_CompareToSelectedObject();  // past the last row
  EXPECT_TRUE(m->Ending());
  EXPECT_EQ(m->SelectedObject(), last);  // nothing more is asked
  // Both other ways of ending are tried while the first is under way; the progress check below
  // would show 2 or 3 if they counted too.
  m->FinishTest();
  helper->SkipTest();
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 1800));
  EXPECT_EQ(GameProgress::GetCounter(), before + 1);
}

TEST(Oculist, TheFifthWrongAnswerAloneBringsTheSkipButtonWhichEndsTheTest) {
  engine::testing::TestEngine te(game_test::GameOptions());
  OculistMaster* m = OpenAndWaitForTheGame(te);
  ASSERT_NE(m, nullptr);
  auto* helper = engine::FindObject("Skip")->GetComponent<OculistHelper>();
  OculistSkipButton* skip = helper->skipButton.get();
  ASSERT_NE(skip, nullptr);
  engine::RectTransform* rect = skip->myTransform.get();
  const engine::Vector2 hidden = rect->anchored_position();
  const engine::Vector2 shown = skip->showPoint->anchored_position();
  // The button hides to the right of its shown place. The wide gap gives the halfway checks below
  // room to tell a slide from a jump.
  ASSERT_GT(hidden.x - shown.x, 100);
  auto* button = skip->GetComponent<engine::Button>();
  EXPECT_FALSE(button->interactable);
  // Every answer is wrong, so the row stays at 0 while the count of mistakes grows. The sixth pass
  // checks that the button stays away after its one showing.
  for (int i = 1; i <= 6; ++i) {
    AWrongButton(m)->Button_CompareToSelectedObject();
    EXPECT_EQ(m->CurrentRow(), 0);
    if (i == 5) {
      // It slides in over 1 s (the default ease: past the middle by 0.5 s).
      te.StepSeconds(0.5f);
      float x = rect->anchored_position().x;
      EXPECT_LT(x, hidden.x - 1);
      EXPECT_GT(x, shown.x + 1);
      te.StepSeconds(0.6f);
      EXPECT_EQ(rect->anchored_position(), shown);
      EXPECT_TRUE(button->interactable);
      skip->Hide();  // shown once; later ones show nothing
      // Hiding slides as well, so the wait runs a little past one second before the position is
      // compared.
      te.StepSeconds(1.1f);
    }
    EXPECT_EQ(rect->anchored_position(), hidden) << i;
  }
  te.StepSeconds(5.5f);  // the hint taps the right answer 5 s after a new symbol
  ASSERT_NE(m->Finger(), nullptr);
  // The camera's orthographic size when the whole chart is in view again.
  const float far_size = 5.4f;
  skip->SkipTest();
  EXPECT_TRUE(m->Ending());
  EXPECT_EQ(m->Finger(), nullptr);
  // The camera is back in place after 0.5 s and at its size after 1 s.
  engine::Camera* cam = m->camera.get();
  // Half a second in, the position has arrived but the size is still growing; at 1.05 seconds the
  // size has arrived too. The two moves start together and run for different times.
  te.StepSeconds(0.55f);
  EXPECT_NEAR(cam->transform()->position().x, 0, 1e-3f);
  EXPECT_NEAR(cam->transform()->position().y, 0, 1e-3f);
  EXPECT_LT(cam->orthographic_size, far_size - 0.1f);
  te.StepSeconds(0.5f);
  EXPECT_NEAR(cam->orthographic_size, far_size, 1e-3f);
  EXPECT_EQ(rect->anchored_position(), hidden);
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 1800));
}

}  // namespace
