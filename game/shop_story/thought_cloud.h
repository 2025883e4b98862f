#pragma once
// A thought bubble over a character with a picture in it (the goods asked
// for, the coin wanted). Fades its own and its children's sprites together.
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"

class ThoughtCloud : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> thoughtRenderer;
  engine::Ref<engine::SceneObject> owner;
  bool IsInAction = false;
  float showByTime = 0.5f;
  float hideByTime = 0.5f;

  engine::Sprite* Sprite() const { return thoughtRenderer ? thoughtRenderer->sprite.get() : nullptr; }
  void Sprite(engine::Sprite* s);
  void Appear();
  void Disappear();
  void HideInstantly();
  engine::Routine HideOverTime();

 private:
  engine::Routine Fade(float from, float to, float seconds, bool deactivate);
  void SetAlpha(float a);
  engine::RoutineHandle fade_;
};
