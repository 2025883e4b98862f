#pragma once
// The idle wiggles: their kinds and the component that plays one on its own
// object (the idle clock of idle_animation.* starts it; a bookmark stops it).
#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "engine/tween/transform_tweens.h"

namespace Book {

enum class IdleType { Ring = 0, Rotate = 1, Size = 2, Tremble = 3, Popup = 4 };

// One wiggle of `t` lasting `duration`.
engine::TweenHandle PlayIdleTween(engine::Transform* t, IdleType type, float duration);

// One idle wiggle on its own object: its type, how long it lasts and how long
// it waits first (Delay, which the idle clock sets by the object's index).
class TypeIdle : public engine::Behaviour {
 public:
  int _idleType = 0;  // an IdleType
  float _animationTime = 1;
  float _delay = 0;

  float Delay() const { return _delay; }
  void SetDelay(float d) { _delay = d; }
  void StartToAnimate();
  engine::Routine Animate();
  void PlayTween();
  // Drops a waiting or running wiggle, the object back as it was before it.
  void Stop();
  void OnDisable() override;

 private:
  engine::TweenHandle tween_;
  engine::Vector3 position_, scale_;
  engine::Quaternion rotation_;
};

}  // namespace Book
