/*
 * Passes reads and writes through to the wheel's sprite renderer and bone follower; while either
 * reference is unset, its getter returns null and its setter does nothing.
 */
#include "game/bus_trip/inside_bus/wheel.h"

#include "engine/core/registry.h"

VEXO_REGISTER(Wheel, engine::Behaviour) {
  b.Field("renderer", &Wheel::renderer).Field("boneFollower", &Wheel::boneFollower);
}

engine::Sprite* Wheel::Sprite() const {
  auto* r = renderer.get();
  return r ? r->sprite.get() : nullptr;
}

void Wheel::SetSprite(engine::Sprite* sprite) {
  if (auto* r = renderer.get()) r->sprite = engine::Ref<engine::Sprite>(sprite);
}

engine::SkeletonAnimation* Wheel::SkeletonToFollow() const {
  auto* f = boneFollower.get();
  return f ? f->skeleton_animation.get() : nullptr;
}

void Wheel::SetSkeletonToFollow(engine::SkeletonAnimation* skeleton) {
  if (auto* f = boneFollower.get()) f->SetSkeleton(skeleton);
}
