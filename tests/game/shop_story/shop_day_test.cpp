// A whole day of the shop story, menu to menu, played by taps and drags on
// the deterministic clock: start of day, the warehouse with the toy shelves
// as game 1, lunch, the tax inspector as game 2, the trip home. Screenshots
// of every scene are kept ($VEXO_TEST_SHOTS, else the temporary folder).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/render/backend.h"
#include "engine/scene/scene_manager.h"
#include "tests/game/shop_story/shop_day_players.h"

namespace {

using day_test::SceneNow;
using day_test::TapUi;
using L = C_Enums::LevelsNums;

void Shot(const std::string& name) { day_test::Shot(name, "vexo-shop-day"); }

using shop_day::WaitFor;

// The hub has turned its hand and opened the slot the controller names.
void AtTheHub(engine::testing::TestEngine& te, L slot, const std::string& shot) {
  ASSERT_TRUE(WaitFor(te, "Clock"));
  EXPECT_EQ(C_GameController::Instance()->nextLevel, slot);
  te.StepSeconds(2);
  Shot(shot);
}

TEST(ShopDay, TheWarehouseLunchAndTheTaxInspectorMakeOneDayFromMenuToMenu) {
  day_test::TempData data("vexo-shop-day");
  {
    engine::testing::TestEngine te(game_test::GameOptions(data.path));
    day_test::LoadedScenes scenes;
    ASSERT_TRUE(WaitFor(te, "MainMenu"));
    auto* gc = C_GameController::Instance();
    // A child on their second day with game 2 open: the warehouse and the
    // tax inspector are on offer.
    gc->numberOfDay = 2;
    gc->levelGame2Activated = true;
    te.StepSeconds(1);
    Shot("01_main_menu");

    TapUi(te, "PlayButton");
    AtTheHub(te, L::Start_day, "02_clock_start_of_day");
    TapUi(te, "Start Icon");
    ASSERT_TRUE(WaitFor(te, "Parking"));
    te.StepSeconds(4);
    Shot("03a_parking");
    ASSERT_TRUE(WaitFor(te, "InSchoolStart", 90));

    AtTheHub(te, L::Game1, "03b_clock_game_1");
    TapUi(te, "Warehouse Icon");
    shop_day::PlayWarehouse(te, Shot);
    shop_day::PlayToyShelves(te, Shot);

    AtTheHub(te, L::Lunch, "09_clock_lunch");
    TapUi(te, "Lunch Icon");
    ASSERT_TRUE(WaitFor(te, "BeforeLunch"));
    te.StepSeconds(3);
    Shot("10_before_lunch");
    shop_day::PlayLunch(te, Shot);

    AtTheHub(te, L::Game2, "13_clock_game_2");
    TapUi(te, "Tax Icon");
    shop_day::PlayTaxInspector(te, Shot);

    AtTheHub(te, L::End_day, "17_clock_end_of_day");
    TapUi(te, "Home Icon");
    ASSERT_TRUE(WaitFor(te, "GoHome"));
    // The finished day's games were saved with the new day's number.
    EXPECT_EQ(engine::Prefs::GetString("warehouse"), "True");
    EXPECT_EQ(engine::Prefs::GetString("taxInspector"), "True");
    EXPECT_EQ(engine::Prefs::GetInt("numberOfDay"), 3);
    te.StepSeconds(4);
    Shot("18_trip_home");
    ASSERT_TRUE(WaitFor(te, "MainMenu", 90));
    te.StepSeconds(1);
    Shot("19_main_menu");

    EXPECT_EQ(gc->numberOfDay, 3);
    EXPECT_FALSE(gc->warehouse);  // the new day starts clean
    EXPECT_FALSE(gc->taxInspector);
    EXPECT_EQ(scenes.names, (std::vector<std::string>{"MainMenu", "Clock", "Parking", "InSchoolStart", "Clock",
                                                      "Warehouse", "SetToysOnShelves", "Clock", "BeforeLunch", "Lunch",
                                                      "Clock", "TaxInspector", "Clock", "GoHome", "MainMenu"}));
  }
}

}  // namespace
