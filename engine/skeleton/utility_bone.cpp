/*
 * Links an object's position to a skeleton bone in one of two directions. Follow mode moves the
 * object to the bone, and Override mode moves the bone to the object. SkeletonSystem runs the
 * follow step for all instances before the override step, and each step ignores instances in the
 * other mode.
 */
#include "engine/skeleton/utility_bone.h"

#include "engine/core/registry.h"
#include "engine/skeleton/instances.h"

namespace engine {

UtilityBone::UtilityBone() { Instances<UtilityBone>::Add(this); }
UtilityBone::~UtilityBone() { Instances<UtilityBone>::Remove(this); }
const std::vector<UtilityBone*>& UtilityBone::All() { return Instances<UtilityBone>::All(); }

// Looks the bone up by name on every call, so a changed name or skeleton takes effect at once.
// Null when any link is absent.
Bone* UtilityBone::bone() const {
  SkeletonAnimation* sa = skeleton_animation.get();
  Skeleton* sk = sa ? sa->skeleton() : nullptr;
  return sk && !bone_name.empty() ? sk->FindBone(bone_name) : nullptr;
}

void UtilityBone::FollowBone() {
  if (mode != Follow) return;
  SkeletonAnimation* sa = skeleton_animation.get();
  Bone* b = bone();
  if (!sa || !b) return;
  if (overrode_) {
    // Animations that do not key the bone would leave it where it was pushed.
    overrode_ = false;
    b->x = b->data().x;
    b->y = b->data().y;
    // The world position read below must already reflect the restored setup position.
    sa->skeleton()->UpdateWorldTransform();
  }
  Vector3 w = sa->transform()->TransformPoint({b->world_x, b->world_y, 0});
  // Bones have no depth, so the object keeps its own z.
  w.z = transform()->position().z;
  transform()->set_position(w);
}

void UtilityBone::OverrideBone() {
  if (mode != Override) return;
  SkeletonAnimation* sa = skeleton_animation.get();
  Bone* b = bone();
  if (!sa || !b) return;
  Vector3 p = sa->transform()->InverseTransformPoint(transform()->position());
  // A bone's x and y are relative to its parent; a root bone takes the skeleton-space point as it
  // is.
  Vector2 local = b->parent() ? b->parent()->WorldToLocal({p.x, p.y}) : Vector2{p.x, p.y};
  b->x = local.x;
  b->y = local.y;
  overrode_ = true;
  // Recomputed at once, so that child bones and the followers that run later see the pushed
  // position.
  sa->skeleton()->UpdateWorldTransform();
}

VEXO_REGISTER(UtilityBone, engine::Behaviour) {
  b.Field("skeleton_animation", &UtilityBone::skeleton_animation)
      .Field("bone_name", &UtilityBone::bone_name)
      .Field("mode", &UtilityBone::mode);
}

}  // namespace engine
