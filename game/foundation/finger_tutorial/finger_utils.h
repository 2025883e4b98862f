#pragma once
// The finger animations' lengths (measured once from the finger's skeleton)
// and small helpers of the finger tutorial.
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"

namespace Vexo_Tutorials {

class FingerUtils {
 public:
  static inline float SWIPE_ANIM_LEENGTH = 0;
  static inline float TAP_ANIM_LENGTH = 0;
  static inline float TAP_DOWN_ANIM_LENGTH = 0;
  static inline float TAP_UP_ANIM_LENGTH = 0;
  static inline float SHAKE_ANIM_LENGTH = 0;
  static inline float ZOOM_ANIM_LENGTH = 0;
  static inline float DOUBLE_TAP_ANIM_LENGTH = 0;
  static inline float TWIST_ANIM_LENGTH = 0;
  static inline float POINT_ANIM_LENGTH = 0;
  static inline float WIPE_ANIM_LENGTH = 0;
  // Seconds that stand for "for ever" (INFINITY is a macro of the C library).
  static constexpr float INFINITY_LENGTH = 1000;

  static void Init(const engine::SkeletonData* data);
  // 0 with an error line when the pool was never initialised.
  static float GetAnimLength(const engine::SkeletonData* data, const std::string& name);
  // clip1 on track 0 (looping only without clip2), then clip2 queued after it.
  // With `delay`, the same call runs after a random delay in [delay_from, delay_to] of unscaled time.
  static void SetSkeletonAnimation(engine::SkeletonAnimation* skeleton, const std::string& clip1,
                                   const std::string& clip2 = "", bool delay = false, float delay_from = 0,
                                   float delay_to = 0, bool loop = false);
  static std::shared_ptr<engine::TrackEntry> SetAnimationAtRandomFrame(engine::AnimationState* state, int track,
                                                                       const std::string& name, bool loop);
  // Kills without completing (completing would run the rest of a chain).
  static void KillAndClear(engine::TweenHandle& tween);

  template <class T>
  static std::vector<T> Copy(const std::vector<T>& list) {
    return list;
  }
  template <class T>
  static std::vector<T> CopyList(const std::vector<T>& list) {
    return list;
  }
  template <class T>
  static std::vector<T> CopyArray(const std::vector<T>& array) {
    return array;
  }
  // A shuffled copy; the argument is left as it is.
  template <class T>
  static std::vector<T> Shuffle(const std::vector<T>& list) {
    std::vector<T> copy = list;
    for (int k = static_cast<int>(copy.size()); k >= 1; --k) std::swap(copy[k - 1], copy[engine::Random::Range(0, k)]);
    return copy;
  }

  static void Reset();
};

}  // namespace Vexo_Tutorials
