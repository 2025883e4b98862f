/*
 * Plays a swipe either as a looping hand clip at one point or as a finger that travels between two
 * points. Play calls DefineAnimation and then CreateTweens, which builds the tween that times the
 * step and, for an interval, moves the finger. The points are read again at each play, so a change
 * to them shows from the next one.
 */
#include "game/foundation/finger_tutorial/swipe.h"

#include <cmath>

#include "engine/tween/transform_tweens.h"
#include "game/foundation/finger_tutorial/finger_utils.h"

using Vexo_Tutorials::Directions;
using Vexo_Tutorials::FingerAnimations;
using Vexo_Tutorials::FingerUtils;

namespace {
engine::Vector3 At(engine::Transform* t) { return t ? t->position() : engine::Vector3{}; }
}  // namespace

Swipe::Swipe(engine::Vector3 point, Directions dir) : position(point), direction(dir), swipeType(SwipeType::Position) {}
Swipe::Swipe(engine::Transform* at, Directions dir) : Swipe(At(at), dir) {}
Swipe::Swipe(engine::Vector3 start, engine::Vector3 end)
    : position(start), startPosition(start), endPosition(end), swipeType(SwipeType::Interval) {}
Swipe::Swipe(engine::Transform* start, engine::Transform* end) : Swipe(At(start), At(end)) {}

// From (0,0) to (-1,-4), 4 > 1 picks vertical and 0 > -4 picks down; from (0,0) to (3,-3) the tie
// picks horizontal, and right.
FingerAnimations Swipe::ChooseAnimation() const {
  engine::Vector3 d = endPosition - startPosition;
  if (std::fabs(d.y) > std::fabs(d.x))
    return startPosition.y > endPosition.y ? FingerAnimations::Swipe_Down_Stationary
                                           : FingerAnimations::Swipe_Up_Stationary;
  return startPosition.x > endPosition.x ? FingerAnimations::Swipe_Left_Stationary
                                         : FingerAnimations::Swipe_Right_Stationary;
}

void Swipe::DefineAnimation() {
  Vexo_Tutorials::Finger* f = finger.get();
  if (swipeType == SwipeType::Position) {
    if (f) f->SetAnimation("Swipe_" + Vexo_Tutorials::DirectionName(direction), "", true);
    return;
  }
  swipeAnimation = ChooseAnimation();
  if (f) f->SetAnimation(swipeAnimation, FingerAnimations::None, true);
}

void Swipe::CreateTweens() {
  PlaceFinger(position);
  Kill();
  if (swipeType == SwipeType::Position) {
    tween = MakeVirtual(FingerUtils::SWIPE_ANIM_LEENGTH);
    return;
  }
  swipeAnimation = ChooseAnimation();
  Vexo_Tutorials::Finger* f = finger.get();
  if (f) f->SetAnimation(swipeAnimation, FingerAnimations::None, true);
  // DOMove is given only the end point, so the finger must already stand at the start.
  PlaceFinger(startPosition);
  if (engine::Transform* t = finger_transform())
    tween = engine::DOMove(t, endPosition, FingerUtils::SWIPE_ANIM_LEENGTH).SetAs(Params());
}

void Swipe::Pause() {
  if (tween.IsActive()) tween.Pause();
  if (auto* f = finger.get()) f->Pause();
}

void Swipe::Complete() {
  // Killed first, so the tween cannot report completion as well, and a callback that replays the
  // swipe keeps its new tween.
  Kill();
  Run(onCompleteCallbacks);
}
