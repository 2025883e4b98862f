/*
 * Measures how long the finger's animations last, and holds helpers that start clips on a skeleton
 * and kill tweens. Init fills the static lengths, which the gesture steps read when they build
 * their tweens, so it has to run before the first step is built. Before Init and after Reset the
 * measured lengths are 0.
 */
#include "game/foundation/finger_tutorial/finger_utils.h"

#include "engine/core/log.h"
#include "engine/runtime/startup.h"
#include "game/foundation/utilities/olvaster_utils.h"

namespace Vexo_Tutorials {

// One clip stands for its whole family: Swipe_Up's length also times swipes in the other
// directions, and Zoom_In's also times Zoom_Out.
void FingerUtils::Init(const engine::SkeletonData* data) {
  SWIPE_ANIM_LEENGTH = GetAnimLength(data, "Swipe_Up");
  TAP_ANIM_LENGTH = GetAnimLength(data, "Tap");
  TAP_DOWN_ANIM_LENGTH = GetAnimLength(data, "Tap_Down");
  TAP_UP_ANIM_LENGTH = GetAnimLength(data, "Tap_Up");
  SHAKE_ANIM_LENGTH = GetAnimLength(data, "Shake");
  ZOOM_ANIM_LENGTH = GetAnimLength(data, "Zoom_In");
  DOUBLE_TAP_ANIM_LENGTH = GetAnimLength(data, "Double_Tap");
  TWIST_ANIM_LENGTH = GetAnimLength(data, "Twist_ClockWise");
  POINT_ANIM_LENGTH = GetAnimLength(data, "Point_Up");
  WIPE_ANIM_LENGTH = GetAnimLength(data, "Wipe");
}

float FingerUtils::GetAnimLength(const engine::SkeletonData* data, const std::string& name) {
  // With null data each of Init's ten lookups ends here, which logs ten lines and leaves the
  // lengths at 0.
  if (!data) {
    engine::Log::Error("Finger Manager Is Not Initialised. Call  \"FingerManager.Init()\" in the main thread once");
    return 0;
  }
  if (const engine::Animation* a = data->FindAnimation(name)) return a->duration;
  engine::Log::Error("The finger skeleton " + data->name() + " has no animation " + name);
  return 0;
}

void FingerUtils::SetSkeletonAnimation(engine::SkeletonAnimation* skeleton, const std::string& clip1,
                                       const std::string& clip2, bool delay, float delay_from, float delay_to,
                                       bool loop) {
  if (!skeleton) {
    engine::Log::Warning("SetAnimation: Anim is null");
    return;
  }
  if (delay) {
    float wait = engine::Random::Range(delay_from, delay_to);
    // The wait holds a Ref instead of the raw pointer, so a skeleton that is gone by then is
    // skipped.
    engine::Ref<engine::SkeletonAnimation> ref(skeleton);
    engine::Tweens::DelayedCall(
        wait,
        [ref, clip1, clip2] {
          if (auto* s = ref.get()) SetSkeletonAnimation(s, clip1, clip2);
        },
        true);
    return;
  }
  if (clip1.empty()) return;
  engine::AnimationState* state = skeleton->state();
  if (!state) return;
  // With loop true, Tap_Down alone repeats; with Tap_Down_Idle as clip2 it plays once and the idle
  // clip loops.
  state->SetAnimation(0, clip1, loop && clip2.empty());
  if (!clip2.empty()) state->AddAnimation(0, clip2, loop, 0);
}

std::shared_ptr<engine::TrackEntry> FingerUtils::SetAnimationAtRandomFrame(engine::AnimationState* state, int track,
                                                                           const std::string& name, bool loop) {
  return Olvaster::Utils::SetAnimationAtRandomFrame(state, track, name, loop);
}

void FingerUtils::KillAndClear(engine::TweenHandle& tween) {
  if (tween.IsActive()) tween.Kill(false);
  // Emptying the caller's handle leaves nothing to pause or kill later by mistake.
  tween = engine::TweenHandle();
}

void FingerUtils::Reset() {
  SWIPE_ANIM_LEENGTH = TAP_ANIM_LENGTH = TAP_DOWN_ANIM_LENGTH = TAP_UP_ANIM_LENGTH = SHAKE_ANIM_LENGTH = 0;
  ZOOM_ANIM_LENGTH = DOUBLE_TAP_ANIM_LENGTH = TWIST_ANIM_LENGTH = POINT_ANIM_LENGTH = WIPE_ANIM_LENGTH = 0;
}

VEXO_ON_SHUTDOWN(FingerUtils::Reset);

}  // namespace Vexo_Tutorials
