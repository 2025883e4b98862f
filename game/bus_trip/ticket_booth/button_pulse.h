#pragma once
// The stop buttons' pulse: one button of the map grows and shrinks at a
// time, in turn; a chosen button leaves the turn. The choice is this
// controller's event, raised by the stop buttons (VehicleStopPoint).
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"
#include "game/foundation/core/custom_editor.h"

class ButtonPulasation : public CustomEditorComponent {
 public:
  float _scaleSize = 0;
  float _scaleDuration = 1;
  engine::Vector3 defaultScale = engine::Vector3::one();

  void Pulsation();
  void Start() override;
  void OnDestroy() override;

 private:
  engine::TweenHandle tween_;
};

class ButtonAnimationController : public CustomEditorComponent {
 public:
  std::vector<engine::Ref<ButtonPulasation>> buttons;
  float activationInterval = 1;

  // A stop button was chosen (its pulse is the argument).
  static engine::Event<ButtonPulasation*>& buttonWasChosen();

  ButtonPulasation* ChosenButton() const { return _chosenButton.get(); }
  void ActivateNextObject();

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnButtonWasChosen(ButtonPulasation* chosen);
  engine::Ref<ButtonPulasation> _chosenButton;
  int currentIndex = 0;
};
