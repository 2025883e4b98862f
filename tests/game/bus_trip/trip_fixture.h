#pragma once
// The bus trip on the game's own content: a trip started as the selection
// screen's button starts it, the booth played sale by sale.
#include "game/bus_trip/common/trip_buffers.h"
#include "game/bus_trip/ticket_booth/ticket_game_master.h"
#include "game/foundation/controller/game_controller.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace trip_test {

// The first stop of the map that still takes a choice.
inline VehicleStopPoint* OpenStop(TicketGameMaster* m) {
  for (auto& p : m->CurrentMap()->points)
    if (p->Interactable()) return p.get();
  return nullptr;
}

// Waits for the map, taps an open stop, waits for the tray and pays.
// False once the booth has gone (the last sale leaves the scene).
inline bool SellOne(engine::testing::TestEngine& te, TicketGameMaster* master) {
  engine::Ref<TicketGameMaster> m(master);
  if (!te.StepUntil([&] { return !m || m->AllowGuessing(); }, 1800) || !m) return false;
  OpenStop(m.get())->SetDestination();
  engine::Ref<CoinsParent> tray(m->coinsParent.get());
  if (!te.StepUntil([&] { return !tray || tray->Coins()[0]->Enabled(); }, 1800) || !tray || !m) return false;
  m->FinishCoinPhase(nullptr);
  return true;
}

inline int Count(const std::vector<BusGameInfoBuffer::SomeonesInfo>& sales, int customer) {
  int n = 0;
  for (auto& s : sales) n += s.customerIndex == customer;
  return n;
}

}  // namespace trip_test
