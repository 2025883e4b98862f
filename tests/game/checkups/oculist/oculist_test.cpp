#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "game/checkups/oculist/oculist_master.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

OculistClickableObject* AWrongButton(OculistMaster* m) {
  for (auto& b : m->clickableObjects)
    if (b->scene_object()->active_self() && b.get() != m->CorrectClickableObject()) return b.get();
  return nullptr;
}

// Opened without a tap: the helper's chart is chosen after its wait.
OculistMaster* OpenAndWaitForTheGame(engine::testing::TestEngine& te) {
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
    EXPECT_EQ(shown, static_cast<int>(m->SelectedTable()->rows[s.row].arr.size()));
  }
  OculistObject* last = m->SelectedObject();
  m->CorrectClickableObject()->Button_CompareToSelectedObject();  // past the last row
  EXPECT_TRUE(m->Ending());
  EXPECT_EQ(m->SelectedObject(), last);  // nothing more is asked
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
  for (int i = 1; i <= 6; ++i) {
    AWrongButton(m)->Button_CompareToSelectedObject();
    EXPECT_EQ(m->CurrentRow(), 0);
    EXPECT_EQ(helper->skipButton->active_self(), i == 5) << i;
    if (i == 5) helper->skipButton->SetActive(false);  // shown once; later ones show nothing
  }
  te.StepSeconds(5.5f);  // the hint taps the right answer 5 s after a new symbol
  ASSERT_NE(m->Finger(), nullptr);
  helper->SkipTest();
  EXPECT_TRUE(m->Ending());
  EXPECT_EQ(m->Finger(), nullptr);
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 1800));
}

}  // namespace
