/*
 * Plays the ride inside the bus from ticket sale to return. Tickets sold at the booth decide the
 * seats: the colour index of a sale is the index of the seat its customer must take. Once all are
 * seated the bus goes from stop to stop until it is empty, the scene changes to the clock and the
 * progress counter goes up by one. Waits are bounded, so a stuck ride fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/bus_trip/inside_bus/bus_master.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/bus_trip/trip_fixture.h"

namespace {

// A seat loses its Collider2D when its passenger sits down, so seats without one are skipped as
// taken. Gives null when no other free seat is left, which the caller must allow for.
Sit* AWrongSeat(BusMaster* b) {
  for (auto& s : b->sits)
    if (s.get() != b->CurrentSomeone()->Sit() && s->GetComponent<engine::Collider2D>()) return s.get();
  return nullptr;
}

TEST(BusRide, SeatsByColourThenStopsUntilTheBusIsEmpty) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  int before = GameProgress::GetCounter();
  BusTrip::Start(0);
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::TicketBooth));
  TicketGameMaster* m = TicketGameMaster::Instance();
  // Filled during the sales because the booth's master is left behind when the scene changes.
  std::map<int, int> seatOf;  // customer -> colour
  for (int sale = 0; sale < 4; ++sale) {
    ASSERT_TRUE(trip_test::SellOne(te, m));
    seatOf[m->Sales()->someonesInfos.back().customerIndex] = m->Sales()->someonesInfos.back().colorIndex;
  }
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "InsideBus" && game_test::Idle(); }, 1800));
  BusMaster* b = BusMaster::Instance();
  ASSERT_NE(b, nullptr);

  for (int seated = 0; seated < 4; ++seated) {
    SCOPED_TRACE(seated);
    SomeoneWithTicket* p = b->CurrentSomeone();
    ASSERT_NE(p, nullptr);
    int customer = -1;
    // Goes back from the seat to the customer: the seat must be the one at the index of a colour
    // that was sold. If none matches, customer stays -1.
    for (int i = 0; i < 4; ++i)
      if (b->sits[seatOf[i]].get() == p->Sit()) customer = i;
    ASSERT_GE(customer, 0) << "the seat is the ticket's colour";
    if (Sit* wrong = AWrongSeat(b)) {
      // A wrong seat must change nothing: the same passenger is still waiting to be seated.
      b->CheckSit(wrong);
      EXPECT_EQ(b->CurrentSomeone(), p);
    }
    b->CheckSit(p->Sit());
    EXPECT_NE(b->CurrentSomeone(), p);
    EXPECT_EQ(p->Sit()->GetComponent<engine::Collider2D>(), nullptr);
    te.Step(2);
  }

  // Each stop: whoever's stop the sign shows gets off; never two empty stops in a row.
  int empty_in_a_row = 0, stops = 0;
  // The limit of 8 stops a ride that never empties; the wait for the clock scene below then fails.
  while (day_test::SceneNow() == "InsideBus" && stops < 8) {
    ASSERT_TRUE(te.StepUntil(
        // The scene first: once it has left, the master is gone.
        [&] { return day_test::SceneNow() != "InsideBus" || !b->PeopleToRemove().empty() || b->Finger(); }, 3600));
    if (day_test::SceneNow() != "InsideBus") break;
    ++stops;
    // A copy, so the loops below stay valid while TriggerPassenger changes who is left to remove.
    auto off = b->PeopleToRemove();
    if (off.empty()) {
      // The first empty stop counts 1 and passes; a second one straight after it would count 2 and
      // fail.
      EXPECT_LT(++empty_in_a_row, 2);
      // Waits for the finger to go, or the same empty stop would be counted again on the next
      // turn.
      ASSERT_TRUE(te.StepUntil([&] { return day_test::SceneNow() != "InsideBus" || !b->Finger(); }, 3600));
      continue;
    }
    empty_in_a_row = 0;
    for (auto& p : off) EXPECT_EQ(p->stopIndex, off.front()->stopIndex);
    for (auto& p : off) b->TriggerPassenger(p.get());
    ASSERT_TRUE(te.StepUntil([&] { return day_test::SceneNow() != "InsideBus" || b->PeopleToRemove().empty(); }, 3600));
  }
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 3600));
  EXPECT_EQ(GameProgress::GetCounter(), before + 1);
}

TEST(BusRide, WithoutSalesTheRideGoesBackToTheHubWithoutCounting) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  int before = GameProgress::GetCounter();
  // Enters the bus directly, without BusTrip::Start or the booth, so there are no passengers to
  // seat.
  Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::InsideBus);
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 1800));
  EXPECT_EQ(GameProgress::GetCounter(), before);
}

}  // namespace
