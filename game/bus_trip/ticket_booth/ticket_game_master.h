#pragma once
// The ticket booth: customers step up one by one; the child taps each one's
// stop on the vehicle's route map, the ticket takes a colour no earlier sale
// took, and the child pays with the coin the mascot thinks of. When everyone
// has a ticket, the ride ("InsideBus") follows with the sales.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween.h"
#include "game/bus_trip/common/trip_buffers.h"
#include "game/bus_trip/ticket_booth/route_map.h"
#include "game/bus_trip/ticket_booth/ticket_colors.h"
#include "game/foundation/characters/thought_cloud.h"
#include "game/foundation/coins/coins.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"

class TicketGameMaster : public Singleton<TicketGameMaster> {
 public:
  std::vector<engine::Ref<Map>> maps;
  std::vector<engine::Ref<MapInfo>> mapInfos;
  engine::Ref<engine::Transform> mapFinalPosition;
  engine::Ref<Dummy> lumox;
  engine::Ref<ThoughtCloud> lumoxsCloud;
  engine::Ref<engine::SceneObject> vehicleStopCloudChild;
  std::vector<engine::Ref<Someone>> people;
  engine::Ref<engine::Transform> someonesInitial, someonesTarget, someonesExit;
  engine::Ref<engine::SpriteRenderer> ticket;
  engine::Ref<engine::Transform> initialTicketPosition;
  std::vector<engine::Color> ticketsColors;
  engine::Ref<CoinsParent> coinsParent;
  engine::Vector3 fingerScale = engine::Vector3::one();
  float fingerDuration = 1;
  float fingerSpeed = 1;
  float fingerDelay = 3;
  float fingerSingleTapSpeed = 1;
  float fingerSingleTapDelay = 5;
  engine::Ref<engine::Camera> camera;
  std::vector<std::string> _lumoxQuotes;
  std::vector<std::string> _lumoxDestinationQuotes;
  std::vector<std::string> _customerThankYouQuotes;

  Someone* CurrentCustomer() const;
  Map* CurrentMap() const;
  MapInfo* CurrentMapInfo() const;
  engine::Sprite* NeededCoin() const;
  engine::Camera* Camera() const { return camera ? camera.get() : engine::Camera::main(); }
  engine::Vector3 MapFinalPosition() const;
  int MapIndex() const { return mapIndex; }
  int CustomerIndex() const { return customerIndex; }
  bool AllowGuessing() const { return allowGuessing; }
  // Customers served this visit: no more than there are colours and stops.
  int CustomerCount() const { return customerCount_; }
  BusGameInfoBuffer* Sales() const { return sales_.get(); }
  Vexo_Tutorials::FingerTutorial* Finger() const { return finger.get(); }
  bool Finishing() const { return finishing_; }

  // A stop button's request; true when the stop was taken for this customer.
  bool SetDestination(int stopIndex);
  void FinishCoinPhase(engine::SpriteRenderer* paid);
  void ResumeFinger();
  void StopFinger();

  void Start() override;

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override;

 private:
  void TakeVehicle();
  void DrawCustomer();
  engine::Routine LumoxPhase();
  engine::Routine FirstPhase();
  engine::Routine AfterMapPhase(int stopIndex);
  engine::Routine AfterCoinPhase(engine::Ref<engine::SpriteRenderer> paid);
  void StartStopHint();
  void StartPaymentHint(engine::Vector3 from, engine::Vector3 to);
  engine::Routine FingerLoop(float delay);

  bool allowGuessing = true;
  int customerIndex = -1;
  std::vector<int> didntPlay;
  std::optional<TicketColors> extractingColors;
  int mapIndex = 0;
  int customerCount_ = 0;
  bool finishing_ = false;
  engine::Ref<Coin> neededCoin_;
  std::shared_ptr<BusGameInfoBuffer> sales_;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger;
  engine::RoutineHandle fingerCoroutine;
  engine::TweenHandle fingerDelayedCall;
};
