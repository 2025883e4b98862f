#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/find.h"
#include "game/firefighters/save_ppl/save_ppl_master.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

struct SaveScene {
  engine::testing::TestEngine te{game_test::GameOptions()};
  SavePplMaster* m = nullptr;

  // Opens the scene with "TTSN" as given (none: the key is left out).
  bool Open(const int* saved = nullptr) {
    if (!game_test::Settle(te)) return false;
    if (saved)
      engine::Prefs::SetInt(SavePplMaster::TOYS_TO_SAVE_NAME, *saved);
    else
      engine::Prefs::DeleteKey(SavePplMaster::TOYS_TO_SAVE_NAME);
    if (!day_test::Open(te, Vexo::Scenes::SavePpl)) return false;
    m = SavePplMaster::Instance();
    return m != nullptr;
  }
  bool OpeningDone() {
    return te.StepUntil([&] { return !m->LumoxIsBusy(); }, 60 * 60);
  }
  // The toys shown, left to right.
  std::vector<ToyToSave*> Toys() {
    std::vector<ToyToSave*> out;
    for (auto& t : m->toys)
      if (t.get() && t->initWasCalled) out.push_back(t.get());
    std::sort(out.begin(), out.end(),
              [](ToyToSave* a, ToyToSave* b) { return a->transform()->position().x < b->transform()->position().x; });
    return out;
  }
  int ActiveStars() {
    int n = 0;
    for (auto& s : m->stars) n += s->scene_object()->active_self();
    return n;
  }
  bool RescueDone() {
    return te.StepUntil([&] { return !m->LumoxIsBusy() || m->ToysToSave() == 0; }, 60 * 60);
  }
};

