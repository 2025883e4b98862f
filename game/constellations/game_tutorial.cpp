/*
 * Shows a tapping finger once _timeToShow seconds pass without a click on a child, and moves it on
 * every second. Update keeps the time and starts the routine; a click resets the time and hides
 * the finger. The finger is tied to this object's transform, so the routine moves the object
 * itself.
 */
#include "game/constellations/game_tutorial.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "game/constellations/slingshot_kids.h"
#include "game/foundation/finger_tutorial/finger_manager.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"

VEXO_REGISTER(AstronomerNew::GameTutorial, engine::Behaviour) {
  using G = AstronomerNew::GameTutorial;
  b.Field("_startPointTutorial", &G::_startPointTutorial)
      .Field("_fingerPoints", &G::_fingerPoints)
      .Field("_timeToShow", &G::_timeToShow);
}

namespace AstronomerNew {

void GameTutorial::Start() {
  FingerManager::Init();
  if (auto* start = _startPointTutorial.get()) transform()->set_position(start->position());
  // The finger taps where this object is; the routine moves it from spot to spot.
  auto tap = std::make_shared<Tap>(transform()->position(), false);
  tap->SetParent(transform());
  tap->loops = -1;
  finger_ =
      std::make_unique<Vexo_Tutorials::FingerTutorial>(std::vector<Vexo_Tutorials::FingerTutorial::PrimitivePtr>{tap});
}

void GameTutorial::OnEnable() {
  CharController::OnClick().Add(engine::Delegate<void()>(this, [this] { OnCharClicked(); }));
}

void GameTutorial::OnDisable() {
  CharController::OnClick().Remove(engine::Delegate<void()>(this, nullptr));
  HideFinger();
}

void GameTutorial::OnDestroy() {
  if (finger_) finger_->Stop();
  finger_.reset();
}

void GameTutorial::Update() {
  current_time_ += engine::Time::delta_time();
  if (current_time_ < _timeToShow) return;
  current_time_ = 0;
  // The time keeps counting while the finger shows, so this line is reached again; the handle
  // keeps a second routine from starting.
  if (!routine_ && finger_) routine_ = StartRoutine(FingerRoutine());
}

engine::Routine GameTutorial::FingerRoutine() {
  finger_->Play();
  for (size_t i = 0;; ++i) {
    if (!_fingerPoints.empty()) {
      // With three points, i = 4 gives the second one. An unset point leaves the finger where it
      // was for that second.
      if (auto* p = _fingerPoints[i % _fingerPoints.size()].get()) transform()->set_position(p->position());
    }
    co_yield engine::WaitSeconds{1};
  }
}

void GameTutorial::HideFinger() {
  if (finger_ && finger_->IsPlaying()) finger_->Hide();
  if (routine_) StopRoutine(routine_);
  // Update starts the finger only while this handle is empty, so without clearing it the finger
  // would not come back.
  routine_ = {};
}

void GameTutorial::OnCharClicked() {
  current_time_ = 0;
  HideFinger();
}

}  // namespace AstronomerNew
