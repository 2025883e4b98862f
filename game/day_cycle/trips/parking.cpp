/*
 * Plays the arrival at school. GoCar starts Sequence, which sends the cars in one by one in random
 * order, waits until they all stand in their places, then walks the children to the door in a
 * second random order. Beside that, a delayed call raises the camera, and the scene ends through
 * NextLevel when both the rise and its sound are over. The cars do their own tweening and switch
 * animator flags at the start and end of each path. Tween callbacks hold a Ref and test it, since
 * their target may be gone by then.
 */
#include "game/day_cycle/trips/parking.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/tween/transform_tweens.h"
#include "framework/audio/audio_controller.h"
#include "game/foundation/audio/c_audio.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/events/event_manager.h"
#include "services/ads/ads_manager.h"

using Vexo::AudioController;
using Vexo::StreamGroup;

VEXO_REGISTER(ParkingPlaseController, engine::Behaviour) {
  b.Field("parked", &ParkingPlaseController::parked).Field("orderInParking", &ParkingPlaseController::orderInParking);
}
VEXO_REGISTER(CarController, engine::Behaviour) {
  b.Field("posToMoveCar", &CarController::posToMoveCar)
      .Field("childAnimator", &CarController::childAnimator)
      .Field("moveToLeft", &CarController::moveToLeft)
      .Method("Move", &CarController::Move)
      .Method("Stop", &CarController::Stop)
      .Method("OpenDoor", &CarController::OpenDoor)
      .Method("CloseDoor", &CarController::CloseDoor)
      .Method("MoveChild", &CarController::MoveChild)
      .Method("StopChild", &CarController::StopChild)
      .Method("JoyChild", &CarController::JoyChild)
      .Method("ChangeOrder", &CarController::ChangeOrder)
      .Method("MoveOnParking", &CarController::MoveOnParking)
      .Method("MoveOutParking", &CarController::MoveOutParking);
}
VEXO_REGISTER(ParkingSceneController, engine::Behaviour) {
  b.Field("camera", &ParkingSceneController::camera)
      .Field("cars", &ParkingSceneController::cars)
      .Field("posInHouse", &ParkingSceneController::posInHouse)
      .Field("leftPosParking", &ParkingSceneController::leftPosParking)
      .Field("rightPosParking", &ParkingSceneController::rightPosParking)
      .Method("GoCar", &ParkingSceneController::GoCar)
      .Method("MoveCameraUp", &ParkingSceneController::MoveCameraUp)
      .Method("NextLevel", &ParkingSceneController::NextLevel)
      .Method("MemberCurrentLevel", &ParkingSceneController::MemberCurrentLevel);
}

// Either component may be absent; the methods that use these references test them first.
void CarController::Awake() {
  meshRenderer = engine::Ref<engine::Renderer>(GetComponent<engine::Renderer>());
  animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
}

void CarController::SetCar(const char* parameter, bool value) {
  if (auto* a = animator.get()) a->SetBool(parameter, value);
}

void CarController::SetChild(const char* parameter, bool value) {
  if (auto* a = childAnimator.get()) a->SetBool(parameter, value);
}

void CarController::Move() {
  AudioController::PlaySound("15", StreamGroup::FX, 1, false);
  SetCar("Run", true);
}

void CarController::Stop() { SetCar("Run", false); }

// A car with no place counts as arrived, so it cannot hold up the wait in Sequence. The small
// tolerance allows for a tweened position that is not exactly equal to its target.
bool CarController::AtPlace() const {
  engine::SceneObject* place = posToMoveCar.get();
  return !place || (transform()->position() - place->transform()->position()).magnitude() < 0.01f;
}

void CarController::OpenDoor() { SetCar("Open", true); }
void CarController::CloseDoor() { SetCar("Open", false); }
void CarController::MoveChild() { SetChild("Run", true); }
void CarController::StopChild() { SetChild("Run", false); }

void CarController::JoyChild() {
  SetChild("Run", false);
  SetChild("Joy", true);
}

// Adds to the sorting orders instead of setting them, so repeated calls add up. The car and its
// direct children move by the same amount and keep their layering: orders 2 and 3 raised by 10
// become 12 and 13. Deeper descendants are not touched.
void CarController::ChangeOrder(int upValue) {
  if (auto* r = meshRenderer.get()) r->sorting_order += upValue;
  engine::Transform* t = transform();
  for (int i = 0; i < t->child_count(); ++i)
    if (auto* r = t->GetChild(i)->scene_object()->GetComponent<engine::Renderer>()) r->sorting_order += upValue;
}

engine::Renderer* CarController::ChildRenderer() const {
  engine::Animator* a = childAnimator.get();
  return a ? a->GetComponent<engine::Renderer>() : nullptr;
}

void CarController::ShiftChildOrder(int by) {
  if (auto* r = ChildRenderer()) r->sorting_order += by;
}

