#include "game/picture_book/animate_on_enable.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"

VEXO_REGISTER(Book::ScaleOnEnable, engine::Behaviour) {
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

engine::TweenHandle FadeOnEnable::SetAnimations() {
  engine::Image* image = scene_object()->GetComponent<engine::Image>();
  if (!image) return {};
  image->color.a = 0;
  engine::Ref<engine::Image> ref(image);
  return engine::Tweens::ToFor<float>(
      image, [ref] { return ref ? ref->color.a : 0.0f; },
      [ref](float a) {
        if (auto* im = ref.get()) im->color.a = a;
      },
      basicFade, duration);
}

}  // namespace Book
