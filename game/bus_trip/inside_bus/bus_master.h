#pragma once
// The bus ride ("InsideBus"): the booth's customers queue at the door and the
// child seats each on the seat of its ticket's colour; the mascot drives,
// runners pass the window; at each stop the sign is brought in and the child
// taps the clouds of those who get off there. The bus empty, the hub.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "game/bus_trip/common/trip_buffers.h"
#include "game/bus_trip/inside_bus/bus_characters.h"
#include "game/bus_trip/inside_bus/bus_stops.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"

class BusMaster : public Singleton<BusMaster> {
 public:
  engine::Ref<Dummy> lumox;
  engine::Ref<SomeoneWithTicket> _racon;
  engine::Ref<DummyWithSign> dummyWithSign;
  std::vector<engine::Ref<engine::Transform>> positions;
  engine::Ref<engine::Transform> firstTarget;
  std::vector<engine::Ref<SomeoneWithTicket>> people;
  engine::Ref<Sit> lumoxsSit;
  std::vector<engine::Ref<Sit>> sits;
  float stopTime = 10;
  float noOneTime = 3;
  int peopleSortingOrderDifference = 30;
  std::vector<engine::Ref<BGDummy>> bgDummies;
  engine::Ref<engine::Transform> bgDummyInitial, bgDummyEnd;
  float bgDummyDelay = 0;
  float fingerDelay = 3;
  float fingerSpeed = 1;
  engine::Vector3 fingerScale = engine::Vector3::one();
  engine::Ref<engine::SpriteRenderer> _ticket;
  int correctPointEvery = 2;
  engine::Ref<engine::SpriteRenderer> wheelSprite;
  engine::Vector3 lumoxOffsetSitPosition;
  std::vector<std::string> _lumoxStartMovement;
  std::vector<std::string> _lumoxStopQuotes;
  std::vector<std::string> _lumoxPassengerOut;
  std::vector<std::string> _lumoxEnd;
  engine::Ref<engine::SpriteRenderer> mySprite;
  // Where a passenger's cloud stands from its seat: clouds are objects of
  // their own, so a passenger's facing never flips them.
  engine::Vector3 cloudOffset{-0.6f, 3.6f, 0};

  SomeoneWithTicket* CurrentSomeone() const { return currentSomeone.get(); }
  int NotSittingPeople() const { return notSittingPeople; }
  const std::vector<engine::Ref<SomeoneWithTicket>>& PeopleToRemove() const { return peopleToRemove; }
  int SignSpriteIndex() const { return stops_ ? stops_->SignIndex() : 0; }
  int MapInfoIndex() const { return mapInfoIndex_; }
  Vexo_Tutorials::FingerTutorial* Finger() const { return finger.get(); }
  bool EveryoneIsSitting() const;

  void CheckSit(Sit* sit);
  void TriggerPassenger(SomeoneWithTicket* passenger);

  void Start() override;

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override;

 private:
  bool TakeSales();
  engine::Routine LeaveWithoutRide();
  engine::Routine Opening();
  engine::Routine MoveQueueUp(int from);
  // Runs on the passenger: one place up the queue, a wave at the door.
  static engine::Routine StepUp(engine::Ref<SomeoneWithTicket> who, engine::Vector3 to, bool door);
  engine::Routine TakeSeat(engine::Ref<SomeoneWithTicket> p);
  engine::Routine Departure();
  engine::Routine BGMovement();
  engine::Routine StartRunners();
  engine::Routine SomeoneGetOut(engine::Ref<SomeoneWithTicket> p);
  engine::Routine TryToEnd();
  void StopRunners();
  bool SignOnItsWay() const;
  void CloudsFade(bool in);
  void StartFinger(engine::Vector3 at);
  void StopFinger();
  engine::Routine FingerRoutine(engine::Vector3 at);
  void HintOutgoing();
  engine::Routine Say(const std::string& key);

  std::shared_ptr<BusGameInfoBuffer> infoBuffer;
  std::vector<engine::Ref<engine::Sprite>> stopSprites;
  std::vector<engine::Ref<VehicleStopPointInfo>> stopInfos_;
  std::vector<engine::Ref<engine::AudioClip>> destinationQuotes_;
  std::vector<std::string> destinationKeys_;
  engine::Ref<MapInfo> mapInfo_;
  int mapInfoIndex_ = -1;
  engine::Ref<SomeoneWithTicket> currentSomeone;
  int notSittingPeople = -1;
  std::vector<engine::Ref<SomeoneWithTicket>> peopleToRemove;
  std::vector<engine::Ref<SomeoneWithTicket>> leaving_;
  std::optional<BusStops> stops_;
  engine::RoutineHandle bgDummiesCoroutine;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger;
  engine::RoutineHandle fingerCoroutine;
  bool ending_ = false;
};
