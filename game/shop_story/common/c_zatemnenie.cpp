/*
 * Fades a covering sprite by stepping its alpha once a frame, alfa per second. Swap goes to black,
 * changes the location and clears again; FadeIn only clears, and FadeOutAndLoad only darkens
 * before loading a scene. All of them share the one sprite alpha and start from its present value,
 * so they should not overlap.
 */
#include "game/shop_story/common/c_zatemnenie.h"

#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/scene/scene_manager.h"

float C_Zatemnenie::Alpha() const { return msr_spriterend ? msr_spriterend->color.a : 0; }

void C_Zatemnenie::SetAlpha(float a) {
  if (auto* r = msr_spriterend.get()) r->color.a = a;
}

void C_Zatemnenie::f_SetBoxCollOn(bool on) {
  if (auto* c = ms_BoxColl.get()) c->set_enabled(on);
}

void C_Zatemnenie::f_zatemnenie(engine::SceneObject* current, engine::SceneObject* destination) {
  // The routine outlives this call by many frames, so it holds Refs and skips an object destroyed
  // meanwhile.
  StartRoutine(Swap(engine::Ref<engine::SceneObject>(current), engine::Ref<engine::SceneObject>(destination)));
}

engine::Routine C_Zatemnenie::Swap(engine::Ref<engine::SceneObject> current,
                                   engine::Ref<engine::SceneObject> destination) {
  if (auto* r = msr_spriterend.get()) r->scene_object()->SetActive(true);
  // Stays on until the screen is clear again, so taps reach neither location during the change.
  f_SetBoxCollOn(true);
  while (Alpha() <= 1) {
    SetAlpha(Alpha() + alfa * engine::Time::delta_time());
    co_yield nullptr;
  }
  if (auto* c = current.get()) c->SetActive(false);
  if (auto* d = destination.get()) d->SetActive(true);
  // Gives the new location one frame under full black before the cover starts to lift.
  co_yield nullptr;
  while (Alpha() >= 0) {
    SetAlpha(Alpha() - alfa * engine::Time::delta_time());
    co_yield nullptr;
  }
  f_SetBoxCollOn(false);
}

void C_Zatemnenie::f_StarScene(float threshold) { StartRoutine(FadeIn(threshold)); }

engine::Routine C_Zatemnenie::FadeIn(float threshold) {
  f_SetBoxCollOn(false);
  // Stops at the first value below the threshold, so 0.5 leaves the scene about half dimmed and 0
  // clears it.
  while (Alpha() >= threshold) {
    SetAlpha(Alpha() - alfa * engine::Time::delta_time());
    co_yield nullptr;
  }
}

void C_Zatemnenie::f_EndLvl(int build_index) { StartRoutine(FadeOutAndLoad(build_index)); }

engine::Routine C_Zatemnenie::FadeOutAndLoad(int build_index) {
  while (Alpha() <= 1) {
    SetAlpha(Alpha() + alfa * engine::Time::delta_time());
    co_yield nullptr;
  }
  // Reached only once alpha is past 1, so the load begins behind a black screen.
  engine::SceneManager::LoadScene(build_index);
}

VEXO_REGISTER(C_Zatemnenie, engine::Behaviour) {
  b.Field("msr_spriterend", &C_Zatemnenie::msr_spriterend)
      .Field("alfa", &C_Zatemnenie::alfa)
      .Field("ms_BoxColl", &C_Zatemnenie::ms_BoxColl);
}
