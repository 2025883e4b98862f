#pragma once
// Pins this object to a named bone of a skeleton: world position (z kept
// unless follow_z) and, when follow_rotation, the bone's world rotation.
// Placed by the skeleton system after the skeletons updated; DoUpdate()
// places it at once.
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine {

class BoneFollower : public Behaviour {
 public:
  BoneFollower();
  ~BoneFollower() override;

  Ref<SkeletonAnimation> skeleton_animation;
  std::string bone_name;
  bool follow_position = true;
  bool follow_rotation = true;
  bool follow_z = false;

  // False (and a warning) when the followed skeleton has no such bone; the name is kept.
  bool SetBone(std::string_view name);
  // Follows another skeleton; null stops following and leaves the object where it is.
  void SetSkeleton(SkeletonAnimation* skeleton);
  void Clear() { SetSkeleton(nullptr); }
  // The followed bone, or null.
  Bone* bone() const;
  bool valid() const { return bone() != nullptr; }

  void DoUpdate();

  static const std::vector<BoneFollower*>& All();
};

}  // namespace engine
