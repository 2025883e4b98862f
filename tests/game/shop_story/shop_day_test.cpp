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
#include "game/shop_story/tax_inspector/c_tax_inspector.h"
#include "tests/game/shop_story/toys_fixture.h"
#include "tests/game/shop_story/warehouse_fixture.h"

namespace {

using day_test::SceneNow;
using day_test::TapUi;
using L = C_Enums::LevelsNums;

void Shot(const std::string& name) { day_test::Shot(name, "vexo-shop-day"); }

bool WaitFor(engine::testing::TestEngine& te, const char* scene, int seconds = 60) {
  return te.StepUntil([scene] { return SceneNow() == scene && game_test::Idle(); }, 60 * seconds);
}

// The hub has turned its hand and opened the slot the controller names.
void AtTheHub(engine::testing::TestEngine& te, L slot, const std::string& shot) {
  ASSERT_TRUE(WaitFor(te, "Clock"));
  EXPECT_EQ(C_GameController::Instance()->nextLevel, slot);
  te.StepSeconds(2);
  Shot(shot);
}

void PlayWarehouse(engine::testing::TestEngine& te) {
  using namespace warehouse_test;
  ASSERT_TRUE(WaitFor(te, "Warehouse"));
  te.StepSeconds(6);
  Shot("04_warehouse_order");
  ASSERT_TRUE(te.StepUntil(Picking, 60 * 120));
  ASSERT_TRUE(te.StepUntil([] { return !Wh()->Puma->talking; }, 60 * 20));
  Shot("05_warehouse_shelves");
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(te.StepUntil([] { return Wh()->canChooseItem && !Wh()->currentItem; }, 60 * 20));
    DeliverOne(te);
    te.Step(30);
  }
  Shot("06_warehouse_basket_full");
}

void PlayToyShelves(engine::testing::TestEngine& te) {
  ASSERT_TRUE(WaitFor(te, "SetToysOnShelves"));
  ASSERT_TRUE(te.StepUntil(
      [] { return !toys_test::ToysInPanel().empty() && toys_test::ToysInPanel()[0]->GameStarted(); }, 60 * 60));
  Shot("07_toy_shelves");
  // The order drawn in the warehouse is the one on the panel.
  EXPECT_EQ(C_SetToys::Instance()->Order(), *C_WarehouseController::NeedGoods());
  for (C_ItemSet* item : toys_test::ToysInPanel()) {
    engine::SceneObject* spot = toys_test::SpotFor(item);
    ASSERT_NE(spot, nullptr);
    shop_test::Drag(te, toys_test::At(item), toys_test::At(spot));
    te.Step();
  }
  Shot("08_toy_shelves_done");
}

void PlayLunch(engine::testing::TestEngine& te) {
  ASSERT_TRUE(WaitFor(te, "BeforeLunch"));
  te.StepSeconds(3);
  Shot("10_before_lunch");
  ASSERT_TRUE(WaitFor(te, "Lunch"));
  ASSERT_TRUE(te.StepUntil(
      [] {
        auto* m = LunchSceneController::Instance();
        return m && !m->elementsInPanel.empty() && m->elementsInPanel[0]->GameStarted() && toys_test::LunchTarget();
      },
      60 * 60));
  Shot("11_lunch_cloud");
  for (int r = 0; r < 5; ++r) {
    C_PersLunchController* who = toys_test::LunchTarget();
    ASSERT_NE(who, nullptr) << r;
    C_ItemSet* cake = toys_test::CakeFor(who, true);
    ASSERT_NE(cake, nullptr) << r;
    shop_test::Drag(te, toys_test::At(cake), toys_test::At(who->spriteInTable.get()));
    if (r < 4) {
      ASSERT_TRUE(te.StepUntil([who] { return toys_test::LunchTarget() != who; }, 60 * 10)) << r;
    }
  }
  te.StepSeconds(1);
  Shot("12_lunch_eating");
}

void PlayTaxInspector(engine::testing::TestEngine& te) {
  ASSERT_TRUE(WaitFor(te, "TaxInspector"));
  te.StepSeconds(8);
  Shot("14_tax_inspector_talk");
  auto* scripts = engine::FindObject("Scripts");
  ASSERT_NE(scripts, nullptr);
  engine::Ref<C_TaxInspectorController> c(scripts->GetComponent<C_TaxInspectorController>());
  ASSERT_TRUE(c);
  ASSERT_TRUE(te.StepUntil([&] { return c && c->location == 2 && c->canRay && c->targetSum > 0; }, 60 * 90));
  Shot("15_tax_machine");
  // The child pays with the largest coin that still fits, as the hint hand shows.
  while (c && c->sum < c->targetSum) {
    int left = c->targetSum - c->sum, before = c->sum;
    int value = left >= 10 ? 10 : left >= 5 ? 5 : left >= 2 ? 2 : 1;
    auto* coin = engine::FindObject(("Coin " + std::to_string(value)).c_str());
    ASSERT_NE(coin, nullptr) << value;
    shop_test::Drag(te, coin->transform()->position(), c->posChink->transform()->position());
    ASSERT_EQ(c->sum, before + value);
    te.StepSeconds(0.8f);
  }
  Shot("16_tax_paid");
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
    PlayWarehouse(te);
    PlayToyShelves(te);

    AtTheHub(te, L::Lunch, "09_clock_lunch");
    TapUi(te, "Lunch Icon");
    PlayLunch(te);

    AtTheHub(te, L::Game2, "13_clock_game_2");
    TapUi(te, "Tax Icon");
    PlayTaxInspector(te);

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
