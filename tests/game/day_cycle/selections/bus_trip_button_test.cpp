/*
 * Follows the trip button of the selection screen from a press to the dress-up scene. Each press
 * turns an index into a vehicle, stores it in a buffer on the game controller and sets the
 * matching costume, and the scene change that follows carries the costume on. The test sets static
 * fields that outlive its engine and puts them back at the end.
 */
#include <gtest/gtest.h>

#include "engine/scene/find.h"
#include "game/bus_trip/common/trip_buffers.h"
#include "game/checkups/common/checkup_route.h"
#include "game/day_cycle/selections/go_to_bus_ticket_game.h"
#include "game/foundation/controller/game_controller.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

TEST(BusTripButton, PicksTheVehicleAndItsCostumeThenDressUpLeadsToTheBooth) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  ProSelectionMaster::didWalking = true;
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::ProSelection));
  auto* bus = engine::FindObject("Bus Button")->GetComponent<GoToBusTicketGame>();
  ASSERT_NE(bus, nullptr);
  // Consecutive numbers make the costume easy to check: index 7 gives vehicle 3, so the skin must
  // be 10 + 3 = 13, the boat's.
  bus->busSkin = 10, bus->trainSkin = 11, bus->airSkin = 12, bus->boatSkin = 13;
  struct Case {
    int gameIndex, vehicle;
  };
  // A press replaces the last one's vehicle; an index past the maps takes the last.
  const Case cases[] = {{0, 0}, {2, 2}, {3, 3}, {7, 3}};
  auto* gc = C_GameController::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gameIndex);
    bus->gameIndex = c.gameIndex;
    bus->Button_GoToScene();
    EXPECT_EQ(gc->GetCurrentSceneInfo()->GetAllBuffersOfType<TicketBusIndexBuffer>().size(), 1u);
    EXPECT_EQ(gc->GetBuffer<TicketBusIndexBuffer>()->gameIndex, c.vehicle);
    EXPECT_EQ(bus->skin, 10 + c.vehicle);
  }
  // With a negative index the button picks a vehicle itself, so only the range can be checked.
  bus->gameIndex = -1;
  for (int i = 0; i < 20; ++i) {
    bus->Button_GoToScene();
    EXPECT_GE(bus->ChosenVehicle(), 0);
    EXPECT_LT(bus->ChosenVehicle(), BusTrip::kVehicles);
  }
  int skin = bus->skin;  // the button goes with its scene
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "DressMe" && game_test::Idle(); }, 1800));
  EXPECT_EQ(CheckupRoute::sceneAfterDressMe, "TicketBooth");
  EXPECT_EQ(gc->GetBuffer<TeacherBuffer>()->skinIndex, skin);
  CheckupRoute::sceneAfterDressMe.clear();
  ProSelectionMaster::didWalking = false;
}

}  // namespace
