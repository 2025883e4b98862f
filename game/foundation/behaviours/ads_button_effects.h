#pragma once
// Draws attention to a rewarded-video button: particles and a punch of its
// scale when it appears, then again every few seconds while it is enabled.
#include "engine/core/component.h"
#include "engine/effects/particle_system.h"
#include "engine/routines/routine.h"
#include "engine/tween/tween.h"

class ADSButtonEffects : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> particle;
  float waiter = 5;  // seconds of game time between two punches

  void OnEnable() override;
  // The repeating punch stops with the component, so enabling it again starts one loop only.
  void OnDisable() override;
  engine::Routine Action();

 private:
  void PlayParticle();
  engine::RoutineHandle action_;
  engine::TweenHandle punch_;
};
