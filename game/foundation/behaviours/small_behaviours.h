#pragma once
// SpriteShapeFixedPosition pins one spline point to a transform; Box1 is a
// test mover; FitBoxCollider2D holds designer references only.
#include "engine/core/component.h"
#include "engine/effects/sprite_shape_controller.h"
#include "engine/physics/collider2d.h"
#include "engine/render/renderer.h"
#include "game/foundation/core/custom_editor.h"

class SpriteShapeFixedPosition : public engine::Behaviour {
 public:
  // Negative counts from the end: -1 is the last point.
  int pointIndex = -1;
  engine::Ref<engine::Transform> point;
  engine::Ref<engine::SpriteShapeController> controller;
  engine::Vector3 offset;

  void Update() override;

 private:
  engine::Spline* spline = nullptr;
};

class Box1 : public engine::Behaviour {
 public:
  void Update() override;
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class FitBoxCollider2D : public CustomEditorComponent {
 public:
  engine::Ref<engine::Renderer> renderer;
  engine::Ref<engine::BoxCollider2D> boxCollider;
};
