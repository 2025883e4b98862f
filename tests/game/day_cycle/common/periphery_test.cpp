/*
 * Checks small helpers around the activities by loading a few JSON objects, stepping the engine
 * and reading the objects' state. Followers and the food button run on a bare engine, while the
 * sound buttons need the settled game for its audio groups and event recorder. Expected positions
 * and angles are worked out from 60 steps a second, so they depend on the exact number of steps
 * taken before each check.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/prefs/prefs.h"
#include "engine/scene/find.h"
#include "framework/audio/audio_controller.h"
#include "game/day_cycle/common/sound_buttons.h"
#include "game/day_cycle/selections/pro_selection.h"
#include "game/foundation/controls/followers.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

using engine::Vector3;

// The offset of "X Only" has a y of 2 although only x is followed, so a follower that applied the
// whole offset would show up as a wrong y.
TEST(Followers, FollowOnlyTheChosenAxesWithoutDriftAndGlideWhenSmooth) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Target", "position": [5, 5, 0], "components": []},
    {"id": 2, "name": "X Only", "position": [0, 0, 0], "components": [{"type": "PositionFollower",
      "toFollow": {"ref": 1}, "followX": true, "offset": [1, 2, 0]}]},
    {"id": 3, "name": "Glider", "position": [0, 5, 0], "components": [{"type": "PositionFollower",
      "toFollow": {"ref": 1}, "followX": true, "followType": "Smooth", "speed": 2}]},
    {"id": 4, "name": "Spinner", "components": [{"type": "Rotator"}]}
  ]})");
  te.Step(10);
  // x lands on the target's x plus the offset; y keeps its own value, step after step.
  EXPECT_EQ(engine::FindObject("X Only")->transform()->position(), (Vector3{6, 0, 0}));
  auto* glider = engine::FindObject("Glider")->transform();
  // Ten steps at speed 2 cover 2 * 10 / 60, about 0.33 units.
  EXPECT_NEAR(glider->position().x, 2.0f * 10 / 60, 1e-3);
  te.StepSeconds(3);
  // At speed 2 the glider could cover over 6 units by now, but the target is 5 away: it must stop
  // exactly there and not overshoot.
  EXPECT_EQ(glider->position().x, 5);
  // The angle counts all 190 steps, the first 10 plus 3 s of 60, at 3 degrees a second: 9.5
  // degrees.
  EXPECT_NEAR(engine::FindObject("Spinner")->transform()->euler_angles().z, 3.0f * 190 / 60, 0.05f);
}

TEST(Followers, ColorFollowerTintsLikeTheButtonsState) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "Canvas", "components": [{"type": "Canvas"}]},
    {"id": 2, "name": "Button", "parent": 1, "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]},
    {"id": 3, "name": "Tint", "parent": 1, "components": [{"type": "Image"}, {"type": "ColorFollower",
      "target": {"ref": 3, "component": "Image"}, "from": {"ref": 2, "component": "Button"}}]}]})");
  auto* b = engine::FindObject("Button")->GetComponent<engine::Button>();
  // The button is not interactable, so this is the state color the follower has to pick up. It is
  // set after loading and before the first step.
  b->colors.disabled_color = {0.5f, 0.5f, 0.5f, 1};
  te.Step();
  EXPECT_EQ(engine::FindObject("Tint")->GetComponent<engine::Image>()->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
}

// With a single source in the list, the line "pa-1" finds none. The routine must log that and
// finish, not wait for a voice that cannot play; 0.6 s leaves room for the 0.5 s delay.
TEST(FoodButton, FewerSourcesThanLinesPlaysWhatItCanAndEnds) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Food", "components": [{"type": "FoodSelectionButton", "delay": 0.5,
      "sources": [{"ref": 2, "component": "AudioSource"}]}]},
    {"id": 2, "name": "Voice", "components": [{"type": "AudioSource"}]}]})");
  auto* food = engine::FindObject("Food")->GetComponent<FoodSelectionButton>();
  auto h = food->StartRoutine(food->TeacherBehaviour(nullptr));
  te.StepSeconds(0.6f);
  EXPECT_FALSE(engine::Routines::IsRunning(h));
  EXPECT_TRUE(te.HasLog("Food: no audio source for \"pa-1\""));
}

}  // namespace

namespace {

TEST(SoundButtons, OffSilencesForTheRunOnlyAndEachPressIsPosted) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "Sound", "components": [{"type": "SoundOnClick"},
    {"type": "SoundOffClick"}]}]})");
  auto rec = day_test::Record();
  // The variables are named after the effect, not the type: the Action of SoundOnClick mutes and
  // posts SOUNDS_OFF, that of SoundOffClick brings the sound back.
  auto* off = engine::FindObject("Sound")->GetComponent<SoundOnClick>();
  auto* on = engine::FindObject("Sound")->GetComponent<SoundOffClick>();
  off->Action();
  // The second press finds the sound already off and still has to be posted, hence the count of 2.
  off->Action();
  EXPECT_EQ(rec->Count(PersonEventType::SOUNDS_OFF), 2);
  for (auto g : {Vexo::StreamGroup::MUSIC, Vexo::StreamGroup::FX, Vexo::StreamGroup::VOICE}) {
    auto* group = Vexo::AudioController::GetGroup(g);
    EXPECT_TRUE(group->IsMuted());
    EXPECT_FALSE(engine::Prefs::HasKey(std::string("vexogroupmuted") + group->name()));  // for this run only
  }
  on->Action();
  EXPECT_EQ(rec->Count(PersonEventType::SOUNDS_ON), 1);
  EXPECT_FALSE(Vexo::AudioController::GetGroup(Vexo::StreamGroup::FX)->IsMuted());
}

}  // namespace
