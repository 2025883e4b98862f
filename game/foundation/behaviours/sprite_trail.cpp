/*
 * Drops copies of a sprite at a steady delay and animates each one away. SetEmit holds the handle
 * of the one emission loop, and EmitElement gives every copy its own Element routine, which scales
 * it, fades it in and out and destroys it. Stopping the emission therefore leaves copies already
 * made to finish.
 */
#include "game/foundation/behaviours/sprite_trail.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/foundation/utilities/extensions.h"

VEXO_REGISTER(SpriteTrail, engine::Behaviour) {
  b.Field("fromRenderer", &SpriteTrail::fromRenderer)
      .Field("colorMultiplier", &SpriteTrail::colorMultiplier)
      .Field("sortingOrderDifference", &SpriteTrail::sortingOrderDifference)
      .Field("delay", &SpriteTrail::delay)
      .Field("appearTime", &SpriteTrail::appearTime)
      .Field("fadeTime", &SpriteTrail::fadeTime)
      .Field("scaleTime", &SpriteTrail::scaleTime)
      .Field("startScale", &SpriteTrail::startScale)
      .Field("finalScale", &SpriteTrail::finalScale)
      .Field("emit", &SpriteTrail::emit)
      .Method("SetEmit", &SpriteTrail::SetEmit)
      .Method("EmitElement", &SpriteTrail::EmitElement);
}

void SpriteTrail::Start() { SetEmit(emit); }

void SpriteTrail::SetEmit(bool value) {
  emit = value;
  if (value) {
    // The handle check keeps a second loop from starting when emission was switched on before
    // Start or is switched on twice.
    if (!emission) emission = StartRoutine(Emission());
  } else if (emission) {
    StopRoutine(emission);
    emission = {};
  }
}

engine::Routine SpriteTrail::Emission() {
  for (;;) {
    EmitElement();
    co_yield engine::WaitSeconds{delay};
  }
}

void SpriteTrail::EmitElement() {
  engine::SpriteRenderer* source = fromRenderer.get();
  if (!source) return;
  engine::SceneObject* copy = engine::SceneObject::Create("Trail");
  // Only the position comes from the source's transform; Element sets the size from startScale and
  // finalScale.
  copy->transform()->set_position(source->transform()->position());
  auto* r = copy->AddComponent<engine::SpriteRenderer>();
  r->sprite = source->sprite;
  r->sorting_order = source->sorting_order + sortingOrderDifference;
  r->color = source->color * colorMultiplier;
  StartRoutine(Element(engine::Ref<engine::SceneObject>(copy)));
}

engine::Routine SpriteTrail::Element(engine::Ref<engine::SceneObject> copy) {
  if (!copy) co_return;
  StartRoutine(Extensions::ScaleOverTime(copy->transform(), startScale, finalScale, scaleTime));
  StartRoutine(Alpha(engine::Ref<engine::SpriteRenderer>(copy->GetComponent<engine::SpriteRenderer>())));
  // Both animations run side by side, so the copy lives as long as the longer one: by default
  // max(0.6, 0.3 + 0.3), or 0.6 seconds.
  co_yield engine::WaitSeconds{std::max(scaleTime, appearTime + fadeTime)};
  if (copy) engine::Destroy(copy.get());
}

engine::Routine SpriteTrail::Alpha(engine::Ref<engine::SpriteRenderer> renderer) {
  if (!renderer) co_return;
  // The target opacity is read before the fade-in starts from 0, or it would be lost.
  float a = renderer->color.a;
  co_yield Extensions::SetAlphaOverTime(renderer.get(), 0, a, appearTime);
  // The copy may have been destroyed during the fade-in, so the renderer is tested again before
  // its colour is read.
  if (!renderer) co_return;
  co_yield Extensions::SetAlphaOverTime(renderer.get(), renderer->color.a, 0, fadeTime);
}
