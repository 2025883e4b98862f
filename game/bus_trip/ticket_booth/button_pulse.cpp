/*
 * Pulses the buttons of a map in turn. The controller's repeating call picks the next button and
 * Pulsation runs two tweens on it, up to _scaleSize and back. A chosen button reaches every
 * enabled controller through one static event, and the controller that lists it drops it from the
 * turn.
 */
#include "game/bus_trip/ticket_booth/button_pulse.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/transform.h"
#include "engine/tween/transform_tweens.h"

VEXO_REGISTER(ButtonPulasation, CustomEditorComponent) {
  b.Field("_scaleSize", &ButtonPulasation::_scaleSize).Field("_scaleDuration", &ButtonPulasation::_scaleDuration);
}
VEXO_REGISTER(ButtonAnimationController, CustomEditorComponent) {
  // The method is registered because InvokeRepeating in Start finds it by name.
  b.Field("buttons", &ButtonAnimationController::buttons)
      .Field("activationInterval", &ButtonAnimationController::activationInterval)
      .Method("ActivateNextObject", &ButtonAnimationController::ActivateNextObject);
}

void ButtonPulasation::Start() { defaultScale = transform()->local_scale(); }

void ButtonPulasation::OnDestroy() { tween_.Kill(); }

void ButtonPulasation::Pulsation() {
  // Ends a pulse still in progress, so two tweens never work on one scale. The way back leads to
  // defaultScale, not to the half-grown size.
  tween_.Kill();
  engine::Ref<ButtonPulasation> self(this);
  engine::Vector3 back = defaultScale;
  float duration = _scaleDuration;
  tween_ = engine::DOScale(transform(), engine::Vector3{_scaleSize, _scaleSize, _scaleSize}, duration)
               .OnComplete([self, back, duration] {
                 // The button may be gone by now, hence the reference. The second tween goes into
                 // tween_ too, so OnDestroy can end it.
                 if (auto* p = self.get()) p->tween_ = engine::DOScale(p->transform(), back, duration);
               });
}

engine::Event<ButtonPulasation*>& ButtonAnimationController::buttonWasChosen() {
  static engine::Event<ButtonPulasation*> e;
  return e;
}

void ButtonAnimationController::OnEnable() {
  buttonWasChosen().Add(
      engine::Delegate<void(ButtonPulasation*)>::Bind<&ButtonAnimationController::OnButtonWasChosen>(this));
}

void ButtonAnimationController::OnDisable() {
  buttonWasChosen().Remove(
      engine::Delegate<void(ButtonPulasation*)>::Bind<&ButtonAnimationController::OnButtonWasChosen>(this));
}

void ButtonAnimationController::Start() { InvokeRepeating("ActivateNextObject", 0, activationInterval); }

void ButtonAnimationController::OnButtonWasChosen(ButtonPulasation* chosen) {
  auto it = std::find_if(buttons.begin(), buttons.end(), [chosen](auto& b) { return b.get() == chosen; });
  if (it == buttons.end()) return;  // another map's stop
  buttons.erase(it);
  _chosenButton = engine::Ref<ButtonPulasation>(chosen);
}

void ButtonAnimationController::ActivateNextObject() {
  // Checked at each call, since a choice may have shortened the list.
  if (currentIndex >= static_cast<int>(buttons.size())) currentIndex = 0;
  if (buttons.empty()) return;
  if (auto* b = buttons[currentIndex].get()) b->Pulsation();
  ++currentIndex;
}
