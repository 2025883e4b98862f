#pragma once
// The hint finger: the animated hand object, taken from the pool
// (FingerManager) by a tutorial and given back when it ends.
#include <string>

#include "engine/core/component.h"
#include "engine/skeleton/skeleton_animation.h"

namespace Vexo_Tutorials {

// Names of the finger skeleton's animations; None plays nothing.
enum class FingerAnimations : int {
  Tap_Down = 0,
  Tap,
  Tap_Up,
  Tap_Down_Idle,
  Idle,
  Zoom_In,
  Zoom_Out,
  Double_Tap,
  Tap_Scaling,
  Point_Up,
  Point_Down,
  Point_Left,
  Point_Right,
  Swipe_Up,
  Swipe_Down,
  Swipe_Left,
  Swipe_Right,
  Swipe_Up_Stationary,
  Swipe_Down_Stationary,
  Swipe_Left_Stationary,
  Swipe_Right_Stationary,
  Twist_ClockWise,
  Twist_AntiClockWise,
  Shake,
  Clean,
  Wipe,
  None
};
enum class Directions : int { Up = 0, Down, Left, Right };

// The animation name of a value; empty for None.
std::string AnimationName(FingerAnimations animation);
std::string DirectionName(Directions direction);

class Finger : public engine::Behaviour {
 public:
  engine::Ref<engine::SkeletonAnimation> skeleton;
  bool avaliable = true;

  engine::SkeletonAnimation* Skeleton() const { return skeleton.get(); }
  bool isAvaliable() const { return avaliable; }

  void Show();
  void Hide();
  // Freezes or runs the hand's animation.
  void Pause();
  void Resume();
  // Free in the pool, hidden.
  void Release();
  void Ocupy() { avaliable = false; }
  // A hint's size and animation speed (FingerTutorial::Play sets the speed back to 1).
  void SetLook(engine::Vector3 scale, float speed);
  void SetAnimation(FingerAnimations anim, FingerAnimations anim2 = FingerAnimations::None, bool loop = false);
  void SetAnimation(const std::string& anim, const std::string& anim2 = "", bool loop = false);
};

}  // namespace Vexo_Tutorials
