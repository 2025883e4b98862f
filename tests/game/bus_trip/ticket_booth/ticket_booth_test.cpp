/*
 * Sells tickets at the booth and checks the records the ride will use. A sale has two phases: a
 * destination is tapped, which adds the record and closes that stop, and then a coin is asked for,
 * which must be finished before the next customer can be served. Trip data travels between scenes
 * in buffers held by the game controller, so the second half checks that an abandoned trip leaves
 * none behind.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/game/bus_trip/trip_fixture.h"

namespace {

TEST(TicketBooth, EachSaleTakesItsOwnColourSeatAndStopAndAStrayTapStrandsNobody) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  BusTrip::Start(9);  // more than there are vehicles: the last one
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::TicketBooth));
  TicketGameMaster* m = TicketGameMaster::Instance();
  ASSERT_NE(m, nullptr);
  // Index 9 is cut down to the last vehicle, 3.
  EXPECT_EQ(m->MapIndex(), 3);
  EXPECT_EQ(C_GameController::Instance()->GetBuffer<TicketBusIndexBuffer>(), nullptr);  // taken
  BusGameInfoBuffer* sales = m->Sales();
  ASSERT_EQ(m->CustomerCount(), 4);

  // insert().second is false for a value already present, so a repeated seat or stop fails in the
  // sale that repeats it.
  std::set<int> seats, stops;
  for (int sale = 0; sale < 4; ++sale) {
    SCOPED_TRACE(sale);
    // Taps count only while guessing is allowed, so each sale starts by waiting for it.
    ASSERT_TRUE(te.StepUntil([&] { return m->AllowGuessing(); }, 1800));
    VehicleStopPoint* chosen = trip_test::OpenStop(m);
    chosen->SetDestination();
    EXPECT_FALSE(chosen->Interactable());
    ASSERT_EQ(static_cast<int>(sales->someonesInfos.size()), sale + 1);
    // While the coin is asked for, another stop takes no tap and stays open.
    VehicleStopPoint* stray = trip_test::OpenStop(m);
    // This tap comes in the coin phase. Accepting it would close a stop that no passenger goes to,
    // so neither the stop nor the number of sales may change.
    stray->SetDestination();
    EXPECT_TRUE(stray->Interactable());
    EXPECT_EQ(static_cast<int>(sales->someonesInfos.size()), sale + 1);
    // The coin must be enabled before the phase is finished by hand, here without handing over a
    // coin.
    ASSERT_TRUE(te.StepUntil([&] { return m->coinsParent->Coins()[0]->Enabled(); }, 1800));
    m->FinishCoinPhase(nullptr);
    // Refers into the vector, so it must not be used after another sale has been added.
    const auto& info = sales->someonesInfos.back();
    EXPECT_TRUE(seats.insert(info.colorIndex).second);
    EXPECT_TRUE(stops.insert(info.stopPointIndex).second);
    EXPECT_EQ(info.ticketColor, m->ticketsColors[info.colorIndex]);
    EXPECT_EQ(trip_test::Count(sales->someonesInfos, info.customerIndex), 1);
  }
  // Four customers use up all four colours, while the stops need only differ from each other.
  EXPECT_EQ(seats, (std::set<int>{0, 1, 2, 3}));
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "InsideBus"; }, 1800));
}

TEST(TicketBooth, ATripLeftAtTheBoothLeavesNothingForTheNextOne) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  BusTrip::Start(0);
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::TicketBooth));
  TicketGameMaster* m = TicketGameMaster::Instance();
  ASSERT_TRUE(trip_test::SellOne(te, m));
  // Shared ownership keeps the old sales alive after the trip is dropped, so they can be examined
  // below. A null scene_info() then shows that the buffer has been detached.
  std::shared_ptr<BusGameInfoBuffer> first = C_GameController::Instance()->GetBuffer<BusGameInfoBuffer>();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->someonesInfos.size(), 1u);

  // Home, then the trip button pressed twice: one vehicle buffer, no old sales.
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::ProSelection));
  BusTrip::Start(1);
  // The second press replaces the first: one buffer remains, with index 2 and not 1.
  BusTrip::Start(2);
  auto* gc = C_GameController::Instance();
  EXPECT_EQ(gc->GetCurrentSceneInfo()->GetAllBuffersOfType<TicketBusIndexBuffer>().size(), 1u);
  EXPECT_EQ(gc->GetBuffer<TicketBusIndexBuffer>()->gameIndex, 2);
  EXPECT_EQ(gc->GetBuffer<BusGameInfoBuffer>(), nullptr);
  EXPECT_EQ(first->scene_info(), nullptr);

  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::TicketBooth));
  m = TicketGameMaster::Instance();
  EXPECT_EQ(m->MapIndex(), 2);
  // The new booth starts with an empty list, and one sale makes it 1; sales carried over would
  // make it 2.
  EXPECT_TRUE(m->Sales()->someonesInfos.empty());
  ASSERT_TRUE(trip_test::SellOne(te, m));
  EXPECT_EQ(m->Sales()->someonesInfos.size(), 1u);
}

}  // namespace
