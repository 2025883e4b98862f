#pragma once
// A second launcher for a ball that is not on a child's hand: Throw sends the
// ball straight up from here; when the launcher is disabled the ball is put
// back where the last throw started. Scene data keeps it disabled until a
// Throw, since enabling it shoots.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/physics/rigidbody2d.h"

namespace AstronomerNew {

class BallController : public engine::Behaviour {
 public:
  float _speed = 12;
  engine::Ref<engine::SceneObject> _ball;
  engine::Ref<engine::Rigidbody2D> _ballRigidbody;

  void OnEnable() override;
  void OnDisable() override;
  void Throw();
  engine::Vector3 StartPos() const { return start_pos_; }

 private:
  engine::Vector3 start_pos_;
};

}  // namespace AstronomerNew
