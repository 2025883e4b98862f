#pragma once
// Helpers over the skeleton runtime: start an animation at a random or given
// point, and read animation durations and event times by name.
#include <memory>
#include <string_view>

#include "engine/skeleton/animation_state.h"
#include "engine/skeleton/skeleton.h"

namespace Olvaster {

class Utils {
 public:
  static std::shared_ptr<engine::TrackEntry> SetAnimationAtRandomFrame(engine::AnimationState* state, int track_index,
                                                                       std::string_view animation_name, bool loop);
  // `duration` is a percentage of the animation's length, clamped to 0..100.
  static std::shared_ptr<engine::TrackEntry> SetAnimationWithDuration(engine::AnimationState* state, int track_index,
                                                                      std::string_view animation_name, bool loop,
                                                                      float duration);
  // 0 with an error line when the skeleton has no such animation.
  static float GetAnimationDuration(const engine::Skeleton* skeleton, std::string_view animation_name);
  static float GetAnimationEventTime(const engine::Skeleton* skeleton, std::string_view event_name);
  static float GetAnimationEventTime(const engine::Skeleton* skeleton, std::string_view animation_name,
                                     std::string_view event_name);
};

}  // namespace Olvaster
