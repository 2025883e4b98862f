/*
 * Builds an endlessly repeated tap and plays it after a delay timed by a routine on the owner.
 * Start drops the previous hint, creates the new one and starts the wait; Stop undoes all of it.
 */
#include "game/foundation/finger_tutorial/tap_hint.h"

#include "game/foundation/finger_tutorial/tap_gestures.h"

std::unique_ptr<Vexo_Tutorials::FingerTutorial> MakeTapHint(engine::Vector3 position, float speed,
                                                            engine::Vector3 scale) {
  auto tap = std::make_shared<Tap>(position);
  tap->SetLoops(-1);
  auto hint = std::make_unique<Vexo_Tutorials::FingerTutorial>(tap);
  if (Vexo_Tutorials::Finger* f = hint->GetFinger()) f->SetLook(scale, speed);
  return hint;
}

void TapHint::Start(engine::Component* owner, engine::Vector3 position, float delay) {
  // Runs before the null check, so a null owner still clears the old hint.
  Stop();
  if (!owner) return;
  owner_ = engine::Ref<engine::Component>(owner);
  // Set before the routine starts, because PlayAfter reads it.
  finger_ = MakeTapHint(position, speed, scale);
  wait_ = owner->StartRoutine(PlayAfter(delay));
}

engine::Routine TapHint::PlayAfter(float delay) {
  co_yield engine::WaitSeconds{delay};
  if (finger_) finger_->Play();
}

void TapHint::Stop() {
  if (engine::Component* o = owner_.get(); o && wait_) o->StopRoutine(wait_);
  // Emptied handles make a second Stop, such as the destructor's, harmless.
  wait_ = {};
  owner_ = {};
  if (finger_) finger_->Stop();
  finger_.reset();
}
