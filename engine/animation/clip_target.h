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

  // True while the animation system poses the frame's animators: a target
  // that brings itself up to date later in the same frame anyway may leave
  // what it derives from the pose until then.
  static bool in_frame_pass() { return frame_pass_; }

 protected:
  ~AnimatorClipTarget() = default;

 private:
  friend class AnimatorFramePass;
  static inline bool frame_pass_ = false;
};

// Held by the animation system around its pass over the animators.
class AnimatorFramePass {
 public:
  AnimatorFramePass() : was_(AnimatorClipTarget::frame_pass_) { AnimatorClipTarget::frame_pass_ = true; }
  ~AnimatorFramePass() { AnimatorClipTarget::frame_pass_ = was_; }
  AnimatorFramePass(const AnimatorFramePass&) = delete;
  AnimatorFramePass& operator=(const AnimatorFramePass&) = delete;

 private:
  bool was_;
};

}  // namespace engine
