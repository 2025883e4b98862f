/*
 * Counts down one second in Update, then starts an endless bounce on one button. The countdown and
 * the sequence belong to one showing: OnEnable starts the wait, and OnDisable cancels it and
 * rewinds the bounce.
 */
#include "game/picture_book/tip_for_minigames.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"

VEXO_REGISTER(Book::TipForMinigames, engine::Behaviour) { b.Field("_minigames", &Book::TipForMinigames::minigames); }

namespace Book {

void TipForMinigames::OnEnable() {
  // On the page's buttons: enabled exactly when they show.
  engine::Log::Info("Book: the buttons of \"" + scene_object()->name() + "\" show");
  wait_ = 1;
}

void TipForMinigames::Update() {
  if (wait_ < 0) return;
  wait_ -= engine::Time::delta_time();
  if (wait_ > 0) return;
  wait_ = -1;
  std::vector<engine::SceneObject*> buttons;
  for (const auto& m : minigames)
    if (m) buttons.push_back(m.get());
  // Empty references were left out above, so the draw below needs at least one live button.
  if (buttons.empty()) return;
  engine::SceneObject* b = buttons[engine::Random::Range(0, static_cast<int>(buttons.size()))];
  bouncing_ = engine::Ref<engine::SceneObject>(b);
  sequence_ = engine::Tweens::NewSequence();
  // Six yoyo loops are an even number, so the scale ends where it began: 1.2 seconds of bouncing,
  // then 3 of rest.
  sequence_.Append(
      engine::DOScale(b->transform(), 1.5f, 0.2f).SetLoops(6, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutQuad));
  sequence_.AppendInterval(3);
  sequence_.SetLoops(-1);
}

void TipForMinigames::OnDisable() {
  wait_ = -1;
  if (sequence_.IsActive()) {
    // Rewinding before the kill returns the button to its starting scale.
    sequence_.Goto(0);
    sequence_.Kill();
  }
}

}  // namespace Book