TEST(SavePpl, TheSavedToyCountIsReadWithinOneAndTheSceneMaximum) {
  struct Case {
    const char* name;
    bool present;
    int saved, shown;
  };
  // The scene: two toys at first, six at most (six slots, pictures and stars).
  const Case cases[] = {{"missing", false, 0, 2}, {"zero", true, 0, 1},    {"negative", true, -4, 1},
                        {"within", true, 4, 4},   {"maximum", true, 6, 6}, {"above", true, 40, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SaveScene s;
    ASSERT_TRUE(s.Open(c.present ? &c.saved : nullptr));
    EXPECT_EQ(s.m->ToysToSave(), c.shown);
    EXPECT_EQ(s.m->LastToysAmount(), c.shown);
    EXPECT_EQ(s.ActiveStars(), c.shown);
    s.te.Step(2);
    EXPECT_EQ(static_cast<int>(s.Toys().size()), c.shown);
  }
  EXPECT_EQ(SavePplMaster::ToysFor(9, 6, 3), 3);  // a scene holding fewer than the maximum
}

TEST(SavePpl, ARescueRefusesOtherTapsAndTheLadderStaysWhenItIsAlreadyThere) {
  SaveScene s;
  const int three = 3;
  ASSERT_TRUE(s.Open(&three));
  std::vector<ToyToSave*> toys = s.Toys();
  ASSERT_EQ(toys.size(), 3u);
  toys[0]->Tap();  // during the opening: refused
  EXPECT_FALSE(toys[0]->Saved());
  ASSERT_TRUE(s.OpeningDone());
  EXPECT_NE(s.m->Finger(), nullptr);

  // The leftmost toy's column is where the ladder stands at the start.
  engine::Transform* stand = s.m->ladder->LadderPoint();
  engine::Transform* column = s.m->GetClosestWayPoint(toys[0]->transform()->position());
  bool ladderAtColumn = column->position().x + s.m->wayPointOffset.x == stand->position().x;
  engine::Vector3 ladderAt = stand->position();
  toys[0]->Tap();
  EXPECT_TRUE(toys[0]->Saved());
  EXPECT_TRUE(s.m->LumoxIsBusy());
  EXPECT_EQ(s.m->Finger(), nullptr);
  toys[1]->Tap();  // refused while the rescue runs; it stays tappable
  EXPECT_FALSE(toys[1]->Saved());
  bool ladderMoved = false;
  ASSERT_TRUE(s.te.StepUntil(
      [&] {
        ladderMoved |= stand->position() != ladderAt;
        return !s.m->LumoxIsBusy();
      },
      3600));
  EXPECT_EQ(ladderMoved, !ladderAtColumn);
  EXPECT_EQ(s.m->ToysToSave(), 2);
  EXPECT_TRUE(toys[0]->BindedStar()->Flying() || toys[0]->BindedStar()->Arrived());

  // The right one now: the ladder goes to its column first.
  toys[2]->Tap();
  ASSERT_TRUE(s.RescueDone());
  engine::Transform* right = s.m->GetClosestWayPoint(toys[2]->transform()->position());
  EXPECT_FLOAT_EQ(stand->position().x, right->position().x + s.m->wayPointOffset.x);
  EXPECT_NE(right, column);
}

TEST(SavePpl, TheAssistantTakesTheLeftmostWaitingToyFirstAndAFinishedGameShowsOneMore) {
  SaveScene s;
  const int four = 4;
  ASSERT_TRUE(s.Open(&four));
  std::vector<ToyToSave*> toys = s.Toys();
  ASSERT_EQ(toys.size(), 4u);
  ASSERT_TRUE(s.OpeningDone());
  Dummy* helper = s.m->dummyHelper.get();
  float speed = helper->Speed();
  // The first one down is taken at once; the helper then dawdles while two more come down, right before left.
  toys[1]->Tap();
  ASSERT_TRUE(s.RescueDone());
  ASSERT_TRUE(s.te.StepUntil([&] { return s.m->WaitingToBeCarried() == 0; }, 60));
  helper->SetSpeed(0.01f);
  toys[3]->Tap();
  ASSERT_TRUE(s.RescueDone());
  toys[0]->Tap();
  ASSERT_TRUE(s.RescueDone());
  EXPECT_EQ(s.m->WaitingToBeCarried(), 2);
  helper->SetSpeed(speed);
  auto held = [&](ToyToSave* t) { return t->BoneFollower()->skeleton_animation.get() == helper->SkeletonRenderer(); };
  ASSERT_TRUE(s.te.StepUntil([&] { return held(toys[0]) || held(toys[3]); }, 60 * 30));
  EXPECT_TRUE(held(toys[0]));
  EXPECT_EQ(s.m->WaitingToBeCarried(), 1);

  int before = GameProgress::GetCounter();
  auto recorder = day_test::Record({PersonEventType::GO_TO_CLOCK});
  toys[2]->Tap();
  ASSERT_TRUE(s.RescueDone());
  // All saved: the count for next time is written at once, the mascot speaks, then the hub.
  EXPECT_EQ(engine::Prefs::GetInt(SavePplMaster::TOYS_TO_SAVE_NAME), 5);
  EXPECT_EQ(GameProgress::GetCounter(), before + 1);
  toys[2]->Tap();  // a saved toy does nothing
  EXPECT_EQ(s.m->ToysToSave(), 0);
  EXPECT_EQ(recorder->Count(PersonEventType::GO_TO_CLOCK), 0);
  EXPECT_TRUE(s.te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 1800));
  EXPECT_EQ(recorder->Count(PersonEventType::GO_TO_CLOCK), 1);
}

TEST(SavePpl, TheNearestColumnWinsAndATieGoesToTheFirst) {
  SaveScene s;
  ASSERT_TRUE(s.Open());
  std::vector<engine::Transform*> cols;
  for (auto& w : s.m->wayPoints) cols.push_back(w.get());
  ASSERT_EQ(cols.size(), 3u);
  float a = cols[0]->position().x, b = cols[1]->position().x;
  struct Case {
    float x;
    int want;
  };
  const Case cases[] = {{a, 0}, {a - 20, 0}, {(a + b) / 2, 0}, {(a + b) / 2 + 0.01f, 1}, {b + 0.2f, 1}, {40, 2}};
  for (const Case& c : cases) EXPECT_EQ(s.m->GetClosestWayPoint({c.x, 7, 0}), cols[static_cast<size_t>(c.want)]) << c.x;
}

}  // namespace
