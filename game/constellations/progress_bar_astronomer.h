#pragma once
// Star catching's progress bar beside the score panel: its fill grows with
// every counted hit and a glowing marker rides its top.
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace AstronomerNew {

class ProgressBarAstronomer : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> _progress;  // the fill, grown upwards by its y scale from its foot
  engine::Ease _ease = engine::Ease::OutBack;
  float _duration = 1;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void FillProgreress(float value);

 private:
  engine::TweenHandle tween_;
};

class ParticleController : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> _particle;  // the glow on the bar's head, which is this object
  float _height = 4;
  float _duration = 1;
  engine::Ease _ease = engine::Ease::OutBack;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void ChangePosition(float value);

 private:
  engine::TweenHandle tween_;
};

}  // namespace AstronomerNew
