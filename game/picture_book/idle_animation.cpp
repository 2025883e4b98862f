#include "game/picture_book/idle_animation.h"

#include "engine/tween/transform_tweens.h"

namespace Book {

engine::TweenHandle PlayIdleTween(engine::Transform* t, IdleType type, float duration) {
  using engine::Vector3;
  switch (type) {
    case IdleType::Ring:
      return engine::DOShakeRotation(t, duration, Vector3{0, 0, 60}, 8, 90);
    case IdleType::Rotate:
      return engine::DORotate(t, Vector3{0, 0, 360}, duration, engine::RotateMode::FastBeyond360);
    case IdleType::Size:
      return engine::DOShakeScale(t, duration, 0.3f, 6, 90);
    case IdleType::Tremble:
      return engine::DOShakePosition(t, duration, Vector3{10, 0, 0}, 6, 90);
    case IdleType::Popup:
      return engine::DOShakeScale(t, duration, 0.3f, 6, 90).SetEase(engine::Ease::InOutBounce);
  }
  return engine::DOShakeRotation(t, duration, Vector3{90, 90, 90}, 10, 90);
}

std::vector<std::pair<int, float>> IdleClock::Tick(float dt, bool pressed, const std::vector<bool>& checked) {
  std::vector<std::pair<int, float>> out;
  time_ += dt;
  if (time_ > idleTime) {
    if (first_time_) {
      first_time_ = false;
      idleTime = idleSecondTime;
    }
    for (int i = 0; i < static_cast<int>(checked.size()); ++i)
      if (!checked[i]) out.emplace_back(i, gap * static_cast<float>(i));
    time_ = 0;
  }
  if (pressed) time_ = 0;
  return out;
}

}  // namespace Book
