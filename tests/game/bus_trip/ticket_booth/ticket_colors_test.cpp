/*
 * Checks that drawing from a colour list works as a seeded shuffle without replacement. One test
 * empties the list sale by sale and matches each returned index to its colour. The other compares
 * the index orders that different seeds give. The random state is set before each TicketColors is
 * built, so a run repeats exactly.
 */
#include "game/bus_trip/ticket_booth/ticket_colors.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/random.h"

namespace {

TEST(TicketColors, EverySaleTakesAColourNoEarlierSaleTookAndItsPlaceIsTheSeat) {
  const engine::Color red{1, 0, 0}, green{0, 1, 0}, blue{0, 0, 1}, yellow{1, 1, 0};
  struct Case {
    std::vector<engine::Color> colours;
    int seed;
  };
  // Two equal colours still lead to two seats.
  const Case cases[] = {{{red, green, blue, yellow}, 1}, {{red, green, blue, yellow}, 7}, {{red, red, blue}, 3}};
  for (const Case& c : cases) {
    engine::Random::InitState(c.seed);
    TicketColors draw(c.colours);
    std::set<int> seats;
    for (size_t sale = 0; sale < c.colours.size(); ++sale) {
      TicketColors::Drawn d = draw.Draw();
      // Stops here on -1, because the next line uses the index as a subscript.
      ASSERT_GE(d.index, 0);
      EXPECT_EQ(d.color, c.colours[d.index]);
      EXPECT_TRUE(seats.insert(d.index).second) << "seat " << d.index << " sold twice";
    }
    EXPECT_TRUE(draw.Empty());
    EXPECT_EQ(draw.Draw().index, -1);  // nothing left: no seat
  }
}

TEST(TicketColors, TheOrderIsDrawnNotTheListsOrder) {
  std::set<std::vector<int>> orders;
  for (int seed = 0; seed < 20; ++seed) {
    engine::Random::InitState(seed);
    TicketColors draw({{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}});
    std::vector<int> order;
    while (!draw.Empty()) order.push_back(draw.Draw().index);
    orders.insert(order);
  }
  // Four colours have 24 possible orders; a draw that kept the list's order would leave one in the
  // set.
  EXPECT_GT(orders.size(), 3u);
}

}  // namespace
