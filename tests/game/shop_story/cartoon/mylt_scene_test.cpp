/*
 * Plays the shop cartoon in its real scene and checks the order of its events, where it ends for
 * each pair of flags, what leaving early stops, and which sources the sound buttons reach. The
 * flags and the sound setting are put into C_GameController before the scene opens, and the
 * recorders are started before it too, so the first cue cannot be missed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/find.h"
#include "game/foundation/audio/c_audio.h"
#include "game/shop_story/cartoon/c_madam_orvel_listener.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

using E = PersonEventType;

// The cartoon's cues and its possible endings, in the order posted.
std::shared_ptr<day_test::Recorder> Listen() {
  return day_test::Record({E::MADAMORVEL_STOP_WALK_ALL_NEED_LISTEN, E::MADAMORVEL_STOP_TALK_ALL_NEED_JOY,
                           E::CHANGE_LOCATION_TO_2, E::CHANGE_LOCATION_TO_3, E::START_JOY_IN_LOCATION_3,
                           E::GO_PLAY_IN_NEW_GAME, E::GO_TO_WAREHOUSE, E::GO_TO_TAX_INSPECTOR, E::GO_TO_CLOCK});
}

// Any one of the three is enough, as a run posts just one of them. GO_PLAY_IN_NEW_GAME is left out
// because it comes before the ending, and stopping there could lose the last event.
bool Ended(const day_test::Recorder& cues) {
  return cues.Saw({E::GO_TO_WAREHOUSE, E::GO_TO_TAX_INSPECTOR, E::GO_TO_CLOCK});
}

// Locations 1 and 2 each have a teacher of their own, told apart by the name of her direct parent;
// the result is null when none sits there.
C_MadamOrvelListener* TeacherIn(const std::string& location) {
  for (auto* t : engine::FindObjectsOfType<C_MadamOrvelListener>(true))
    if (t->transform()->parent() && t->transform()->parent()->scene_object()->name() == location) return t;
  return nullptr;
}

struct Ending {
  bool warehouse, taxInspector;
  int phrase1, phrase2;
  E end;
};

TEST(MyltScene, PlaysItsThreeLocationsAndEndsWhereTheFlagsSay) {
  // The warehouse flag decides first: unset, the cartoon goes to the warehouse whatever the other
  // flag says. Set, the tax inspector is next unless that was played too.
  const Ending table[] = {
      {false, false, 2, 3, E::GO_TO_WAREHOUSE},
      {false, true, 2, 3, E::GO_TO_WAREHOUSE},
      {true, false, 6, 7, E::GO_TO_TAX_INSPECTOR},
      {true, true, 0, 0, E::GO_TO_CLOCK},  // both played: back to the clock, not stuck in the cartoon
  };
  for (const Ending& row : table) {
    SCOPED_TRACE("warehouse " + std::to_string(row.warehouse) + ", tax inspector " + std::to_string(row.taxInspector));
    engine::testing::TestEngine te(game_test::GameOptions());
    ASSERT_TRUE(game_test::Settle(te));
    auto* gc = C_GameController::Instance();
    gc->warehouse = row.warehouse;
    gc->taxInspector = row.taxInspector;
    auto cues = Listen();
    auto jokes = day_test::Record({E::MINI_PIG_STOP, E::TOVKA_JOKE_STOP});
    ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::MyltScene));
    // Held as a Ref because she can be destroyed with the scene; the phrases are read only after a
    // second check that she still exists.
    engine::Ref<C_MadamOrvelListener> second(TeacherIn("Location 2"));
    ASSERT_TRUE(second);
    ASSERT_TRUE(te.StepUntil([&] { return Ended(*cues); }, 60 * 90));
    const std::vector<E> story{E::MADAMORVEL_STOP_WALK_ALL_NEED_LISTEN,
                               E::MADAMORVEL_STOP_TALK_ALL_NEED_JOY,
                               E::CHANGE_LOCATION_TO_2,
                               E::CHANGE_LOCATION_TO_3,
                               E::START_JOY_IN_LOCATION_3,
                               E::GO_PLAY_IN_NEW_GAME,
                               row.end};
    // Equality of the whole list also fails on a cue that is repeated or out of place.
    EXPECT_EQ(cues->events, story);
    // The pig stopped at the heroine and the jokes went round before the teacher came.
    ASSERT_GE(jokes->events.size(), 2u);
    EXPECT_EQ(jokes->events[0], E::MINI_PIG_STOP);
    EXPECT_EQ(jokes->events[1], E::TOVKA_JOKE_STOP);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->indexPhrase1, row.phrase1);
    EXPECT_EQ(second->indexPhrase2, row.phrase2);
  }
}

TEST(MyltScene, TheTeachersDelayedEntranceDiesWithTheScene) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto cues = Listen();
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::MyltScene));
  engine::Ref<C_MadamOrvelListener> first(TeacherIn("Location 1"));
  // startDelay marks her entrance as under way, the moment at which a delayed talk is still
  // pending.
  ASSERT_TRUE(te.StepUntil([&] { return first && first->startDelay; }, 600));
  // Leave while she walks in, before her talk is due.
  Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::Clock);
  ASSERT_TRUE(te.StepUntil([] { return game_test::Idle() && day_test::SceneNow() == "Clock"; }, 600));
  // Time for a leftover delay to run out, without which an empty recording would prove little.
  te.StepSeconds(3);
  EXPECT_TRUE(cues->events.empty());
  for (auto& line : te.log()) EXPECT_NE(line.text, "StartTalk");
}

}  // namespace

#include "game/shop_story/cartoon/c_mylt_controller.h"

namespace {

TEST(MyltScene, SoundButtonsMuteTheCharactersOwnSourcesOnly) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  C_GameController::Instance()->soundsOn = false;
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::MyltScene));
  auto* c = engine::FindObjectOfType<C_MyltController>();
  ASSERT_NE(c, nullptr);
  auto volumes = [c] {
    return std::vector<float>{c->tovkaAudioSourceLoc1->volume, c->miniPigAudioSourceLoc1->volume,
                              c->tovkaAudioSourceLoc3->volume, c->miniPigAudioSourceLoc3->volume};
  };
  // The voice player's volume is compared after both events, which must leave it alone.
  const float voice = C_Audio::Instance()->ma_Audio->volume;
  EXPECT_EQ(volumes(), std::vector<float>(4, 0.0f));  // the game's sound was off
  game_test::Post(E::SOUNDS_ON);
  EXPECT_EQ(volumes(), std::vector<float>(4, 1.0f));
  game_test::Post(E::SOUNDS_OFF);
  EXPECT_EQ(volumes(), std::vector<float>(4, 0.0f));
  EXPECT_EQ(C_Audio::Instance()->ma_Audio->volume, voice);
}

}  // namespace
