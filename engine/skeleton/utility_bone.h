#pragma once
// An object that stands for one bone of a skeleton. In Follow mode the object
// is placed at the bone after the skeleton posed; in Override mode the bone is
// placed at the object, after eye constraints moved it and before the
// skeleton is drawn, so a constraint can drive the bone. Back in Follow mode
// the bone returns to its setup position unless an animation keys it.
#include <string>

#include "engine/core/component.h"
#include "engine/skeleton/skeleton_animation.h"

namespace engine {

class UtilityBone : public Behaviour {
 public:
  enum Mode : int { Follow = 0, Override = 1 };

  UtilityBone();
  ~UtilityBone() override;

  Ref<SkeletonAnimation> skeleton_animation;
  std::string bone_name;
  int mode = Follow;

  // The bone, or null.
  Bone* bone() const;
  // Follow mode: the object to the bone. Override mode: nothing.
  void FollowBone();
  // Override mode: the bone to the object, the skeleton's world pose refreshed.
  void OverrideBone();

  static const std::vector<UtilityBone*>& All();

 private:
  bool overrode_ = false;  // the bone still holds a position this object gave it
};

}  // namespace engine
