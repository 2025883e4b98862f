#include "game/day_cycle/selections/go_to_bus_ticket_game.h"

#include <algorithm>

#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "game/bus_trip/common/trip_buffers.h"

VEXO_REGISTER(GoToBusTicketGame, GoToTeacherAndDress) {
  b.Field("gameIndex", &GoToBusTicketGame::gameIndex)
      .Field("busSkin", &GoToBusTicketGame::busSkin)
      .Field("trainSkin", &GoToBusTicketGame::trainSkin)
      .Field("airSkin", &GoToBusTicketGame::airSkin)
      .Field("boatSkin", &GoToBusTicketGame::boatSkin)
      .Method("Button_GoToScene", &GoToBusTicketGame::Button_GoToScene);
}

void GoToBusTicketGame::Button_GoToScene() {
  // The draw is over the teacher's clips when the button has them, and over
  // the vehicles there are maps for either way.
  int count = static_cast<int>(GetAudio().size());
  if (count <= 0 || count > BusTrip::kVehicles) count = BusTrip::kVehicles;
  chosen_ = gameIndex < 0 ? engine::Random::Range(0, count) : std::min(gameIndex, BusTrip::kVehicles - 1);
  BusTrip::Start(chosen_);
  const int skins[] = {busSkin, trainSkin, airSkin, boatSkin};
  skin = skins[chosen_];
  GoToTeacherAndDress::Button_GoToScene();
}
