#pragma once
// The black cover between the locations of one shop scene: the screen goes
// black, one location object goes off and the next on at full black, and the
// screen clears again. The alpha is stepped past 1 and below 0 on purpose
// (the renderer keeps it unclamped).
#include "engine/core/scene_object.h"
#include "engine/input/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"

class C_Zatemnenie : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> msr_spriterend;
  float alfa = 1;                               // alpha per second
  engine::Ref<engine::BoxCollider> ms_BoxColl;  // swallows taps while a swap runs; may be empty

  void f_zatemnenie(engine::SceneObject* current, engine::SceneObject* destination);
  void f_StarScene(float threshold);
  void f_EndLvl(int build_index);
  void f_SetBoxCollOn(bool on);
  // Runs a swap to its end (for callers that wait).
  engine::Routine Swap(engine::Ref<engine::SceneObject> current, engine::Ref<engine::SceneObject> destination);

 private:
  float Alpha() const;
  void SetAlpha(float a);
  engine::Routine FadeIn(float threshold);
  engine::Routine FadeOutAndLoad(int build_index);
};
