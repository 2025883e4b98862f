/*
 * Fades a thought bubble's sprites in and out and lets a character show it for a moment. Appear
 * and Disappear each stop the fade held in fade_ before starting a new one, so two fades started
 * through them never write alpha together. The instant versions stop the fade and jump to its end
 * state. isInAction_ is true while a fade runs, and hidden means the whole object is inactive.
 */
#include "game/foundation/characters/thought_cloud.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/foundation/utilities/extensions.h"

VEXO_REGISTER(ThoughtCloud, CustomEditorComponent) {
  b.Field("thoughtRenderer", &ThoughtCloud::thoughtRenderer)
      .Field("showByTime", &ThoughtCloud::showByTime)
      .Field("hideByTime", &ThoughtCloud::hideByTime)
      .Field("toHide", &ThoughtCloud::toHide)
      .Field("owner", &ThoughtCloud::owner)
      .Method("Appear", &ThoughtCloud::Appear)
      .Method("Disappear", &ThoughtCloud::Disappear)
      .Method("ShowInstantly", &ThoughtCloud::ShowInstantly)
      .Method("HideInstantly", &ThoughtCloud::HideInstantly);
}
VEXO_REGISTER(Someone, Dummy) { b.Field("thought", &Someone::thought); }

void ThoughtCloud::Awake() {
  if (auto* a = GetComponentInChildren<engine::Animator>(true)) a->speed = engine::Random::Range(0.8f, 1.0f);
}

engine::Sprite* ThoughtCloud::Sprite() const {
  auto* r = thoughtRenderer.get();
  return r ? r->sprite.get() : nullptr;
}

void ThoughtCloud::SetSprite(engine::Sprite* sprite) {
  if (auto* r = thoughtRenderer.get()) r->sprite = engine::Ref<engine::Sprite>(sprite);
}

void ThoughtCloud::StopFade() { Extensions::StopAndSetNullCoroutine(this, fade_); }

void ThoughtCloud::SetAlphaForAll(float alpha) {
  for (auto& r : toHide)
    if (auto* s = r.get()) Extensions::SetAlpha(s, alpha);
}

void ThoughtCloud::Appear() {
  // Activated before StartRoutine so that the object is live when the fade begins on it.
  scene_object()->SetActive(true);
  StopFade();
  fade_ = StartRoutine(ShowOverTime());
}

void ThoughtCloud::ShowInstantly() {
  scene_object()->SetActive(true);
  StopFade();
  SetAlphaForAll(1);
  // A fade that was stopped never reaches its own last lines, so the flag is cleared here.
  isInAction_ = false;
}

void ThoughtCloud::Disappear() {
  if (!scene_object()->active_self()) return;
  StopFade();
  fade_ = StartRoutine(HideOverTime());
}

void ThoughtCloud::HideInstantly() {
  if (!scene_object()->active_self()) return;
  StopFade();
  scene_object()->SetActive(false);
  isInAction_ = false;
}

engine::Routine ThoughtCloud::ShowOverTime() {
  scene_object()->SetActive(true);
  SetAlphaForAll(0);
  isInAction_ = true;
  co_yield Extensions::Lerp<float>(this, showByTime, 0.0f, 1.0f, Extensions::LerpReal,
                                   [this](float a) { SetAlphaForAll(a); });
  isInAction_ = false;
}

engine::Routine ThoughtCloud::HideOverTime() {
  SetAlphaForAll(1);
  isInAction_ = true;
  co_yield Extensions::Lerp<float>(this, hideByTime, 1.0f, 0.0f, Extensions::LerpReal,
                                   [this](float a) { SetAlphaForAll(a); });
  // Cleared before the object goes inactive, in case deactivation ends this routine.
  isInAction_ = false;
  scene_object()->SetActive(false);
}

engine::Routine Someone::Think() {
  SetAnimatorTransition("Thought", true);
  if (auto* c = thought.get()) c->Appear();
  co_yield engine::WaitSeconds{1};
  SetAnimatorTransition("Thought", false);
  // The fade runs on its own: with the default hideByTime of 0.5 s it outlasts the 0.3 s wait
  // below by about 0.2 s.
  if (auto* c = thought.get()) c->Disappear();
  co_yield engine::WaitSeconds{0.3f};
}
