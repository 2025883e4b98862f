#pragma once
// Leaves a trail of fading, growing copies of a sprite behind a moving object.
#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"

class SpriteTrail : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> fromRenderer;
  engine::Color colorMultiplier = engine::Color::white();
  int sortingOrderDifference = 1;
  float delay = 0.3f;
  float appearTime = 0.3f;
  float fadeTime = 0.3f;
  float scaleTime = 0.6f;
  engine::Vector3 startScale{0.8f, 0.8f, 0.8f};
  engine::Vector3 finalScale{1.2f, 1.2f, 1.2f};

  bool Emit() const { return emit; }
  // True starts the emission unless it runs; false stops it.
  void SetEmit(bool value);
  // One copy now; nothing without a source renderer.
  void EmitElement();
  bool emitting() const { return static_cast<bool>(emission); }

  void Start() override;

  bool emit = false;

 private:
  engine::Routine Emission();
  engine::Routine Element(engine::Ref<engine::SceneObject> copy);
  engine::Routine Alpha(engine::Ref<engine::SpriteRenderer> renderer);
  engine::RoutineHandle emission;
};
