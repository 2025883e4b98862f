/*
 * Controls the animated hand: whether it is seen, how large it is, how fast it runs and which
 * animation it plays. Enum values become skeleton animation names through a table, and both
 * SetAnimation overloads end in the same FingerUtils call. Being free is a plain flag for the pool
 * and the tutorials; nothing here checks it before acting.
 */
#include "game/foundation/finger_tutorial/finger.h"

#include <array>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/foundation/finger_tutorial/finger_utils.h"

namespace Vexo_Tutorials {
namespace {

// Indexed by the enum's value, so the order must match FingerAnimations exactly: Tap_Up is 2 and
// finds the third entry. A value inserted in one place only would shift the names after it.
constexpr std::array<const char*, 27> kNames = {"Tap_Down",
                                                "Tap",
                                                "Tap_Up",
                                                "Tap_Down_Idle",
                                                "Idle",
                                                "Zoom_In",
                                                "Zoom_Out",
                                                "Double_Tap",
                                                "Tap_Scaling",
                                                "Point_Up",
                                                "Point_Down",
                                                "Point_Left",
                                                "Point_Right",
                                                "Swipe_Up",
                                                "Swipe_Down",
                                                "Swipe_Left",
                                                "Swipe_Right",
                                                "Swipe_Up_Stationary",
                                                "Swipe_Down_Stationary",
                                                "Swipe_Left_Stationary",
                                                "Swipe_Right_Stationary",
                                                "Twist_ClockWise",
                                                "Twist_AntiClockWise",
                                                "Shake",
                                                "Clean",
                                                "Wipe",
                                                "None"};

}  // namespace

std::string AnimationName(FingerAnimations animation) {
  // The table has an entry for None too; without this check its text would be passed on as an
  // animation to play.
  if (animation == FingerAnimations::None) return {};
  auto i = static_cast<size_t>(animation);
  // A number outside the enum gives an empty name. A negative one becomes a very large size_t and
  // fails the same test.
  return i < kNames.size() ? kNames[i] : std::string();
}

std::string DirectionName(Directions direction) {
  switch (direction) {
    case Directions::Up:
      return "Up";
    case Directions::Down:
      return "Down";
    case Directions::Left:
      return "Left";
    case Directions::Right:
      return "Right";
  }
  // Reached only by a number cast to Directions that is none of the four.
  return {};
}

void Finger::Show() { scene_object()->SetActive(true); }

void Finger::Hide() { scene_object()->SetActive(false); }

void Finger::Pause() {
  if (auto* s = skeleton.get()) s->time_scale = 0;
}

void Finger::Resume() {
  // The speed becomes 1 whatever it was before the pause, so one given by SetLook has to be set
  // again.
  if (auto* s = skeleton.get()) s->time_scale = 1;
}

void Finger::Release() {
  // Scale, parent and animation speed stay as the last user left them. Tweens are not stopped
  // either: the holder kills them first, as FingerTutorial::Stop does.
  avaliable = true;
  Hide();
}

void Finger::SetLook(engine::Vector3 scale, float speed) {
  transform()->set_local_scale(scale);
  if (auto* sk = Skeleton()) sk->time_scale = speed;
}

void Finger::SetAnimation(FingerAnimations anim, FingerAnimations anim2, bool loop) {
  // None turns into an empty name, the same value that the string overload takes by default for no
  // second animation.
  SetAnimation(AnimationName(anim), AnimationName(anim2), loop);
}

void Finger::SetAnimation(const std::string& anim, const std::string& anim2, bool loop) {
  FingerUtils::SetSkeletonAnimation(skeleton.get(), anim, anim2, false, 0, 0, loop);
}

}  // namespace Vexo_Tutorials

using Vexo_Tutorials::Finger;
VEXO_REGISTER(Finger, engine::Behaviour) {
  b.Field("skeleton", &Finger::skeleton).Field("avaliable", &Finger::avaliable);
}
