/*
 * Counts time without presses and starts wiggles when the limit passes. Each frame Update gathers
 * the open-page flags, hands them to IdleClock::Tick and starts the returned objects with their
 * delays. The clock knows nothing of the scene; it works on indexes alone.
 */
#include "game/picture_book/idle_animation.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "game/picture_book/bookmark_button.h"

VEXO_REGISTER(Book::IdleAnimation, engine::Behaviour) {
  using I = Book::IdleAnimation;
  b.Field("_animatedObjects", &I::_animatedObjects)
      .Field("_animatedMarks", &I::_animatedMarks)
      .Field("_idleTime", &I::_idleTime)
      .Field("_idleSecondTime", &I::_idleSecondTime)
      .Field("_gap", &I::_gap);
}

namespace Book {

std::vector<std::pair<int, float>> IdleClock::Tick(float dt, bool pressed, const std::vector<bool>& checked) {
  std::vector<std::pair<int, float>> out;
  time_ += dt;
  if (time_ > idleTime) {
    if (first_time_) {
      first_time_ = false;
      // The first expiry replaces the limit for good, so later rounds wait idleSecondTime.
      idleTime = idleSecondTime;
    }
    // With gap 0.3 and only index 1 checked out of three, this gives (0, 0) and (2, 0.6).
    for (int i = 0; i < static_cast<int>(checked.size()); ++i)
      if (!checked[i]) out.emplace_back(i, gap * static_cast<float>(i));
    time_ = 0;
  }
  // Tested after the expiry, so a press in the same frame does not cancel wiggles already listed.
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
  for (size_t i = 0; i < _animatedObjects.size(); ++i) {
    BookmarkButton* m = i < _animatedMarks.size() ? _animatedMarks[i].get() : nullptr;
    // An object without a bookmark counts as checked and so keeps still.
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
