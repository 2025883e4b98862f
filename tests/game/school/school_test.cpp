/*
 * Plays the school lesson in its real scene, tapping the pupils' thought clouds, and then builds
 * bare schools in code whose tables may not fit. Both tests go through SchoolMaster and its people
 * list. In the played lesson AllowCompare() sets the pace, because a tap counts only once a cycle
 * is open and the clouds have faded in.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/scene_object.h"
#include "game/foundation/audio/goods_sounds.h"
#include "game/foundation/progress/game_progress.h"
#include "game/school/guessing_someone.h"
#include "game/school/school_master.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

// Reads the counter inside the callback, so a test sees its value at the moment of the post, and
// the length of the vector tells how often the event came.
struct ClockListener : IListener {
  std::vector<int> countersSeen;
  void OnEvent(PersonEventType, engine::Component*, engine::Object*) override {
    countersSeen.push_back(GameProgress::GetCounter());
  }
};

// The cast is unchecked, so the pupil's thought must really be a click-compare cloud, as it is for
// the pupils built below.
ThoughtCloudClickCompareSprite* CloudOf(GuessingSomeone* p) {
  return static_cast<ThoughtCloudClickCompareSprite*>(p->ThoughtCloud());
}

std::vector<GuessingSomeone*> Wrong(SchoolMaster* m) {
  std::vector<GuessingSomeone*> out;
  for (auto& p : m->people)
    if (p.get() != m->CorrectSomeone()) out.push_back(p.get());
  return out;
}

bool Shown(GuessingSomeone* p) { return CloudOf(p)->scene_object()->active_self(); }

// The board and the right cloud show the same item, every other cloud another one.
void ExpectOneMatchingCloud(SchoolMaster* m) {
  std::set<engine::Sprite*> seen;
  for (auto& p : m->people) {
    engine::Sprite* s = CloudOf(p.get())->Sprite();
    // Compares two yes-or-no answers, so it fails both when the right cloud differs from the board
    // and when a wrong cloud matches it.
    EXPECT_EQ(s == m->imageOnBoard->sprite.get(), p.get() == m->CorrectSomeone());
    EXPECT_EQ(s, m->objectsToGuess[static_cast<size_t>(p->GoodsIndex())].get());
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), m->people.size());
}

TEST(School, WrongTapsFadeTheirCloudsAndThreeRightAnswersEndTheLessonAfterFiveTurns) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::School));
  SchoolMaster* m = SchoolMaster::Instance();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->people.size(), 3u);
  auto clock = std::make_shared<ClockListener>();
  EvenetManager::Instance()->AddListener(PersonEventType::GO_TO_CLOCK, clock);
  const int before = GameProgress::GetCounter();

  for (int cycle = 0; cycle < 3; ++cycle) {
    ASSERT_TRUE(te.StepUntil([&] { return m->AllowCompare(); }, 60 * 40)) << cycle;
    EXPECT_EQ(m->BoardTurns(), 2 * cycle + 1);  // show, then hide and show again per cycle
    ExpectOneMatchingCloud(m);
    GuessingSomeone* right = m->CorrectSomeone();
    // The clouds are still fading in: a tap on them is no answer yet.
    ASSERT_TRUE(CloudOf(right)->IsInAction());
    CloudOf(right)->OnPointerDown();
    EXPECT_EQ(m->CurrentCycle(), cycle);
    EXPECT_TRUE(m->AllowCompare());
    te.StepSeconds(0.6f);

    if (cycle == 0) {
      int left = 3;
      for (GuessingSomeone* wrong : Wrong(m)) {
        CloudOf(wrong)->OnPointerDown();
        EXPECT_FALSE(m->AllowCompare());
        // Goes past the cloud straight to the master, with the right pupil: were it judged while
        // the wrong answer is still being handled, the cycle would become 1.
        m->CompareCurrent(right);  // one judgement at a time
        EXPECT_EQ(m->CurrentCycle(), 0);
        ASSERT_TRUE(te.StepUntil([&] { return m->AllowCompare(); }, 60 * 20));
        te.StepSeconds(0.6f);
        --left;
        EXPECT_FALSE(Shown(wrong));
        int shown = 0;
        for (auto& p : m->people) shown += Shown(p.get());
        EXPECT_EQ(shown, left);
        EXPECT_TRUE(Shown(right));
        te.StepSeconds(m->fingerDelay);
        ASSERT_NE(m->Finger(), nullptr);
        EXPECT_TRUE(m->Finger()->IsPlaying());
      }
    }
    CloudOf(right)->OnPointerDown();
    // No step lies between the tap and these checks, so the cycle must advance and the finger be
    // gone within the tap itself.
    EXPECT_EQ(m->CurrentCycle(), cycle + 1);
    EXPECT_EQ(m->Finger(), nullptr);
  }
  ASSERT_TRUE(te.StepUntil([&] { return !clock->countersSeen.empty(); }, 60 * 20));
  EXPECT_TRUE(m->Ended());
  EXPECT_EQ(m->BoardTurns(), 5);  // the last right answer leaves the board as it is
  EXPECT_EQ(clock->countersSeen, std::vector<int>{before + 1});
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 600));
  EXPECT_EQ(GameProgress::GetCounter(), before + 1);
}

// Pupils are rows of the goods voices and pictures its columns; what does not fit is left out, loudly.
TEST(School, TablesThatDoNotFitTheGoodsVoicesAreErrorsAtTheStart) {
  // error is null where the tables fit, and then no message with the master's prefix may appear.
  struct Case {
    int pupils, pictures, keptPupils, keptPictures;
    const char* error;
  };
  // The error texts below spell out 19 and 20, so they match only while kGoodsCount is 19.
  const int items = GoodsSounds::kGoodsCount;
  const Case cases[] = {
      {3, 2, 2, 2, "SchoolMaster: 3 pupils but only 2 pictures"},
      {6, items, 5, items, "SchoolMaster: 6 pupils but the goods voices have 5 speakers"},
      {2, items + 1, 2, items, "SchoolMaster: 20 pictures but the goods voices have 19 items"},
      {3, 3, 3, 3, nullptr},
  };
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto* picture = engine::Resources::Load<engine::Sprite>("Art/Goods/apple");
  ASSERT_NE(picture, nullptr);
  for (const Case& c : cases) {
    te.ClearLog();
    engine::SceneObject* masterObj = engine::SceneObject::Create("School");
    // Inactive while pupils, clouds and pictures are attached, so that the start-up checks run on
    // full tables once it is switched on.
    masterObj->SetActive(false);
    auto* m = masterObj->AddComponent<SchoolMaster>();
    // Keeps every pupil made, since the master cuts the surplus from people and their clouds are
    // still checked below.
    std::vector<GuessingSomeone*> pupils;
    for (int i = 0; i < c.pupils; ++i) {
      auto* p = engine::SceneObject::CreateChild(masterObj->transform(), "Pupil")->AddComponent<GuessingSomeone>();
      engine::SceneObject* cloudObj = engine::SceneObject::CreateChild(masterObj->transform(), "Cloud");
      auto* cloud = cloudObj->AddComponent<ThoughtCloudClickCompareSprite>();
      cloud->thoughtRenderer = cloudObj->AddComponent<engine::SpriteRenderer>();
      cloud->owner = engine::Ref<Dummy>(p);
      p->thought = engine::Ref<ThoughtCloud>(cloud);
      m->people.emplace_back(p);
      pupils.push_back(p);
    }
    for (int i = 0; i < c.pictures; ++i) m->objectsToGuess.emplace_back(picture);
    masterObj->SetActive(true);
    te.Step(1);
    if (c.error)
      EXPECT_TRUE(te.HasLogContaining(c.error)) << c.error;
    else
      EXPECT_FALSE(te.HasLogContaining("SchoolMaster:"));
    ASSERT_EQ(static_cast<int>(m->people.size()), c.keptPupils);
    EXPECT_EQ(static_cast<int>(m->objectsToGuess.size()), c.keptPictures);
    for (int i = 0; i < c.keptPupils; ++i) EXPECT_EQ(m->people[static_cast<size_t>(i)]->Index(), i);
    // With 6 pupils and 5 speakers this looks at pupils[5] alone.
    for (size_t i = static_cast<size_t>(c.keptPupils); i < pupils.size(); ++i)
      EXPECT_FALSE(CloudOf(pupils[i])->scene_object()->active_self());
    engine::DestroyImmediate(masterObj);
    te.Step(1);
  }
}

}  // namespace
