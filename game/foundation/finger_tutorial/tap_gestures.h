/*
 * Builds each gesture on TimedGesture, which calls the gesture's Length() while it builds the
 * tween and leaves the clip to DefineAnimation. SetParent attaches the finger in one of two ways:
 * Follow copies the parent's position on every update, while Reparent makes the finger its child.
 * Twist does both, Zoom only re-parents, and TapNHold follows and also re-parents when it plays.
 * The differently named position members are references to the one position field of the base.
 */
#pragma once
// The gestures done in one place, each timed by its finger animation's
// length: tap, double tap, tap and hold, point, shake, twist, wipe, zoom.
#include <string>

#include "game/foundation/finger_tutorial/tutorial_primitive_base.h"

// Any value other than ClockWise plays the counter-clockwise clip.
enum class RotationType : int { ClockWise = 0, CounterClockWise = 1 };
enum class ZoomType : int { In = 0, Out = 1 };

class Tap : public Vexo_Tutorials::TimedGesture<Tap> {
 public:
  explicit Tap(engine::Vector3 point, bool scale_while_tap = false);
  // Takes the transform's position at this moment; use SetParent to keep up with one that moves.
  explicit Tap(engine::Transform* at, bool scale_while_tap = false);
  // An alias, not a second point: writing it changes position, which the next play uses. Copying
  // is deleted in the base, so it cannot end up bound to another object's field.
  engine::Vector3& tapPosition = position;
  // Read at each play, so a change takes effect from the next one.
  bool scaleWhileTap = false;
  // Null until SetParent is called.
  engine::Transform* parent() const { return parent_.get(); }
  // The finger then follows the transform on every update.
  Tap& SetParent(engine::Transform* t) {
    Follow(t);
    return *this;
  }
  void DefineAnimation() override;

 protected:
  float Length() const override;
};

class DoubleTap : public Vexo_Tutorials::TimedGesture<DoubleTap> {
 public:
  explicit DoubleTap(engine::Vector3 point, bool unused = false);
  explicit DoubleTap(engine::Transform* at, bool unused = false);
  engine::Vector3& tapPosition = position;
  // Once updates run, the parent's position replaces tapPosition.
  DoubleTap& SetParent(engine::Transform* t) {
    Follow(t);
    return *this;
  }
  void DefineAnimation() override;

 protected:
  float Length() const override;
};

class TapNHold : public Vexo_Tutorials::TimedGesture<TapNHold> {
 public:
  // A negative duration holds for ever (a very long step).
  explicit TapNHold(engine::Vector3 point, float hold_duration = -1);
  explicit TapNHold(engine::Transform* at, float hold_duration = -1);
  engine::Vector3& tapPosition = position;
  TapNHold& SetParent(engine::Transform* t) {
    Follow(t);
    return *this;
  }
  // Brings back the loop type, which TimedGesture's one-argument SetLoops hides.
  TapNHold& SetLoops(int cycles, engine::LoopType type = engine::LoopType::Restart) {
    return Primitive<TapNHold>::SetLoops(cycles, type);
  }
  void DefineAnimation() override;
  void CreateTweens() override;

 protected:
  // Valid only after CreateTweens has replaced a negative duration.
  float Length() const override { return duration; }
};

class Point : public Vexo_Tutorials::TimedGesture<Point> {
 public:
  explicit Point(engine::Vector3 point, Vexo_Tutorials::Directions dir = Vexo_Tutorials::Directions::Right);
  explicit Point(engine::Transform* at, Vexo_Tutorials::Directions dir = Vexo_Tutorials::Directions::Right);
  engine::Vector3& pointPosition = position;
  // Picks the clip only; the finger stays at pointPosition.
  Vexo_Tutorials::Directions direction;
  Point& SetParent(engine::Transform* t) {
    Follow(t);
    return *this;
  }
  void DefineAnimation() override;

 protected:
  float Length() const override;
};

class Shake : public Vexo_Tutorials::TimedGesture<Shake> {
 public:
  explicit Shake(engine::Vector3 point);
  explicit Shake(engine::Transform* at);
  engine::Vector3& shakePosition = position;
  ZoomType type = ZoomType::In;  // kept from the original layout; not used
  Shake& SetParent(engine::Transform* t) {
    Follow(t);
    return *this;
  }
  void DefineAnimation() override;

 protected:
  float Length() const override;
};

class Twist : public Vexo_Tutorials::TimedGesture<Twist> {
 public:
  explicit Twist(engine::Vector3 point, RotationType rotation = RotationType::ClockWise);
  explicit Twist(engine::Transform* at, RotationType rotation = RotationType::ClockWise);
  engine::Vector3& twistPosition = position;
  RotationType rotationType;
  // The finger is re-parented at once if there is one, otherwise when the step first plays. Follow
  // then holds it on the parent's own position, so twistPosition counts only until the first
  // update.
  Twist& SetParent(engine::Transform* t) {
    Reparent(t);
    Follow(t);
    return *this;
  }
  void DefineAnimation() override;
  void CreateTweens() override;

 protected:
  float Length() const override;
};

class Wipe : public Vexo_Tutorials::TimedGesture<Wipe> {
 public:
  explicit Wipe(engine::Vector3 point);
  explicit Wipe(engine::Transform* at);
  // Alias of position, under this gesture's own name.
  engine::Vector3& cleanPosition = position;
  Wipe& SetParent(engine::Transform* t) {
    Follow(t);
    return *this;
  }
  void DefineAnimation() override;

 protected:
  float Length() const override;
};

class Zoom : public Vexo_Tutorials::TimedGesture<Zoom> {
 public:
  explicit Zoom(engine::Vector3 point, ZoomType zoom = ZoomType::In);
  explicit Zoom(engine::Transform* at, ZoomType zoom = ZoomType::In);
  engine::Vector3& tapPosition = position;
  ZoomType type;
  // With no Follow, the finger keeps tapPosition as its starting place and moves along as the
  // parent's child.
  Zoom& SetParent(engine::Transform* t) {
    Reparent(t);
    return *this;
  }
  void DefineAnimation() override;
  // Each build adds one more "Step Complete" line per repetition, as the original did.
  void CreateTweens() override;

 protected:
  float Length() const override;
};