// Needs posToMoveCar set beforehand and does nothing without it. The curve first passes a point
// three units to the side of the place and one below: for a place at (4, 2) with moveToLeft set,
// the car goes through (1, 1) and ends at (4, 2). The tilt takes as long as the drive, and the run
// animation stops when the path completes.
void CarController::MoveOnParking() {
  engine::SceneObject* place = posToMoveCar.get();
  if (!place) return;
  Move();
  offsetX = moveToLeft ? -3 : 3;
  offsetY = -1;
  if (auto* p = place->GetComponent<ParkingPlaseController>()) ChangeOrder(p->orderInParking);
  engine::Vector3 P = place->transform()->position();
  engine::Vector3 e = transform()->euler_angles();
  engine::DORotate(transform(), {e.x, e.y, 10}, kDriveInSeconds);
  engine::Ref<CarController> self(this);
  engine::DOPath(transform(), {{P.x + offsetX, P.y + offsetY, 0}, P}, kDriveInSeconds, engine::PathType::CatmullRom)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (auto* me = self.get()) me->Stop();
      });
}

// Uses the same offsets as MoveOnParking but subtracts them, so the bend lies on the opposite side
// and above the target: for an exit at (4, 2) with moveToLeft set, the car passes (7, 3) first.
// Here posToMoveCar must already point at the exit, not at the parking place.
void CarController::MoveOutParking() {
  engine::SceneObject* exit = posToMoveCar.get();
  if (!exit) return;
  Move();
  offsetY = -1;
  offsetX = moveToLeft ? -3 : 3;
  engine::Vector3 P = exit->transform()->position();
  engine::Vector3 e = transform()->euler_angles();
  engine::DORotate(transform(), {e.x, e.y, -20}, 3);
  engine::Ref<CarController> self(this);
  engine::DOPath(transform(), {{P.x - offsetX, P.y - offsetY, 0}, P}, kDriveOutSeconds, engine::PathType::CatmullRom)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (auto* me = self.get()) me->Stop();
      });
}

void CarController::MoveChildAtScool(std::vector<engine::Vector3> p) {
  engine::Animator* child = childAnimator.get();
  if (!child) return;
  // The copy has to be taken before p is moved into the tween below.
  path = p;
  child->transform()->set_local_euler_angles({0, 0, 0});
  // The child is raised in two steps, by 2 on leaving the car and by 5 more at waypoint index 1,
  // so an order of 10 becomes 12 and then 17.
  ShiftChildOrder(2);
  OpenDoor();
  MoveChild();
  engine::Ref<CarController> self(this);
  engine::DOPath(child->transform(), std::move(p), kChildWalkSeconds, engine::PathType::CatmullRom)
      .SetEase(engine::Ease::Linear)
      .OnWaypointChange([self](int index) {
        if (auto* me = self.get(); me && index == 1) me->ShiftChildOrder(5);
      })
      .OnComplete([self] {
        if (auto* me = self.get()) me->JoyChild();
      });
}

// The way back to the car. The child's order goes up by 2 at the start and down by 5 at waypoint
// index 2, so 10 becomes 12 and then 7, and its tilt is cleared at that same point. The door is
// closed only once the child has stopped; opening it is not done here.
void CarController::MoveChildAtCar(std::vector<engine::Vector3> p) {
  engine::Animator* child = childAnimator.get();
  if (!child) return;
  path = p;
  child->transform()->set_local_euler_angles({0, 0, 10});
  ShiftChildOrder(2);
  MoveChild();
  engine::Ref<CarController> self(this);
  engine::DOPath(child->transform(), std::move(p), kChildWalkSeconds, engine::PathType::CatmullRom)
      .SetEase(engine::Ease::Linear)
      .OnWaypointChange([self](int index) {
        CarController* me = self.get();
        if (!me || index != 2) return;
        if (auto* a = me->childAnimator.get()) a->transform()->set_local_euler_angles({0, 0, 0});
        me->ShiftChildOrder(-5);
      })
      .OnComplete([self] {
        if (auto* me = self.get()) {
          me->StopChild();
          me->CloseDoor();
        }
      });
}

// Takes the first free place in list order on the car's side and marks it as parked at once, so
// the next call cannot hand out the same one. Empty entries are skipped, and a null result means
// that side has no free place.
ParkingPlaseController* CarPark::GetFreeParkingPlase(const std::vector<engine::Ref<ParkingPlaseController>>& left,
                                                     const std::vector<engine::Ref<ParkingPlaseController>>& right,
                                                     bool moveToLeft) {
  for (auto& place : moveToLeft ? left : right)
    if (place && !place->parked) {
      place->parked = true;
      return place.get();
    }
  return nullptr;
}

void ParkingSceneController::MixList(std::vector<engine::Ref<CarController>>& list) {
  engine::RandomGenerator rng = engine::Random::Make();
  CarPark::MixList(list, rng);
}

ParkingPlaseController* ParkingSceneController::GetFreeParkingPlase(bool moveToLeft) {
  return CarPark::GetFreeParkingPlase(leftPosParking, rightPosParking, moveToLeft);
}

