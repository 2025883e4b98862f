/*
 * Plays an entrance tween each time the object is enabled. The base class kills the previous
 * tween, asks the subclass for a new one and then sets the delay on it. The subclass applies zero
 * scale or zero alpha at once, so the object is already unseen while the delay runs.
 */
#include "game/picture_book/animate_on_enable.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/transform_tweens.h"

VEXO_REGISTER(Book::ScaleOnEnable, engine::Behaviour) {
  // The field belongs to AnimateOnEnable, so its member pointer has the base's type; the cast
  // gives it the type of the registered class.
  b.Field("_delay", static_cast<float Book::ScaleOnEnable::*>(&Book::AnimateOnEnable::delay));
  b.Field("_duration", static_cast<float Book::ScaleOnEnable::*>(&Book::AnimateOnEnable::duration));
  b.Field("_basicScale", &Book::ScaleOnEnable::basicScale);
}

VEXO_REGISTER(Book::FadeOnEnable, engine::Behaviour) {
  b.Field("_delay", static_cast<float Book::FadeOnEnable::*>(&Book::AnimateOnEnable::delay));
  b.Field("_duration", static_cast<float Book::FadeOnEnable::*>(&Book::AnimateOnEnable::duration));
  b.Field("_basicFade", &Book::FadeOnEnable::basicFade);
}

namespace Book {

void AnimateOnEnable::OnEnable() {
  tween_.Kill();
  tween_ = SetAnimations();
  tween_.SetDelay(delay);
}

engine::TweenHandle ScaleOnEnable::SetAnimations() {
  transform()->set_local_scale({0, 0, 0});
  return engine::DOScale(transform(), basicScale, duration);
}

namespace {
// Fades the alpha of whichever coloured picture the object has.
template <class T>
engine::TweenHandle FadeIn(T* picture, float to, float duration) {
  picture->color.a = 0;
  engine::Ref<T> ref(picture);
  // Both lambdas check the Ref on each call: once it reads null, the getter gives 0 and the setter
  // does nothing.
  return engine::Tweens::ToFor<float>(
      picture, [ref] { return ref ? ref->color.a : 0.0f; },
      [ref](float a) {
        if (auto* p = ref.get()) p->color.a = a;
      },
      to, duration);
}
}  // namespace

engine::TweenHandle FadeOnEnable::SetAnimations() {
  // A book page's backdrop is a sprite in the world; a button's picture may be a UI image.
  if (auto* image = scene_object()->GetComponent<engine::Image>()) return FadeIn(image, basicFade, duration);
  if (auto* sprite = scene_object()->GetComponent<engine::SpriteRenderer>()) return FadeIn(sprite, basicFade, duration);
  // With neither picture present, OnEnable gets an empty handle.
  return {};
}

}  // namespace Book
