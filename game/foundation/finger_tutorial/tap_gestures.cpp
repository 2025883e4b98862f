/*
 * Supplies what differs between the one-place gestures: the clip each shows and how long one
 * repetition lasts. On Play, DefineAnimation starts the clip, then CreateTweens places the finger
 * and builds a virtual tween of Length() seconds. The clip and the tween run side by side, and it
 * is the tween that ends the step and runs the callbacks. Without a finger the clip is skipped.
 */
#include "game/foundation/finger_tutorial/tap_gestures.h"

#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "game/foundation/finger_tutorial/finger_utils.h"

using Vexo_Tutorials::Directions;
using Vexo_Tutorials::FingerUtils;

namespace {
// Read once, at construction: a transform that moves later is tracked only through SetParent. Null
// gives a default Vector3.
engine::Vector3 At(engine::Transform* t) { return t ? t->position() : engine::Vector3{}; }
}  // namespace

Tap::Tap(engine::Vector3 point, bool scale_while_tap) : TimedGesture(point), scaleWhileTap(scale_while_tap) {}
Tap::Tap(engine::Transform* at, bool scale_while_tap) : Tap(At(at), scale_while_tap) {}
void Tap::DefineAnimation() {
  if (auto* f = finger.get()) f->SetAnimation(scaleWhileTap ? "Tap_Scaling" : "Tap", "", true);
}
// Tap_Scaling is timed by the plain Tap clip's length too.
float Tap::Length() const { return FingerUtils::TAP_ANIM_LENGTH; }

// The bool is ignored; both of its values give the same gesture.
DoubleTap::DoubleTap(engine::Vector3 point, bool) : TimedGesture(point) {}
DoubleTap::DoubleTap(engine::Transform* at, bool unused) : DoubleTap(At(at), unused) {}
void DoubleTap::DefineAnimation() {
  if (auto* f = finger.get()) f->SetAnimation("Double_Tap", "", true);
}
float DoubleTap::Length() const { return FingerUtils::DOUBLE_TAP_ANIM_LENGTH; }

// Tap_Down plays once and then idles, so without this callback a second repetition would show no
// new press. It is added here, ahead of the callbacks a caller adds.
TapNHold::TapNHold(engine::Vector3 point, float hold_duration) : TimedGesture(point) {
  duration = hold_duration;
  // Each repetition presses again.
  onStepCompleteCallbacks.push_back([this] {
    if (auto* f = finger.get()) f->SetAnimation("Tap_Down", "Tap_Down_Idle", true);
  });
}
TapNHold::TapNHold(engine::Transform* at, float hold_duration) : TapNHold(At(at), hold_duration) {}
void TapNHold::DefineAnimation() {
  if (auto* f = finger.get()) {
    f->SetAnimation("Tap_Down", "Tap_Down_Idle", true);
    // SetParent only records the parent, since the finger may not be assigned yet; the finger is
    // attached here, when the step plays.
    if (parent_ && f->transform()->parent() != parent_.get()) f->transform()->SetParent(parent_.get(), true);
  }
}
void TapNHold::CreateTweens() {
  // Must come before the base call, which reads duration through Length(). The default -1 becomes
  // 1000 seconds per repetition and stays so for later plays; 0 is left as it is.
  if (duration < 0) duration = FingerUtils::INFINITY_LENGTH;
  engine::Log::Info(engine::FormatNumber(duration));
  TimedGesture::CreateTweens();
}

Point::Point(engine::Vector3 point, Directions dir) : TimedGesture(point), direction(dir) {}
Point::Point(engine::Transform* at, Directions dir) : Point(At(at), dir) {}
void Point::DefineAnimation() {
  if (auto* f = finger.get()) f->SetAnimation("Point_" + Vexo_Tutorials::DirectionName(direction), "", true);
}
// Point_Up's length, whatever the direction.
float Point::Length() const { return FingerUtils::POINT_ANIM_LENGTH; }

Shake::Shake(engine::Vector3 point) : TimedGesture(point) {}
Shake::Shake(engine::Transform* at) : Shake(At(at)) {}
void Shake::DefineAnimation() {
  if (auto* f = finger.get()) f->SetAnimation("Shake", "", true);
}
float Shake::Length() const { return FingerUtils::SHAKE_ANIM_LENGTH; }

Twist::Twist(engine::Vector3 point, RotationType rotation) : TimedGesture(point), rotationType(rotation) {}
Twist::Twist(engine::Transform* at, RotationType rotation) : Twist(At(at), rotation) {}
void Twist::DefineAnimation() {
  const char* name = rotationType == RotationType::ClockWise ? "ClockWise" : "CounterClockWise";
  if (auto* f = finger.get()) f->SetAnimation(std::string("Twist_") + name, "", true);
}
void Twist::CreateTweens() {
  // Covers a SetParent made before the finger was assigned. It runs before the base places the
  // finger, so position is written last.
  ApplyReparent();
  TimedGesture::CreateTweens();
}
// Both rotations are timed by Twist_ClockWise.
float Twist::Length() const { return FingerUtils::TWIST_ANIM_LENGTH; }

Wipe::Wipe(engine::Vector3 point) : TimedGesture(point) {}
Wipe::Wipe(engine::Transform* at) : Wipe(At(at)) {}
void Wipe::DefineAnimation() {
  if (auto* f = finger.get()) f->SetAnimation("Wipe", "", true);
}
float Wipe::Length() const { return FingerUtils::WIPE_ANIM_LENGTH; }

Zoom::Zoom(engine::Vector3 point, ZoomType zoom) : TimedGesture(point), type(zoom) {}
Zoom::Zoom(engine::Transform* at, ZoomType zoom) : Zoom(At(at), zoom) {}
void Zoom::DefineAnimation() {
  if (auto* f = finger.get()) f->SetAnimation(type == ZoomType::In ? "Zoom_In" : "Zoom_Out", "", true);
}
void Zoom::CreateTweens() {
  ApplyReparent();
  onStepCompleteCallbacks.push_back([] { engine::Log::Info("Step Complete"); });
  TimedGesture::CreateTweens();
}
// Zoom_Out is timed by Zoom_In's length.
float Zoom::Length() const { return FingerUtils::ZOOM_ANIM_LENGTH; }
