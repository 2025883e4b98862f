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
inline bool SellOne(engine::testing::TestEngine& te, TicketGameMaster* m) {
  if (!te.StepUntil([&] { return m->AllowGuessing(); }, 1800)) return false;
  OpenStop(m)->SetDestination();
  CoinsParent* tray = m->coinsParent.get();
  if (!te.StepUntil([&] { return tray->Coins()[0]->Enabled(); }, 1800)) return false;
  m->FinishCoinPhase(nullptr);
  return true;
}

inline int Count(const std::vector<BusGameInfoBuffer::SomeonesInfo>& sales, int customer) {
  int n = 0;
  for (auto& s : sales) n += s.customerIndex == customer;
  return n;
}

}  // namespace trip_test
