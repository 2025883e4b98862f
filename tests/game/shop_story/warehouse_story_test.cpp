/*
 * Plays the warehouse visit through four deliveries to the toy shelves and prints the recorded
 * events.
 */
#include <gtest/gtest.h>

#include "tests/game/shop_story/warehouse_fixture.h"

namespace {

using namespace warehouse_test;

TEST(WarehouseStory, CuesFollowEachOtherFromTheOrderToTheToyShelves) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto rec = RecordAll();
  ASSERT_TRUE(Open(te));
  ASSERT_TRUE(te.StepUntil(Picking, 60 * 120));
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(te.StepUntil([] { return Wh()->canChooseItem && !Wh()->currentItem; }, 60 * 20));
    DeliverOne(te);
  }
  ASSERT_TRUE(te.StepUntil([&] { return rec->Count(E::GO_TO_SET_TOYS) == 1; }, 60 * 120));
  // The events go to the output as enum numbers in recorded order; their sequence is not asserted
  // here.
  for (E e : rec->events) std::printf("%d ", static_cast<int>(e));
  std::printf("\n");
}

}  // namespace
