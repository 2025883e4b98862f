/*
 * Plays the morning shop from GO_TO_SHOP_START through two different customers to GO_TO_CLOCK,
 * checking the visit's state in the game controller at the start, between the customers and at the
 * end.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/day_cycle/my_clock_master.h"
#include "game/shop_story/c_loc2.h"
#include "tests/game/shop_story/shop_fixture.h"

namespace {

using E = PersonEventType;
using game_test::Post;

TEST(ShopCounter, MorningShopServesTwoCustomersThenGoesToTheClock) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto rec = day_test::Record();
  auto* gc = C_GameController::Instance();
  // Both values differ from those expected after the start, so the checks below prove a reset.
  gc->countPersonInShop = 1;  // a visit left midway
  gc->StartPlayActionShop = true;
  Post(E::GO_TO_SHOP_START);
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Loc2"; }, 60 * 60));
  EXPECT_EQ(gc->countPersonInShop, 0);
  EXPECT_FALSE(gc->StartPlayActionShop);
  int counter = MyClockMaster::GetCounter();
  // No customer has index -1, so the first passes and the second must differ from the first.
  int first = -1;
  for (int served = 0; served < 2; ++served) {
    ASSERT_TRUE(te.StepUntil([] { return C_Loc2::Instance() && C_Loc2::Instance()->has_started(); }, 600));
    int who = C_Loc2::Instance()->m_CurentChar;
    EXPECT_NE(who, first);
    first = who;
    // Turns false once this C_Loc2 is gone. The wait below needs that, or the second round could
    // pick up the first customer's scene.
    engine::Ref<C_Loc2> scene(C_Loc2::Instance());
    shop_test::ServeOne(te);
    te.Step(5);
    EXPECT_TRUE(!scene || scene->FinishingCoinPhase());
    if (served == 0) {
      ASSERT_TRUE(te.StepUntil([&] { return gc->countPersonInShop == 1 && !scene; }, 60 * 60));
    }
  }
  ASSERT_TRUE(te.StepUntil([&] { return rec->Count(E::GO_TO_CLOCK) == 1; }, 60 * 60));
  EXPECT_EQ(gc->countPersonInShop, 0);
  EXPECT_TRUE(gc->StartPlayActionShop);
  EXPECT_EQ(gc->nextLevel, C_Enums::LevelsNums::Lunch);
  EXPECT_EQ(MyClockMaster::GetCounter(), counter + 1);
}

}  // namespace
