#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/prefs/prefs.h"
#include "engine/render/backend.h"
#include "engine/scene/scene_manager.h"
#include "game/day_cycle/common/my_clock_master.h"
#include "game/foundation/audio/c_audio.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

using day_test::SceneNow;
using L = C_Enums::LevelsNums;

// Screen positions (pixels, y up) of the controls on a 1280 x 720 screen.
const engine::Vector2 kPlay{640, 320};
const engine::Vector2 kStartOfDay{471, 287};
const engine::Vector2 kEndOfDay{809, 287};

void Tap(engine::testing::TestEngine& te, engine::Vector2 at) {
  engine::Input::InjectPointerDown(at);
  te.Step();
  engine::Input::InjectPointerUp(at);
  te.Step();
}

void Shot(const std::string& name) { day_test::Shot(name, "vexo-day"); }

bool WaitFor(engine::testing::TestEngine& te, const char* scene) {
  return te.StepUntil([scene] { return SceneNow() == scene && game_test::Idle(); }, 60 * 30);
}

// One whole day from a fresh install, played by taps on the deterministic
// clock, then the app restarted on the same data folder.
TEST(DayCycle, AFullDayFromMenuToMenuAdvancesTheDayAndSurvivesARestart) {
  day_test::TempData data("vexo-day");
  {
    engine::testing::TestEngine te(game_test::GameOptions(data.path));
    day_test::LoadedScenes scenes;
    ASSERT_TRUE(WaitFor(te, "MainMenu"));
    auto* gc = C_GameController::Instance();
    te.StepSeconds(1);
    Shot("day_1_main_menu");

    Tap(te, kPlay);
    ASSERT_TRUE(WaitFor(te, "Clock"));
    te.StepSeconds(1.5f);
    Shot("day_2_clock");

    Tap(te, kStartOfDay);
    ASSERT_TRUE(WaitFor(te, "Parking"));
    EXPECT_TRUE(gc->daySetted);
    te.StepSeconds(4);
    Shot("day_3_parking");

    ASSERT_TRUE(WaitFor(te, "InSchoolStart"));
    EXPECT_EQ(MyClockMaster::GetCounter(), 2);
    te.StepSeconds(2.5f);
    Shot("day_4_school_arrival");

    ASSERT_TRUE(WaitFor(te, "Clock"));
    EXPECT_EQ(gc->nextLevel, L::Game1);
    // Game 1, lunch and game 2 are played in the shop-story day; here they hand the hub the end of the day.
    gc->nextLevel = L::End_day;
    game_test::Post(PersonEventType::GO_TO_CLOCK);
    te.Step(2);
    ASSERT_TRUE(WaitFor(te, "Clock"));
    te.StepSeconds(1.5f);
    EXPECT_NE(C_Audio::Instance(), nullptr);  // each visit has its voice player
    Shot("day_5_clock_end_of_day");

    Tap(te, kEndOfDay);
    ASSERT_TRUE(WaitFor(te, "GoHome"));
    EXPECT_EQ(gc->numberOfDay, 2);
    te.StepSeconds(4);
    Shot("day_6_trip_home");

    ASSERT_TRUE(WaitFor(te, "MainMenu"));
    te.StepSeconds(1);
    Shot("day_7_main_menu");
    EXPECT_EQ(scenes.names, (std::vector<std::string>{"MainMenu", "Clock", "Parking", "InSchoolStart", "Clock", "Clock",
                                                      "GoHome", "MainMenu"}));
    EXPECT_EQ(MyClockMaster::GetCounter(), 3);
    EXPECT_EQ(MyClockMaster::GetDayCounter(), 2);
    EXPECT_EQ(gc->numberOfDay, 2);
  }
  {
    engine::testing::TestEngine te(game_test::GameOptions(data.path));
    ASSERT_TRUE(WaitFor(te, "MainMenu"));
    te.StepSeconds(1);
    EXPECT_EQ(C_GameController::Instance()->numberOfDay, 2);
    EXPECT_EQ(MyClockMaster::GetDayCounter(), 2);
    EXPECT_EQ(MyClockMaster::GetCounter(), 3);
    // The new day starts from the end of yesterday, and the table shows the new number once it starts.
    Tap(te, kPlay);
    ASSERT_TRUE(WaitFor(te, "Clock"));
    te.StepSeconds(1.5f);
    EXPECT_TRUE(C_GameController::Instance()->daySetted);
  }
}

}  // namespace
