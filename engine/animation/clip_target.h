#pragma once
// Components the Animator drives by animation name (a skeleton, for one).
// Each animator update calls, for the components of its object that
// implement this: BeginAnimatorPose, then ApplyAnimatorClip for every active
// state whose clip names a skeleton animation (current and, during a
// transition, next, with blend weights), then EndAnimatorPose.
#include <string>

namespace engine {

class AnimatorClipTarget {
 public:
  virtual void BeginAnimatorPose() {}
  // `time` is seconds into the named animation (loops already wrapped when `loop`).
  virtual void ApplyAnimatorClip(const std::string& animation, float time, bool loop, float weight, int layer) = 0;
  virtual void EndAnimatorPose() {}

 protected:
  ~AnimatorClipTarget() = default;
};

}  // namespace engine
