#pragma once
// Small components placed on characters: eyes that follow a target, a
// spread of playback speeds over a group of animated objects, the menu
// finger's data, and two background characters taking turns to talk.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/math.h"
#include "engine/skeleton/eye_constraint.h"
#include "game/foundation/characters/dummy.h"

class SceletonUtilityEyeConstraintExt : public engine::EyeConstraint {
 public:
  std::vector<engine::Vector3> startPoses;
  void Awake() override;
  void DoUpdate(float delta_time) override;
  void ReloadtEyesPosition();
};

class RandomAnimatorSpeed : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Animator>> animators;
  float minSpeed = 0.9f;
  float maxSpeed = 1.1f;
  void Start() override;
};

// Data only: no behaviour reads these.
class MyFinger : public engine::Behaviour {
 public:
  int finger = -1;  // the touch's pointer id
  engine::Vector3 rightWay, leftWay;
};

class BGTalking : public engine::Behaviour {
 public:
  engine::Ref<Dummy> first, second;
  float minTalkingTime = 0.5f, maxTalkingTime = 2;
  float minPauseTime = 0.2f, maxPauseTime = 1;
  void Awake() override;

 private:
  engine::Routine Talk();
};
