#pragma once
// The hose scene's small pieces: the bar that shows how far the valve is
// turned, the spinning arrows that show which way, and the hose itself, a
// sprite shape whose start follows its nozzle.
#include <vector>

#include "engine/core/component.h"
#include "engine/effects/sprite_shape_controller.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "engine/skeleton/bone_follower.h"
#include "game/foundation/controls/followers.h"

class ProgressBar : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SpriteRenderer>> images;
  engine::Ref<engine::Transform> progressBar;

  // The fill's x scale, 0..1.
  float Value() const;
  void SetValue(float value);
  // Where `current` lies from `min` to `max` (either way round), held to 0..1.
  void SetValue(float min, float max, float current);
  void SetAlphaForAll(float alpha);
};

class Arrows : public engine::Behaviour {
 public:
  engine::Ref<Rotator> rotator;
  std::vector<engine::Ref<engine::SpriteRenderer>> arrows;

  Rotator* GetRotator() const { return rotator.get(); }
  float Alpha() const;
  // Stops any fade and fades every arrow from its alpha to `alpha`.
  void ChangeAlpha(float alpha, float time);
  // The same fade as a routine to wait on.
  engine::Routine ChangeAlphaRoutine(float alpha, float time);
  void SetAlpha(float alpha);
};

class HoseHead : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> actualHead;
  engine::Ref<engine::BoneFollower> boneFollower;

  engine::Transform* ActualHead() const { return actualHead.get(); }
  engine::SkeletonAnimation* SkeletonToFollow() const;
  void SetSkeletonToFollow(engine::SkeletonAnimation* skeleton);
};

class Hose : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteShapeController> controller;
  engine::Ref<engine::Transform> head;
  engine::Vector3 headOffset{1, 0, 0};

  void Awake() override;
  void LateUpdate() override;

 private:
  engine::Vector3 HeadLocal() const;
};