engine::AudioSource* ParkingSceneController::VoiceSource() {
  C_Audio* voice = C_Audio::Instance();
  return voice ? voice->ma_Audio.get() : nullptr;
}

void ParkingSceneController::GoCar() { StartRoutine(Sequence()); }

engine::Routine ParkingSceneController::Sequence() {
  // A copy is shuffled, so the scene's own list keeps its order.
  std::vector<engine::Ref<CarController>> order = cars;
  MixList(order);
  for (auto& car : order) {
    if (car) car->MoveOnParking();
    co_yield engine::WaitSeconds{waiter};
  }
  Vexo::ADS::AdsManager::HideSmallBanner();
  order = cars;
  MixList(order);
  engine::Ref<ParkingSceneController> self(this);
  // The three seconds run from here, not from the moment the cars are in place, so the camera may
  // start to rise while children are still walking.
  soundTween = engine::Tweens::DelayedCall(3, [self] {
    if (auto* me = self.get()) me->MoveCameraUp();
  });
  // The children get out once every car stands in its place: the last car
  // may still be rolling in when its turn above has passed.
  co_yield engine::WaitUntil{[this] {
    for (auto& car : cars)
      if (car && !car->AtPlace()) return false;
    return true;
  }};
  engine::Vector3 door = posInHouse ? posInHouse->transform()->position() : engine::Vector3{};
  for (auto& car : order) {
    if (!car) continue;
    engine::Vector3 c = car->transform()->position();
    float side = car->moveToLeft ? 1.0f : -1.0f;
    // Each child stops on its car's side of the door, wherever the places
    // stand (they move in on narrow screens).
    float x = door.x - kBesideDoor * side;
    // The child steps out to the car's side, walks level to its spot beside the door, then goes
    // straight up to it. For a car at (5, 1) with moveToLeft set and a door at (0, 3), the points
    // are (4.5, 0.8), (-kBesideDoor, 0.8) and (-kBesideDoor, 3).
    path = {{c.x - 0.5f * side, c.y - 0.2f, 0}, {x, c.y - 0.2f, 0}, {x, door.y, 0}};
    car->MoveChildAtScool(path);
    co_yield engine::WaitSeconds{waiter2};
  }
}

void ParkingSceneController::MoveCameraUp() {
  // The delayed call has fired by now, so its handle is dropped and OnDestroy has no old tween to
  // kill.
  soundTween = {};
  engine::Ref<ParkingSceneController> self(this);
  AudioController::PlaySound("17", StreamGroup::FX, 1, false).OnComplete([self] {
    if (auto* me = self.get()) me->soundEnded_ = true;
  });
  auto* gc = C_GameController::Instance();
  if (gc && gc->soundsOn)
    if (auto* voice = VoiceSource()) voice->volume = 0.3f;
  // The zoom and the rise are separate tweens that start together; the rise is kept in cameraMove_
  // because LeaveAfterCamera watches it, and so must be stored before that routine starts.
  engine::SceneObject* cam_object = camera.get();
  if (!cam_object) return;
  if (auto* cam = cam_object->GetComponent<engine::Camera>()) {
    engine::Ref<engine::Camera> ref(cam);
    engine::Tweens::ToFor<float>(
        cam, [ref] { return ref ? ref->orthographic_size : 0.0f; },
        [ref](float v) {
          if (auto* c = ref.get()) c->orthographic_size = v;
        },
        kCameraSize, 1.5f);
  }
  engine::Ref<engine::SceneObject> cam_ref(cam_object);
  cameraMove_ = engine::DOMoveY(cam_object->transform(), kCameraHeight, 1.5f).SetDelay(0.1f).SetUpdate(true);
  StartRoutine(LeaveAfterCamera());
}

// The school arrival follows the rise's sound; the rise itself is seen to
// its end even when the sound is shorter (or missing).
engine::Routine ParkingSceneController::LeaveAfterCamera() {
  // The later of the two decides: a one-second sound still waits out the rise of about 1.6 seconds
  // with its delay, while a four-second sound holds the scene for four.
  co_yield engine::WaitUntil{[this] { return soundEnded_ && !cameraMove_.IsActive(); }};
  NextLevel();
}

void ParkingSceneController::NextLevel() {
  if (posted_) return;
  // Set before posting, so a handler that calls back into NextLevel cannot send the event twice.
  posted_ = true;
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(PersonEventType::GO_IN_SCHOOL_START, this);
}

void ParkingSceneController::MemberCurrentLevel() {
  if (auto* gc = C_GameController::Instance()) gc->indexLastGame = 0;
}

// Puts back the voice volume that MoveCameraUp may have lowered, and cancels the camera call if
// the scene closes before its delay is over.
void ParkingSceneController::OnDestroy() {
  if (auto* voice = VoiceSource()) voice->volume = 1;
  soundTween.Kill();
}
