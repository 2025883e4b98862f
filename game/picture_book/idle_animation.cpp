#include "game/picture_book/idle_animation.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/transform_tweens.h"
#include "game/picture_book/book_master.h"
#include "game/picture_book/bookmark_button.h"

VEXO_REGISTER(Book::IdleAnimation, engine::Behaviour) {
  using I = Book::IdleAnimation;
  b.Field("_animatedMarks", &I::_animatedMarks)
      .Field("_idleTypes", &I::_idleTypes)
      .Field("_animationTime", &I::_animationTime)
      .Field("_idleTime", &I::_idleTime)
      .Field("_idleSecondTime", &I::_idleSecondTime)
      .Field("_gap", &I::_gap);
}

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

void IdleAnimation::Start() {
  clock_.idleTime = _idleTime;
  clock_.idleSecondTime = _idleSecondTime;
  clock_.gap = _gap;
}

void IdleAnimation::Update() {
  const bool pressed = engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonDown(1) ||
                       engine::Input::GetMouseButtonDown(2);
  std::vector<bool> checked;
  for (auto& m : _animatedMarks) checked.push_back(!m || m->Checked());
  for (auto [i, delay] : clock_.Tick(engine::Time::delta_time(), pressed, checked)) {
    BookmarkButton* m = _animatedMarks[i].get();
    if (!m) continue;
    const int type = i < static_cast<int>(_idleTypes.size()) ? _idleTypes[i] : 0;
    if (static_cast<size_t>(i) >= tweens_.size()) tweens_.resize(i + 1);
    // A wiggle still running ends where it started before the next one begins.
    tweens_[i].Kill(true);
    tweens_[i] = PlayIdleTween(m->transform(), static_cast<IdleType>(type), _animationTime).SetDelay(delay);
  }
}

}  // namespace Book
