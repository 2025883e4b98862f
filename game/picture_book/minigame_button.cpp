#include "game/picture_book/minigame_button.h"

#include "engine/core/registry.h"
#include "engine/tween/transform_tweens.h"

VEXO_REGISTER(Book::MinigameButton, engine::Behaviour) {
  b.Field("_highlightSize", &Book::MinigameButton::highlightSize);
  b.Field("_duration", &Book::MinigameButton::duration);
  b.Field("_tapStrength", &Book::MinigameButton::tapStrength);
  b.Field("_buttonVibration", &Book::MinigameButton::buttonVibration);
  b.Field("_startingScale", &Book::MinigameButton::startingScale);
}

namespace Book {

void MinigameButton::ScaleTo(float s) {
  tween_.Kill();
  tween_ = engine::DOScale(transform(), s, duration);
}

void MinigameButton::OnPointerDown() {
  // A shake starts from the present scale and ends on it; stopping the grow
  // first keeps the two from fighting over the scale.
  tween_.Kill();
  tween_ = engine::DOShakeScale(transform(), duration, tapStrength, buttonVibration, 90);
}

}  // namespace Book
