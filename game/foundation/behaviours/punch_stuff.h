#pragma once
// Wobbles when tapped and drops after a number of taps. While a punch plays
// its collider is off, so taps during it are not received.
#include "engine/core/component.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/ease.h"

class PunchStuff : public engine::Behaviour {
 public:
  engine::Ref<engine::SpriteRenderer> sprite;
  engine::TweenCurve curve;
  engine::Ref<engine::Transform> fallPos;
  int _needPunch = 0;
  float _punchingTime = 0.5f;
  int _punchingVibrato = 10;
  float _punchingElasticity = 1;
  engine::Vector2 _punchVector{0.2f, 0.2f};
  int currentPunch = 0;

  void Punch();
  void Awake() override;
  void OnPointerUpAsButton() override { Punch(); }

 private:
  engine::Ref<engine::Collider2D> _collider;
};
