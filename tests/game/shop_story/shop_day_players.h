/*
 * Each player waits for its scene to be current and idle, then for the activity to accept input,
 * and only then acts. None of them opens a scene, so the caller or the game's own flow must lead
 * there. A failed ASSERT leaves only the player it stands in, so a caller that must not go on has
 * to check for fatal failures itself.
 */
#pragma once
// Players of the shop story's activities on the game's own content, each from
// its scene's load to its end, by taps and drags as a child plays them; `shot`
// keeps a screenshot under a name (the day tests name theirs).
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/shop_story/tax_inspector/c_tax_inspector.h"
#include "tests/game/shop_story/toys_fixture.h"
#include "tests/game/shop_story/warehouse_fixture.h"

namespace shop_day {

using ShotFn = std::function<void(const std::string&)>;

// Counts in frames at 60 a second, so the default gives up after 3600 steps and returns false.
inline bool WaitFor(engine::testing::TestEngine& te, const char* scene, int seconds = 60) {
  return te.StepUntil([scene] { return day_test::SceneNow() == scene && game_test::Idle(); }, 60 * seconds);
}

inline void PlayWarehouse(engine::testing::TestEngine& te, const ShotFn& Shot) {
  using namespace warehouse_test;
  ASSERT_TRUE(WaitFor(te, "Warehouse"));
  te.StepSeconds(6);
  Shot("04_warehouse_order");
  ASSERT_TRUE(te.StepUntil(Picking, 60 * 120));
  ASSERT_TRUE(te.StepUntil([] { return !Wh()->Puma->talking; }, 60 * 20));
  Shot("05_warehouse_shelves");
  for (int i = 0; i < 4; ++i) {
    // The next delivery starts only when choosing is allowed and no item is still in hand.
    ASSERT_TRUE(te.StepUntil([] { return Wh()->canChooseItem && !Wh()->currentItem; }, 60 * 20));
    DeliverOne(te);
    te.Step(30);
  }
  Shot("06_warehouse_basket_full");
}

inline void PlayToyShelves(engine::testing::TestEngine& te, const ShotFn& Shot) {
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

inline void PlayLunch(engine::testing::TestEngine& te, const ShotFn& Shot) {
  ASSERT_TRUE(WaitFor(te, "Lunch"));
  ASSERT_TRUE(te.StepUntil(
      [] {
        // The panel is tested for emptiness before its first element is read, and a target must
        // exist before the rounds begin.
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
    // The fifth meal is the last and no new target follows it, so there is nothing to wait for.
    if (r < 4) {
      ASSERT_TRUE(te.StepUntil([who] { return toys_test::LunchTarget() != who; }, 60 * 10)) << r;
    }
  }
  te.StepSeconds(1);
  Shot("12_lunch_eating");
}

inline void PlayTaxInspector(engine::testing::TestEngine& te, const ShotFn& Shot) {
  ASSERT_TRUE(WaitFor(te, "TaxInspector"));
  te.StepSeconds(8);
  Shot("14_tax_inspector_talk");
  auto* scripts = engine::FindObject("Scripts");
  ASSERT_NE(scripts, nullptr);
  // Held as a Ref and tested before each wait and loop check, as the controller may go away while
  // frames run.
  engine::Ref<C_TaxInspectorController> c(scripts->GetComponent<C_TaxInspectorController>());
  ASSERT_TRUE(c);
  ASSERT_TRUE(te.StepUntil([&] { return c && c->location == 2 && c->canRay && c->targetSum > 0; }, 60 * 90));
  Shot("15_tax_machine");
  // The child pays with the largest coin that still fits, as the hint hand shows.
  while (c && c->sum < c->targetSum) {
    int left = c->targetSum - c->sum, before = c->sum;
    // Largest coin first: a sum of 18 is paid as 10, 5, 2 and 1. The coin objects are found by
    // value, such as "Coin 10".
    int value = left >= 10 ? 10 : left >= 5 ? 5 : left >= 2 ? 2 : 1;
    auto* coin = engine::FindObject(("Coin " + std::to_string(value)).c_str());
    ASSERT_NE(coin, nullptr) << value;
    shop_test::Drag(te, coin->transform()->position(), c->posChink->transform()->position());
    // The sum must rise with the drop itself, before the pause, since the next round works out
    // `left` from it.
    ASSERT_EQ(c->sum, before + value);
    te.StepSeconds(0.8f);
  }
  Shot("16_tax_paid");
}

}  // namespace shop_day
