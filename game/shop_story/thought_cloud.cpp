/*
 * Shows and hides the bubble by running one alpha ramp, Fade, over its sprite renderers. Appear
 * and Disappear keep the running fade in fade_ and stop it before starting another, so two ramps
 * never fight over the alpha.
 */
#include "game/shop_story/thought_cloud.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/time.h"

void ThoughtCloud::Sprite(engine::Sprite* s) {
  if (auto* r = thoughtRenderer.get()) r->sprite = s;
}

void ThoughtCloud::SetAlpha(float a) {
  for (auto* r : scene_object()->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->color.a = a;
}

// May run on another component's runner (HideOverTime): holds the cloud weakly.
engine::Routine ThoughtCloud::Fade(float from, float to, float seconds, bool deactivate) {
  engine::Ref<ThoughtCloud> self(this);
  IsInAction = true;
  // Linear in time: 0.125 s into a 0.5 s fade from 0 to 1 gives 0.25. With zero seconds the loop
  // is skipped, so nothing divides by zero.
  for (float t = 0; t < seconds; t += engine::Time::delta_time()) {
    SetAlpha(from + (to - from) * std::clamp(t / seconds, 0.0f, 1.0f));
    co_yield nullptr;
    if (!self) co_return;
  }
  SetAlpha(to);
  IsInAction = false;
  if (deactivate) scene_object()->SetActive(false);
}

void ThoughtCloud::Appear() {
  scene_object()->SetActive(true);
  StopRoutine(fade_);
  SetAlpha(0);
  fade_ = StartRoutine(Fade(0, 1, showByTime, false));
}

void ThoughtCloud::Disappear() {
  if (!scene_object()->active_in_hierarchy()) return;
  StopRoutine(fade_);
  fade_ = StartRoutine(Fade(1, 0, hideByTime, true));
}

void ThoughtCloud::HideInstantly() {
  StopRoutine(fade_);
  // A stopped Fade never reaches its own reset of this flag.
  IsInAction = false;
  scene_object()->SetActive(false);
}

// Not kept in fade_, so whoever runs it must stop it.
engine::Routine ThoughtCloud::HideOverTime() {
  SetAlpha(1);
  co_yield Fade(1, 0, hideByTime, true);
}

VEXO_REGISTER(ThoughtCloud, engine::Behaviour) {
  b.Field("thoughtRenderer", &ThoughtCloud::thoughtRenderer)
      .Field("owner", &ThoughtCloud::owner)
      .Field("showByTime", &ThoughtCloud::showByTime)
      .Field("hideByTime", &ThoughtCloud::hideByTime);
}
