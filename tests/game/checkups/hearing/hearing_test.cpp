/*
 * Plays the hearing check: a word is asked, a board of pictures is shown, and CompareTo takes the
 * tapped one. A right tap raises the counter and deals a new word and board, a wrong one leaves
 * both the word and the counter, and the fifth right tap closes input and leads to the Clock. The
 * other tests time the finger hint, whose five-second wait runs from the word or from the latest
 * tap.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/core/scene_object.h"
#include "game/checkups/hearing/hearing_test_controller.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

// Finds a picture other than the asked one, compared by object and not by sprite; null if the
// board holds nothing else.
HearingObject* AWrongPicture(HearingTestController* m) {
  for (auto& h : m->hearingObjects)
    if (h.get() != m->CurrentHearing()) return h.get();
  return nullptr;
}

TEST(HearingTest, WordsAreNotAskedTwiceAWrongTapKeepsTheWordAndTheFifthRightOneEndsOnce) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  int before = GameProgress::GetCounter();
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::HearingTest));
  HearingTestController* m = HearingTestController::Instance();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(te.StepUntil([&] { return m->IsTouchOne(); }, 900));
  std::set<int> asked;
  for (int right = 1; right <= 5; ++right) {
    SCOPED_TRACE(right);
    int word = m->Index();
    // The insert fails on a repeated word, so all five asked words must differ.
    EXPECT_TRUE(asked.insert(word).second);
    std::set<engine::Sprite*> board;
    for (auto& h : m->hearingObjects) board.insert(h->Sprite());
    // Sprites are gathered in a set, so a picture dealt twice would make it smaller than the
    // board.
    EXPECT_EQ(board.size(), m->hearingObjects.size());
    EXPECT_EQ(m->CurrentHearing()->Sprite(), m->objectSprites[word].get());
    m->CompareTo(AWrongPicture(m));
    EXPECT_EQ(m->Index(), word);
    EXPECT_EQ(m->CounterFigure(), right - 1);
    m->CompareTo(m->CurrentHearing());
    EXPECT_EQ(m->CounterFigure(), right);
    EXPECT_NE(m->Index(), word);  // dealt anew, the fifth time too
    // Gives the next round time to start before its taps. After the fifth right tap there is no
    // wait, so the closed input is checked at once.
    if (right < 5) te.StepSeconds(3);
  }
  EXPECT_FALSE(m->IsTouchOne());
  m->CompareTo(m->CurrentHearing());  // ignored now
  EXPECT_EQ(m->CounterFigure(), 5);
  // Past the hint's delay the last tap's hint is gone with the test, while
  // the scene lasts (it may be leaving by then).
  engine::Ref<HearingTestController> alive(m);
  // The scene may be unloaded during these six seconds, so the controller is reached through the
  // Ref, which tests false once its object is gone, and not through the raw pointer.
  te.StepSeconds(6);
  if (alive) {
    EXPECT_EQ(alive->Finger(), nullptr);
  }
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 1800));
  EXPECT_EQ(GameProgress::GetCounter(), before + 1);
}

TEST(HearingTest, TheHintTapsTheAskedPictureFiveSecondsAfterTheLastTap) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::HearingTest));
  HearingTestController* m = HearingTestController::Instance();
  ASSERT_TRUE(te.StepUntil([&] { return m->IsTouchOne(); }, 900));
  te.StepSeconds(4);
  m->CompareTo(AWrongPicture(m));  // restarts the wait
  // Eight seconds have passed since the start but four since the tap, so a hint here would mean
  // that the tap had not restarted the wait. The next step brings it to 5.2 seconds.
  te.StepSeconds(4);
  EXPECT_EQ(m->Finger(), nullptr);
  te.StepSeconds(1.2f);
  EXPECT_NE(m->Finger(), nullptr);
}

// The first word said and no tap: the hint comes 5 s after the word, on its picture.
TEST(HearingTest, TheHintTapsTheAskedPictureFiveSecondsAfterTheWord) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::HearingTest));
  HearingTestController* m = HearingTestController::Instance();
  ASSERT_TRUE(te.StepUntil([&] { return m->IsTouchOne(); }, 900));  // the word has just been said
  te.StepSeconds(4.9f);
  EXPECT_EQ(m->Finger(), nullptr);
  // The two checks bracket the delay: nothing at 4.9 seconds, the finger at 5.1.
  te.StepSeconds(0.2f);
  ASSERT_NE(m->Finger(), nullptr);
  ASSERT_NE(m->Finger()->GetFinger(), nullptr);
  engine::Vector3 at = m->Finger()->GetFinger()->transform()->position(),
                  want = m->CurrentHearing()->transform()->position();
  // Compared in x and y alone, as the depths may differ, with one unit of slack for the finger's
  // own offset or motion.
  EXPECT_LT((engine::Vector2{at.x, at.y} - engine::Vector2{want.x, want.y}).magnitude(), 1.0f);
}

}  // namespace
