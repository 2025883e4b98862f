#include "game/picture_book/pressed_button.h"

#include "engine/core/registry.h"

VEXO_REGISTER(Book::PressedButton, engine::Behaviour) {
  b.Field("_buttonImages", &Book::PressedButton::buttonImages);
  b.Field("_darkeningTime", &Book::PressedButton::darkeningTime);
}

namespace Book {

void PressedButton::RememberOriginals() {
  if (originals_.size() == buttonImages.size()) return;
  originals_.clear();
  for (const auto& image : buttonImages) originals_.push_back(image ? image->color : engine::Color::white());
}

void PressedButton::KillTweens() {
  for (auto& t : tweens_) t.Kill();
  tweens_.clear();
}

void PressedButton::OnEnable() {
  if (originals_.size() != buttonImages.size()) return;
  KillTweens();
  for (size_t i = 0; i < buttonImages.size(); ++i)
    if (auto* image = buttonImages[i].get()) image->color = originals_[i];
}

void PressedButton::OnDisable() { KillTweens(); }

void PressedButton::OnPointerDown() {
  RememberOriginals();
  KillTweens();
  for (size_t i = 0; i < buttonImages.size(); ++i) {
    engine::Image* image = buttonImages[i].get();
    if (!image) continue;
    engine::Ref<engine::Image> ref(image);
    tweens_.push_back(engine::Tweens::ToFor<engine::Color>(
        image, [ref] { return ref ? ref->color : engine::Color::white(); },
        [ref](engine::Color c) {
          if (auto* im = ref.get()) im->color = c;
        },
        DarkerColor(originals_[i]), darkeningTime));
  }
}

}  // namespace Book
