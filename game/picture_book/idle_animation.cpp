#include "game/picture_book/idle_animation.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/tween/transform_tweens.h"
#include "game/picture_book/book_master.h"
#include "game/picture_book/bookmark_button.h"

VEXO_REGISTER(Book::TypeIdle, engine::Behaviour) {
  using T = Book::TypeIdle;
  b.Field("_idleType", &T::_idleType).Field("_animationTime", &T::_animationTime).Field("_delay", &T::_delay);
}

VEXO_REGISTER(Book::IdleAnimation, engine::Behaviour) {
  using I = Book::IdleAnimation;
  b.Field("_animatedObjects", &I::_animatedObjects)
      .Field("_animatedMarks", &I::_animatedMarks)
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

void TypeIdle::StartToAnimate() { StartRoutine(Animate()); }

engine::Routine TypeIdle::Animate() {
  if (_delay > 0) co_yield engine::WaitSeconds{_delay};
  PlayTween();
}

void TypeIdle::PlayTween() {
  // A wiggle still running ends where it started before the next one begins.
  tween_.Kill(true);
  position_ = transform()->local_position();
  rotation_ = transform()->local_rotation();
  scale_ = transform()->local_scale();
  tween_ = PlayIdleTween(transform(), static_cast<IdleType>(_idleType), _animationTime);
}

void TypeIdle::Stop() {
  StopAllRoutines();
  if (!tween_.IsActive()) return;
  tween_.Kill();
  transform()->set_local_position(position_);
  transform()->set_local_rotation(rotation_);
  transform()->set_local_scale(scale_);
}

void TypeIdle::OnDisable() { tween_.Kill(true); }

void IdleAnimation::Start() {
  clock_.idleTime = _idleTime;
  clock_.idleSecondTime = _idleSecondTime;
  clock_.gap = _gap;
}

void IdleAnimation::Update() {
  const bool pressed = engine::Input::GetMouseButtonDown(0) || engine::Input::GetMouseButtonDown(1) ||
                       engine::Input::GetMouseButtonDown(2);
  std::vector<bool> checked;
  for (size_t i = 0; i < _animatedObjects.size(); ++i) {
    BookmarkButton* m = i < _animatedMarks.size() ? _animatedMarks[i].get() : nullptr;
    checked.push_back(!m || m->Checked());
  }
  for (auto [i, delay] : clock_.Tick(engine::Time::delta_time(), pressed, checked)) {
    TypeIdle* idle = _animatedObjects[i].get();
    if (!idle || !idle->is_active_and_enabled()) continue;
    idle->SetDelay(delay);
    idle->StartToAnimate();
  }
}

}  // namespace Book
