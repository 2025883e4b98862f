/*
 * Copies a bone's pose onto the transform of the object that carries the follower. Each instance
 * lists itself in Instances on construction and leaves on destruction, so a pass over All() can
 * reach it. DoUpdate() resolves the bone by name, takes its skeleton-space position and angle
 * through the skeleton's transform into world space, and writes them to its own transform; the
 * bone's world values must be current by then.
 */
#include "engine/skeleton/bone_follower.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/skeleton/instances.h"

namespace engine {

BoneFollower::BoneFollower() { Instances<BoneFollower>::Add(this); }
BoneFollower::~BoneFollower() { Instances<BoneFollower>::Remove(this); }
const std::vector<BoneFollower*>& BoneFollower::All() { return Instances<BoneFollower>::All(); }

Bone* BoneFollower::bone() const {
  SkeletonAnimation* sa = skeleton_animation.get();
  Skeleton* sk = sa ? sa->skeleton() : nullptr;
  return sk && !bone_name.empty() ? sk->FindBone(bone_name) : nullptr;
}

bool BoneFollower::SetBone(std::string_view name) {
  bone_name = std::string(name);
  SkeletonAnimation* sa = skeleton_animation.get();
  Skeleton* sk = sa ? sa->skeleton() : nullptr;
  // Without a skeleton there is nothing to check the name against, so the result is false with no
  // warning.
  if (sk && !sk->FindBone(name)) {
    Log::Warning("BoneFollower on '" + scene_object()->name() + "': no bone named '" + bone_name + "'");
    return false;
  }
  return sk != nullptr;
}

void BoneFollower::SetSkeleton(SkeletonAnimation* s) { skeleton_animation = s; }

void BoneFollower::DoUpdate() {
  SkeletonAnimation* sa = skeleton_animation.get();
  Bone* b = bone();
  if (!sa || !b) return;
  Transform* skel = sa->transform();
  Transform* self = transform();
  if (follow_position) {
    Vector3 w = skel->TransformPoint({b->world_x, b->world_y, 0});
    if (!follow_z) w.z = self->position().z;
    self->set_position(w);
  }
  // The two turns add up about z: a skeleton at 30 degrees with a bone at 45 gives 75.
  if (follow_rotation) self->set_rotation(skel->rotation() * Quaternion::Euler(0, 0, b->world_rotation()));
}

VEXO_REGISTER(BoneFollower, engine::Behaviour) {
  b.Field("skeleton_animation", &BoneFollower::skeleton_animation)
      .Field("bone_name", &BoneFollower::bone_name)
      .Field("follow_position", &BoneFollower::follow_position)
      .Field("follow_rotation", &BoneFollower::follow_rotation)
      .Field("follow_z", &BoneFollower::follow_z);
}

}  // namespace engine
