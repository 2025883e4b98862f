/*
 * Plays the toy-catching scene in a test engine through its two parts: toys that fall towards a
 * trampoline, then a water jet that puts out fires. Each test builds its own scene holder, opens
 * it, and runs the toys' part to its end before it aims the jet or expects the next stars. Both
 * parts draw on one row of stars, the first three for the toys and the next three for the fires,
 * so the current star's number shows how far the game has come.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/scene/find.h"
#include "game/firefighters/catch_ppl/catch_ppl_master.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

// The engine belongs to this struct, but the raw pointers are the scene's own objects: Open fills
// them, and they must not be used once the game has moved to another scene.
struct CatchScene {
  engine::testing::TestEngine te{game_test::GameOptions()};
  CatchPplMaster* m = nullptr;
  Trampoline* t = nullptr;
  std::vector<ToyToCatch*> toys;     // as the scene lists them
  std::vector<ToyToCatch*> dropped;  // in the order they started falling

  bool Open() {
    if (!game_test::Settle(te) || !day_test::Open(te, Vexo::Scenes::CatchPpl)) return false;
    m = CatchPplMaster::Instance();
    if (!m) return false;
    t = m->trampoline.get();
    for (auto& r : m->toys) toys.push_back(r.get());
    te.Step();
    return t != nullptr;
  }
  // Runs at each check of PlayToys. The search keeps a toy from being added twice; toys first seen
  // falling at the same check go in scene order.
  void NoteDrops() {
    for (ToyToCatch* toy : toys)
      if (toy->Falling() && std::find(dropped.begin(), dropped.end(), toy) == dropped.end()) dropped.push_back(toy);
  }
  bool AllLanded() const {
    return std::all_of(toys.begin(), toys.end(), [](ToyToCatch* toy) { return toy->Landed(); });
  }
  // Plays the toys' part; `follow` keeps the trampoline under each falling toy.
  bool PlayToys(bool follow) {
    engine::Vector3 at = t->transform()->position();
    t->Press(at);
    return te.StepUntil(
        [&] {
          NoteDrops();
          for (ToyToCatch* toy : toys) {
            // If several toys fall at once, the last in the list wins, as each drag replaces the
            // one before.
            if (follow && toy->Falling() && t->enabled()) {
              engine::Vector3 p = t->transform()->position();
              t->DragTo({toy->transform()->position().x, p.y, 0});
            }
          }
          // Landed toys alone are not enough: aiming does nothing until the water runs, so the
          // wait covers both.
          return AllLanded() && m->WaterParticleSystem()->is_playing();
        },
        3600);
  }
  // Those still waiting to be sent: the list starts with two and shrinks as each goes for a toy.
  int Fetchers() const { return static_cast<int>(m->charactersThatPickup.size()); }
};

TEST(CatchPpl, CaughtToysBounceAwayAndAreFetchedAndEveryToyEarnsItsStarInDropOrder) {
  CatchScene s;
  ASSERT_TRUE(s.Open());
  EXPECT_NE(s.m->TrampolineHint(), nullptr);
  // Kept before play, because the list is empty by the time the homes are checked.
  std::vector<engine::Vector3> fetcherHomes;
  for (auto& d : s.m->charactersThatPickup) fetcherHomes.push_back(d->transform()->position());
  ASSERT_TRUE(s.PlayToys(true));
  EXPECT_EQ(s.m->TrampolineHint(), nullptr);
  ASSERT_EQ(s.dropped.size(), 3u);
  for (size_t i = 0; i < s.dropped.size(); ++i) EXPECT_EQ(s.dropped[i]->Star(), s.m->stars[i].get()) << i;
  EXPECT_EQ(s.m->CurrentStar(), 3);
  // Bounced past the toy bounds: the two fetchers each went for one; the third toy stays where it fell.
  int outside = 0;
  for (ToyToCatch* toy : s.toys) outside += s.m->toyBounds->IsOutOfBoundsX(toy->transform()->position());
  EXPECT_GE(outside, 2);
  EXPECT_EQ(s.Fetchers(), 0);
  // The line is expected exactly when a third toy also left the bounds: 3 outside needs it, 2
  // outside forbids it.
  EXPECT_EQ(s.te.HasLogContaining("no one left to fetch"), outside > 2) << outside;
  // The fetchers walk back to where they stood, carrying their toy.
  s.te.StepSeconds(12);
  int carried = 0;
  for (ToyToCatch* toy : s.toys) carried += toy->BoneFollower()->skeleton_animation.get() != nullptr;
  EXPECT_EQ(carried, 2);
  // Either fetcher may match a home, but the x must be exactly equal, so stopping just short
  // fails.
  for (const auto& home : fetcherHomes) {
    bool someone = false;
    for (const char* name : {"Fetcher Cat", "Fetcher Puma"})
      someone |= engine::FindObject(name)->transform()->position().x == home.x;
    EXPECT_TRUE(someone);
  }
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.m->stars[static_cast<size_t>(i)]->Arrived()) << i;
}

TEST(CatchPpl, MissedToysStayAndThenTheJetAimsInItsRangeAndEachFireOutSendsTheNextStar) {
  CatchScene s;
  ASSERT_TRUE(s.Open());
  s.t->DragTo({-40, 0, 0});  // the far left, away from the toys
  // The water is not running yet: aiming does nothing.
  s.m->AimPress({0, 0, 0});
  // With the water running, 5 units up would give -30 degrees.
  s.m->AimDrag({0, 5, 0});
  EXPECT_EQ(s.m->CurrentAngle(), 0);
  ASSERT_TRUE(s.PlayToys(false));
  s.t->Press({0, 0, 0});  // a late press restarts nothing
  EXPECT_EQ(s.m->CurrentStar(), 3);
  EXPECT_EQ(s.Fetchers(), 2);
  for (ToyToCatch* toy : s.toys) EXPECT_FALSE(s.m->toyBounds->IsOutOfBoundsX(toy->transform()->position()));
  // The trampoline stays put now.
  engine::Vector3 at = s.t->transform()->position();
  s.t->DragTo({at.x + 3, at.y, 0});
  EXPECT_EQ(s.t->transform()->position(), at);

  struct Drag {
    float dy, angle;
  };
  // 6 degrees a unit, held to -45 .. -15; the first drag jumps into the range.
  const Drag drags[] = {{-1, -15}, {2, -27}, {10, -45}, {-2, -33}, {-30, -15}};
  // Each drag starts from the held angle, not the raw one: 0 + 6 is held to -15, then -15 - 12 =
  // -27, -27 - 60 is held to -45, and -45 + 12 = -33.
  float y = 0;
  s.m->AimPress({0, y, 0});
  for (const Drag& d : drags) {
    y += d.dy;
    s.m->AimDrag({0, y, 0});
    EXPECT_FLOAT_EQ(s.m->CurrentAngle(), d.angle) << d.dy;
    // The hose reports its angle from 0 to 360, so -27 reads as 333.
    EXPECT_NEAR(s.m->hose->local_euler_angles().z, d.angle < 0 ? d.angle + 360 : d.angle, 1e-3f);
  }
  s.m->AimRelease();

  std::vector<CatchPplFire*> burning;
  for (auto& f : s.m->fire)
    if (f.get() && f->scene_object()->active_self()) burning.push_back(f.get());
  ASSERT_EQ(burning.size(), 3u);
  int before = GameProgress::GetCounter();
  auto recorder = day_test::Record({PersonEventType::GO_TO_CLOCK});
  for (size_t i = 0; i < burning.size(); ++i) {
    // A Ref turns null when its object is destroyed, which the check after the step relies on; a
    // raw pointer would dangle.
    engine::Ref<CatchPplFire> fire(burning[i]);
    fire->TakeWater(10);  // weakened, still burning, but it keeps some colour
    EXPECT_GT(fire->Health(), 0);
    fire->TakeWater(100000);
    fire->TakeWater(100000);  // removed once
    // For the first fire this is 4; had the second drenching counted too, it would be 5.
    EXPECT_EQ(s.m->CurrentStar(), 4 + static_cast<int>(i));
    FirefighterStar* star = s.m->stars[3 + i].get();
    EXPECT_TRUE(star->Flying());
    s.te.Step();
    EXPECT_EQ(fire.get(), nullptr);
  }
  // The two waits bracket the delay after the last fire: no event by about 0.9 s, exactly one by
  // about 1.1 s.
  s.te.StepSeconds(0.9f);
  EXPECT_EQ(recorder->Count(PersonEventType::GO_TO_CLOCK), 0);
  s.te.StepSeconds(0.2f);
  EXPECT_EQ(recorder->Count(PersonEventType::GO_TO_CLOCK), 1);
  EXPECT_EQ(GameProgress::GetCounter(), before + 1);
  EXPECT_TRUE(s.te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 1800));
}

TEST(CatchPpl, AFireUnderWaterFadesButKeepsSomeOfItsColour) {
  CatchScene s;
  ASSERT_TRUE(s.Open());
  CatchPplFire* fire = nullptr;
  for (auto& f : s.m->fire)
    if (f.get() && f->scene_object()->active_self()) fire = f.get();
  ASSERT_NE(fire, nullptr);
  // Leaves the fire barely alive, where its colour should rest at the minimum blend instead of
  // fading fully.
  fire->TakeWater(static_cast<int>(fire->maxHealth) - 1);
  engine::Color c = fire->spriteRenderer->color;
  engine::Color want = engine::Color::Lerp(fire->toTransform, fire->initial, s.m->MinFireLerp());
  EXPECT_NEAR(c.r, want.r, 1e-4f);
  EXPECT_NEAR(c.g, want.g, 1e-4f);
  EXPECT_FALSE(fire->Removed());
}

TEST(CatchPpl, AToyThatMeetsNoGroundStillEndsItsFallSoTheGameGoesOn) {
  CatchScene s;
  ASSERT_TRUE(s.Open());
  // Without the ground nothing stops a toy, so the landing has to come from the game's own
  // fallback, which the log line confirms.
  engine::FindObject("Ground")->SetActive(false);
  s.t->DragTo({-40, 0, 0});
  ASSERT_TRUE(s.PlayToys(false));
  EXPECT_TRUE(s.te.HasLogContaining("counts as landed"));
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(s.m->stars[static_cast<size_t>(i)]->Flying() || s.m->stars[static_cast<size_t>(i)]->Arrived());
}

}  // namespace
