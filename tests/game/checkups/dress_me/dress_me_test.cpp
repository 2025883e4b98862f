/*
 * Plays the dress-up scene from the costume chosen beforehand to the scene that follows it. The
 * choice travels in a TeacherBuffer placed on the scene that is current before DressMe opens, and
 * the way out is read from the static CheckupRoute::sceneAfterDressMe. Selecting a set starts a
 * flight, during which IsGame is false; a wrong set returns the scene to play, while the right one
 * ends it and mutes the voice group until the scene is left.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/animation/animator.h"
#include "engine/scene/find.h"
#include "engine/skeleton/skeleton.h"
#include "framework/audio/audio_controller.h"
#include "game/checkups/common/checkup_route.h"
#include "game/checkups/dress_me/dress_me_master.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

using Vexo::AudioController;
using Vexo::StreamGroup;

// Indexed by a set's ElementIndex and joined to "costume_" to give the attachment name, so the
// order must match the sets' own indices.
const char* const kCostumes[] = {"doctor", "firefighter", "astronomer", "driver"};

// The dress-up scene opened with a costume chosen on the teacher's button
// (none for -1), once the mascot has arrived and takes taps.
DressMeMaster* OpenWithSkin(engine::testing::TestEngine& te, int skin) {
  // The route is static and outlives an engine, so a value left by an earlier case would change
  // where this one lands.
  CheckupRoute::sceneAfterDressMe.clear();
  if (!game_test::Settle(te)) return nullptr;
  if (skin >= 0) {
    auto t = Buffer::Create<TeacherBuffer>();
    t->skinIndex = skin;
    C_GameController::Instance()->GetCurrentSceneInfo()->AddBuffer(t);
  }
  if (!day_test::Open(te, Vexo::Scenes::DressMe)) return nullptr;
  DressMeMaster* m = DressMeMaster::Instance();
  if (!m || !te.StepUntil([&] { return m->IsGame(); }, 600)) return nullptr;
  return m;
}

// Returns the first object on show whose set is the required one, or the first whose set is not,
// depending on the flag; null if there is none.
DressObject* Showing(DressMeMaster* m, bool required) {
  for (auto& o : m->dressObjects)
    if ((o->Set() == m->RequiredSet()) == required) return o.get();
  return nullptr;
}

// Gives the name of the attachment in a skeleton slot. A missing slot and an empty one both give
// an empty string, so a misspelt slot name looks like bare clothing.
std::string Worn(DressMeMaster* m, const char* slotName) {
  auto* slot = m->Lumox()->SkeletonRenderer()->skeleton()->FindSlot(slotName);
  return slot && slot->attachment() ? slot->attachment()->name : "";
}

TEST(DressMe, OneSetShowsTheCloudsPictureAndASkinWithNoSetAsksForTheFirst) {
  // Skin 2 has a set of its own; -1 adds no buffer at all and 9 matches no set, and both fall back
  // to index 0.
  for (int skin : {2, -1, 9}) {
    SCOPED_TRACE(skin);
    engine::testing::TestEngine te(game_test::GameOptions());
    DressMeMaster* m = OpenWithSkin(te, skin);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->RequiredSet(), nullptr);
    EXPECT_EQ(m->RequiredSet()->ElementIndex(), skin == 2 ? 2 : 0);
    std::set<ScriptableSet*> shown;
    int wanted = 0;
    for (auto& o : m->dressObjects) {
      shown.insert(o->Set());
      wanted += o->Set() == m->RequiredSet();
    }
    EXPECT_EQ(wanted, 1);
    // Equal sizes mean that no set is on show twice.
    EXPECT_EQ(shown.size(), m->dressObjects.size());
    EXPECT_EQ(m->cloudPicture->sprite.get(), m->RequiredSet()->DedSprite());
  }
}

TEST(DressMe, AWrongSetIsWornUntilAnotherIsTappedAndTapsInFlightAreIgnored) {
  engine::testing::TestEngine te(game_test::GameOptions());
  DressMeMaster* m = OpenWithSkin(te, 1);
  ASSERT_NE(m, nullptr);
  DressObject* wrong = Showing(m, false);
  DressObject* right = Showing(m, true);
  m->Select(wrong);
  m->Select(right);  // in flight: ignored
  EXPECT_EQ(m->SelectedObject(), wrong);
  ASSERT_TRUE(te.StepUntil([&] { return m->IsGame(); }, 200));
  std::string costume = std::string("costume_") + kCostumes[wrong->Set()->ElementIndex()];
  EXPECT_EQ(Worn(m, "outfit"), costume);
  EXPECT_EQ(Worn(m, "hat"), costume);
  EXPECT_EQ(wrong->Alpha(), 0);
  m->Select(wrong);  // the same set again: nothing
  EXPECT_TRUE(m->IsGame());
  // Swapping takes no wait for the old set: its position and the mascot's slots are checked in the
  // same frame as the tap, and just its alpha needs the engine to step. The hat slot returns to
  // its plain "hat" while the outfit slot becomes empty.
  m->Select(right);  // the first goes straight back, undressed, seen again one physics step later
  EXPECT_EQ(wrong->transform()->position(), wrong->InitialPosition());
  EXPECT_EQ(Worn(m, "outfit"), "");
  EXPECT_EQ(Worn(m, "hat"), "hat");
  te.StepSeconds(0.1f);
  EXPECT_EQ(wrong->Alpha(), 1);
  EXPECT_FALSE(m->Ended());
}

TEST(DressMe, TheRightSetEndsWithTheVoicesBackInTheRecordedSceneOrAtTheHub) {
  struct Case {
    const char* after;
    const char* lands;
    int counterStep;
  };
  // With a recorded scene the chain goes on and progress stays as it was; with none the child
  // returns to the hub and progress rises by one.
  const Case cases[] = {{"MyClock", "MyClock", 0}, {"", "Clock", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lands);
    engine::testing::TestEngine te(game_test::GameOptions());
    DressMeMaster* m = OpenWithSkin(te, 3);
    ASSERT_NE(m, nullptr);
    // Set after opening, because OpenWithSkin clears the route.
    CheckupRoute::sceneAfterDressMe = c.after;
    int before = GameProgress::GetCounter();
    m->Select(Showing(m, true));
    ASSERT_TRUE(te.StepUntil([&] { return m->Ended(); }, 300));
    EXPECT_EQ(AudioController::GetGroupVolume(StreamGroup::VOICE), 0);
    // The cheer is the fired "TJoy" state, left by itself for the walk out.
    auto* anim = m->Lumox()->GetComponent<engine::Animator>();
    std::set<std::string> states;
    ASSERT_TRUE(te.StepUntil(
        [&] {
          // The predicate doubles as a recorder: it notes the state at each check until Walk
          // appears, so a short cheer between two longer states is still caught.
          states.insert(anim->GetCurrentAnimatorStateInfo().name);
          return states.count("Walk") > 0;
        },
        300));
    EXPECT_EQ(states.count("TJoy"), 1u);
    EXPECT_EQ(states.count("Joy"), 0u);
    EXPECT_FALSE(anim->GetBool("Joy"));
    ASSERT_TRUE(te.StepUntil([&] { return day_test::SceneNow() == c.lands && game_test::Idle(); }, 1800));
    EXPECT_EQ(AudioController::GetGroupVolume(StreamGroup::VOICE), 1);
    EXPECT_EQ(GameProgress::GetCounter(), before + c.counterStep);
    // The route is used up by leaving, so it cannot steer a later dress-up.
    EXPECT_TRUE(CheckupRoute::sceneAfterDressMe.empty());
  }
}

TEST(DressMe, LeavingAfterTheRightSetTurnsTheVoicesBackOn) {
  engine::testing::TestEngine te(game_test::GameOptions());
  DressMeMaster* m = OpenWithSkin(te, 0);
  ASSERT_NE(m, nullptr);
  // Sets the dress directly, with no tap or flight, which mutes the voices at once and leaves the
  // ending unfinished when the scene changes.
  m->SetCurrentDress(m->RequiredSet());
  EXPECT_EQ(AudioController::GetGroupVolume(StreamGroup::VOICE), 0);
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::Clock));  // the home button, midway
  EXPECT_EQ(AudioController::GetGroupVolume(StreamGroup::VOICE), 1);
}

}  // namespace
