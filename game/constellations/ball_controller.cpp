#include "game/constellations/ball_controller.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

VEXO_REGISTER(AstronomerNew::BallController, engine::Behaviour) {
  using B = AstronomerNew::BallController;
  b.Field("_speed", &B::_speed).Field("_ball", &B::_ball).Field("_ballRigidbody", &B::_ballRigidbody);
}

namespace AstronomerNew {

void BallController::Throw() {
  start_pos_ = transform()->position();
  if (auto* b = _ball.get()) b->SetActive(true);
  set_enabled(true);
}

void BallController::OnEnable() {
  auto* body = _ballRigidbody.get();
  if (body) body->set_velocity({0, 0});
  // One impulse per throw: the launcher switches itself off at once, which
  // also readies the ball's way back for the next disable.
  set_enabled(false);
  if (body) body->AddForce({0, _speed}, engine::ForceMode2D::Impulse);
}

void BallController::OnDisable() {
  auto* body = _ballRigidbody.get();
  if (!body) return;
  body->scene_object()->transform()->set_position(start_pos_);
  body->set_position({start_pos_.x, start_pos_.y});
}

}  // namespace AstronomerNew
