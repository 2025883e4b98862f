#pragma once
// What the bus trip carries from scene to scene: the vehicle picked on the
// selection screen (into the booth) and the booth's sales (into the ride).
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "game/bus_trip/common/trip_records.h"
#include "game/foundation/scenes/scene_info.h"

class TicketBusIndexBuffer : public Buffer {
 public:
  // 0 bus, 1 train, 2 plane, 3 boat.
  int gameIndex = -1;
  void Reset() override { gameIndex = -1; }
};

class BusGameInfoBuffer : public Buffer {
 public:
  struct SomeonesInfo {
    int stopPointIndex = 0;
    engine::Color ticketColor;
    // The same index in the booth's customers and the ride's passengers.
    int customerIndex = 0;
    // The ticket colour's index, which is also the passenger's seat.
    int colorIndex = 0;
  };

  engine::Ref<MapInfo> mapInfo;
  std::vector<engine::Ref<VehicleStopPointInfo>> stopPointInfos;
  int mapInfoIndex = -1;
  std::vector<SomeonesInfo> someonesInfos;
  // One per destination key of the booth, in the keys' order; the keys stay
  // beside them for a clip that is gone by the time the ride plays it.
  std::vector<engine::Ref<engine::AudioClip>> destinationQuotes;
  std::vector<std::string> destinationKeys;

  void Reset() override;
};

// The booth's sales in the older record form: the ticket colours, the
// positions in the two voice-key lists and the vehicle. Neither scene of the
// trip fills or reads it today; it stays for content that still names it.
class TicketGameBuffer : public Buffer {
 public:
  std::vector<engine::Color> ticketColors;
  int destinationQuoteIndex = 0;
  int customerQuoteIndex = 0;
  int mapIndex = -1;
  std::vector<std::string> destinationKeys;
  std::vector<std::string> customerKeys;

  // The colours, the destination keys and both quote positions; the vehicle
  // and the customers' keys stay.
  void Reset() override;
  // Only the two quote positions, for the next round with the same lists.
  void ResetWithoutLists();
};

// The trip's start and its lookups over every scene record.
struct BusTrip {
  // Number of vehicles there are maps for.
  static constexpr int kVehicles = 4;

  // A new trip: the buffers of an earlier, unfinished trip go (so none of its
  // sales reach this ride), and one vehicle buffer with `gameIndex` is added
  // to the current scene's record. Gives the buffer.
  static std::shared_ptr<TicketBusIndexBuffer> Start(int gameIndex);
  // Removes every buffer of type T from every record.
  template <class T>
  static void RemoveAll();
};
