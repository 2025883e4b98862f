#pragma once
// A child's ball: shot straight up from the slingshot, it hits at most one
// drifting star before its child walks away.
#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"

namespace AstronomerNew {

class StarMovement;
class CharController;

class Ball : public engine::Behaviour {
 public:
  // A ball hit a star (the star is the argument).
  static engine::Event<StarMovement*>& OnHited();

  engine::Ref<engine::Rigidbody2D> _ballRigidbody;
  float _speed = 12;

  void Awake() override;
  void OnEnable() override { ResetAll(); }
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  // Back on the hand: still, kinematic, at its parent's origin.
  void ResetAll();
  void Throw(CharController* child);
  CharController* Character() const;
  engine::Vector3 StartPos() const { return start_; }

 private:
  engine::Ref<engine::Collider2D> collider_;
  engine::Ref<CharController> char_;
  engine::Vector3 start_;
};

}  // namespace AstronomerNew
