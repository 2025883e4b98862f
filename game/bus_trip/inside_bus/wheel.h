#pragma once
// A steering wheel drawn on a bone of a driver's skeleton: the picture is the
// vehicle's, the follower keeps it in the driver's hands.
#include "engine/render/sprite_renderer.h"
#include "engine/skeleton/bone_follower.h"

class Wheel : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> renderer;
  engine::Ref<engine::BoneFollower> boneFollower;

  engine::Sprite* Sprite() const;
  void SetSprite(engine::Sprite* sprite);
  engine::SkeletonAnimation* SkeletonToFollow() const;
  // Null stops following and leaves the wheel where it is.
  void SetSkeletonToFollow(engine::SkeletonAnimation* skeleton);
};
