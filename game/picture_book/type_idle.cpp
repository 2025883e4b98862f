/*
 * Plays one tween at a time on its own transform, after an optional delay in a routine. PlayTween
 * saves the pose just before the tween starts, and Stop writes that pose back. Starting anew or
 * disabling completes the running tween instead.
 */
#include "game/picture_book/type_idle.h"

#include "engine/core/registry.h"

VEXO_REGISTER(Book::TypeIdle, engine::Behaviour) {
  using T = Book::TypeIdle;
  b.Field("_idleType", &T::_idleType).Field("_animationTime", &T::_animationTime).Field("_delay", &T::_delay);
}

namespace Book {

engine::TweenHandle PlayIdleTween(engine::Transform* t, IdleType type, float duration) {
  using engine::Vector3;
  switch (type) {
    case IdleType::Ring:
      return engine::DOShakeRotation(t, duration, Vector3{0, 0, 60}, 8, 90);
    case IdleType::Rotate:
      // The mode lets the angle go beyond 360 degrees, so this is a full turn and not a move to
      // the same angle.
      return engine::DORotate(t, Vector3{0, 0, 360}, duration, engine::RotateMode::FastBeyond360);
    case IdleType::Size:
      return engine::DOShakeScale(t, duration, 0.3f, 6, 90);
    case IdleType::Tremble:
      return engine::DOShakePosition(t, duration, Vector3{10, 0, 0}, 6, 90);
    case IdleType::Popup:
      return engine::DOShakeScale(t, duration, 0.3f, 6, 90).SetEase(engine::Ease::InOutBounce);
  }
  // Reached when _idleType, a plain int, matches none of the kinds.
  return engine::DOShakeRotation(t, duration, Vector3{90, 90, 90}, 10, 90);
}

void TypeIdle::StartToAnimate() { StartRoutine(Animate()); }

engine::Routine TypeIdle::Animate() {
  if (_delay > 0) co_yield engine::WaitSeconds{_delay};
  PlayTween();
}

void TypeIdle::PlayTween() {
  // A wiggle still running ends where it started before the next one begins.
  tween_.Kill(true);
  // Read after the old tween has completed, so the saved pose is not one from the middle of a
  // shake.
  position_ = transform()->local_position();
  rotation_ = transform()->local_rotation();
  scale_ = transform()->local_scale();
  tween_ = PlayIdleTween(transform(), static_cast<IdleType>(_idleType), _animationTime);
}

void TypeIdle::Stop() {
  // Ends a wiggle still waiting for its delay, which has no tween to kill yet.
  StopAllRoutines();
  // With no running tween the saved pose may be out of date, so it is not applied.
  if (!tween_.IsActive()) return;
  tween_.Kill();
  transform()->set_local_position(position_);
  transform()->set_local_rotation(rotation_);
  transform()->set_local_scale(scale_);
}

void TypeIdle::OnDisable() { tween_.Kill(true); }

}  // namespace Book
