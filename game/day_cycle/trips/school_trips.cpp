/*
 * Plays the arrival at school and the trip home, each begun by its Start and closed by one posted
 * event. The arrival is two tweened runs, the end of the second posting GO_TO_CLOCK; the trip home
 * is a routine that sends the children to the cars, drives the cars off and posts GO_TO_MAIN_MENU.
 * Both hand their nextLevel to C_GameController before the movement starts. LoadNextLevel is also
 * registered by name, so a flag in each controller lets it take effect once.
 */
#include "game/day_cycle/trips/school_trips.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"
#include "framework/audio/audio_controller.h"
#include "game/day_cycle/common/my_clock_master.h"
#include "game/foundation/controller/game_controller.h"
#include "game/foundation/events/event_manager.h"
#include "services/ads/ads_manager.h"

VEXO_REGISTER(InScoolStartController, engine::Behaviour) {
  b.Field("nextLevel", &InScoolStartController::nextLevel)
      .Field("raccoonAnimator", &InScoolStartController::raccoonAnimator)
      .Field("pumaAnimator", &InScoolStartController::pumaAnimator)
      .Field("posRaccoon", &InScoolStartController::posRaccoon)
      .Field("posPuma", &InScoolStartController::posPuma)
      .Method("SetNextLevel", &InScoolStartController::SetNextLevel)
      .Method("MemberCurrentLevel", &InScoolStartController::MemberCurrentLevel)
      .Method("MoveRaccon", &InScoolStartController::MoveRaccon)
      .Method("MovePuma", &InScoolStartController::MovePuma)
      .Method("LoadNextLevel", &InScoolStartController::LoadNextLevel);
}
VEXO_REGISTER(GoHomeController, engine::Behaviour) {
  b.Field("nextLevel", &GoHomeController::nextLevel)
      .Field("cars", &GoHomeController::cars)
      .Field("leftPosParking", &GoHomeController::leftPosParking)
      .Field("rightPosParking", &GoHomeController::rightPosParking)
      .Method("SetNextLevel", &GoHomeController::SetNextLevel)
      .Method("MemberCurrentLevel", &GoHomeController::MemberCurrentLevel)
      .Method("GoChildren", &GoHomeController::GoChildren)
      .Method("LoadNextLevel", &GoHomeController::LoadNextLevel);
}

namespace {

// Without an event manager the event is dropped silently.
void Post(PersonEventType e, engine::Component* sender) {
  if (auto* bus = EvenetManager::Instance()) bus->PostNotification(e, sender);
}

// Runs to `to` over `seconds` (after `delay`), running while it moves.
void RunTo(engine::Animator* runner, engine::SceneObject* to, float delay, float seconds,
           std::function<void()> arrived) {
  if (!runner || !to) return;
  runner->SetBool("Run", true);
  // The callback holds a Ref and tests it, since the runner may be gone when the tween completes;
  // `arrived` is called even then.
  engine::Ref<engine::Animator> ref(runner);
  engine::DOMove(runner->transform(), to->transform()->position(), seconds)
      .SetEase(engine::Ease::Linear)
      .SetDelay(delay)
      .OnComplete([ref, arrived = std::move(arrived)] {
        if (auto* a = ref.get()) a->SetBool("Run", false);
        // An empty function is allowed: the raccoon's run passes {} because nothing waits for it.
        if (arrived) arrived();
      });
}

}  // namespace

void InScoolStartController::SetNextLevel() {
  if (auto* gc = C_GameController::Instance()) gc->nextLevel = nextLevel;
}

void InScoolStartController::MemberCurrentLevel() {
  if (auto* gc = C_GameController::Instance()) gc->indexLastGame = 0;
}

void InScoolStartController::Start() {
  Vexo::AudioController::PlaySound("14", Vexo::StreamGroup::FX, 1, false);
  SetNextLevel();
  MoveRaccon();
  MovePuma();
  // The game counter rises as the arrival starts, not when it ends.
  MyClockMaster::IncreaseGameCounter();
}

