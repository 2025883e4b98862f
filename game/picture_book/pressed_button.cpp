/*
 * Fades a button's pictures on a press and restores them on enable. The first press stores the
 * colours in one list, images before sprites, and OnEnable walks both lists in that same order to
 * put them back. Tweens are killed before a restore or a new press, so an old one cannot overwrite
 * the new colour.
 */
#include "game/picture_book/pressed_button.h"

#include "engine/core/registry.h"

VEXO_REGISTER(Book::PressedButton, engine::Behaviour) {
  b.Field("_buttonImages", &Book::PressedButton::buttonImages);
  b.Field("_buttonSprites", &Book::PressedButton::buttonSprites);
  b.Field("_darkeningTime", &Book::PressedButton::darkeningTime);
}

namespace Book {

void PressedButton::KillTweens() {
  for (auto& t : tweens_) t.Kill();
  tweens_.clear();
}

void PressedButton::RememberOriginals() {
  // Once the list is full, later presses keep it, so darkened colours are not taken for originals.
  if (originals_.size() == buttonImages.size() + buttonSprites.size()) return;
  originals_.clear();
  // An empty reference still takes a place, which keeps the indexes in step.
  for (const auto& i : buttonImages) originals_.push_back(i ? i->color : engine::Color::white());
  for (const auto& s : buttonSprites) originals_.push_back(s ? s->color : engine::Color::white());
}

void PressedButton::OnEnable() {
  KillTweens();
  // Nothing pressed yet: nothing to put back.
  if (originals_.size() != buttonImages.size() + buttonSprites.size()) return;
  size_t k = 0;
  for (auto& i : buttonImages) {
    if (auto* p = i.get()) p->color = originals_[k];
    ++k;
  }
  for (auto& s : buttonSprites) {
    if (auto* p = s.get()) p->color = originals_[k];
    ++k;
  }
}

void PressedButton::OnDisable() { KillTweens(); }

template <class T>
void PressedButton::Darken(T* picture) {
  if (!picture) return;
  engine::Ref<T> ref(picture);
  tweens_.push_back(engine::Tweens::ToFor<engine::Color>(
      picture, [ref] { return ref ? ref->color : engine::Color::white(); },
      [ref](engine::Color c) {
        if (auto* p = ref.get()) p->color = c;
      },
      DarkerColor(picture->color), darkeningTime));
}

void PressedButton::OnPointerDown() {
  RememberOriginals();
  KillTweens();
  for (auto& i : buttonImages) Darken(i.get());
  for (auto& s : buttonSprites) Darken(s.get());
}

}  // namespace Book
