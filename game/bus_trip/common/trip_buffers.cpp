/*
 * Clears and starts the data a bus trip carries between scenes. Start first removes the vehicle
 * and sales buffers left in the scene records, then adds a fresh vehicle buffer to the current
 * scene's record.
 */
#include "game/bus_trip/common/trip_buffers.h"

#include "game/foundation/controller/game_controller.h"

void BusGameInfoBuffer::Reset() {
  mapInfo = {};
  stopPointInfos.clear();
  someonesInfos.clear();
  destinationQuotes.clear();
  destinationKeys.clear();
  mapInfoIndex = -1;
}

void TicketGameBuffer::Reset() {
  ticketColors.clear();
  destinationKeys.clear();
  ResetWithoutLists();
}

void TicketGameBuffer::ResetWithoutLists() {
  destinationQuoteIndex = 0;
  customerQuoteIndex = 0;
}

template <class T>
void BusTrip::RemoveAll() {
  auto* gc = C_GameController::Instance();
  if (!gc) return;
  // Each removal takes the buffer out of its record, so this ends.
  while (auto b = gc->GetBuffer<T>()) {
    // A buffer without a record cannot be taken out of one, so going on could find it for ever.
    if (!b->scene_info()) break;
    b->RemoveCompletely();
  }
}
// The template's body is visible only here, so other sources can link against just these two
// types.
template void BusTrip::RemoveAll<TicketBusIndexBuffer>();
template void BusTrip::RemoveAll<BusGameInfoBuffer>();

std::shared_ptr<TicketBusIndexBuffer> BusTrip::Start(int gameIndex) {
  RemoveAll<TicketBusIndexBuffer>();
  RemoveAll<BusGameInfoBuffer>();
  auto buffer = Buffer::Create<TicketBusIndexBuffer>();
  buffer->gameIndex = gameIndex;
  auto* gc = C_GameController::Instance();
  // Without a current scene the buffer is still returned, but no record holds it.
  if (SceneInfo* info = gc ? gc->GetCurrentSceneInfo() : nullptr) info->AddBuffer(buffer);
  return buffer;
}