void InScoolStartController::MoveRaccon() { RunTo(raccoonAnimator.get(), posRaccoon.get(), 0, kRaccoonSeconds, {}); }

// The puma's run times the scene: its delay of 2 seconds equals the raccoon's run, so it sets off
// as the raccoon arrives, and 2 + 3 = 5 seconds after Start its arrival calls LoadNextLevel.
void InScoolStartController::MovePuma() {
  engine::Ref<InScoolStartController> self(this);
  RunTo(pumaAnimator.get(), posPuma.get(), kPumaDelay, kPumaSeconds, [self] {
    if (auto* me = self.get()) me->LoadNextLevel();
  });
}

void InScoolStartController::LoadNextLevel() {
  if (posted_) return;
  posted_ = true;
  Post(PersonEventType::GO_TO_CLOCK, this);
}

void GoHomeController::SetNextLevel() {
  if (auto* gc = C_GameController::Instance()) gc->nextLevel = nextLevel;
}

void GoHomeController::MemberCurrentLevel() {
  if (auto* gc = C_GameController::Instance()) gc->indexLastGame = 4;
}

void GoHomeController::MixList(std::vector<engine::Ref<CarController>>& list) {
  engine::RandomGenerator rng = engine::Random::Make();
  CarPark::MixList(list, rng);
}

ParkingPlaseController* GoHomeController::GetFreeParkingPlase(bool moveToLeft) {
  return CarPark::GetFreeParkingPlase(leftPosParking, rightPosParking, moveToLeft);
}

void GoHomeController::Start() {
  SetNextLevel();
  GoChildren();
}

void GoHomeController::GoChildren() { StartRoutine(Children()); }

engine::Routine GoHomeController::Children() {
  // A copy is shuffled, so the order in `cars` stays as it was set.
  std::vector<engine::Ref<CarController>> order = cars;
  MixList(order);
  for (auto& car : order) {
    if (!car) continue;
    engine::Vector3 c = car->transform()->position();
    // The child starts 6 units to one side of the car and ends just above its middle. For a
    // moveToLeft car at (2, 1) the points are (8, 0.8), (2.2, 1.2) and (2.03, 1.5).
    if (car->moveToLeft)
      path = {{c.x + 6, c.y - 0.2f, 0}, {c.x + 0.2f, c.y + 0.2f, 0}, {c.x + 0.03f, c.y + 0.5f, 0}};
    else
      path = {{c.x - 6, c.y - 0.2f, 0}, {c.x - 0.2f, c.y - 0.2f, 0}, {c.x - 0.03f, c.y + 0.5f, 0}};
    // The path is passed by value, so the member can be overwritten for the next car.
    car->MoveChildAtCar(path);
    co_yield engine::WaitSeconds{waiter2};
  }
  // Counted from the last child's start, not from each child's own.
  co_yield engine::WaitSeconds{5};
  co_yield CarsAway();
  co_yield engine::WaitSeconds{1};
  LoadNextLevel();
}

engine::Routine GoHomeController::CarsAway() {
  Vexo::ADS::AdsManager::ShowSmallBanner(Vexo::ADS::BannerPosition::BottomCenter);
  std::vector<engine::Ref<CarController>> order = cars;
  // Shuffled anew, so the cars need not leave in the order the children set off.
  MixList(order);
  for (auto& car : order) {
    if (car) car->MoveOutParking();
    // An empty entry still costs its pause here, unlike in Children, which skips it without
    // waiting.
    co_yield engine::WaitSeconds{waiter};
  }
}

void GoHomeController::LoadNextLevel() {
  // The counters rise once per trip, however the trip is ended.
  if (done_) return;
  done_ = true;
  // Both counters rise before the post, so whatever answers the event reads the new values.
  MyClockMaster::IncreaseGameCounter();
  MyClockMaster::IncreaseDayCounter();
  Post(PersonEventType::GO_TO_MAIN_MENU, this);
}
