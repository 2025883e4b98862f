/*
 * Throws a child's ball and turns its hit on a visible star into one shared event. Throw frees the
 * body and gives it a single upward impulse; the trigger handler marks the star as hit, switches
 * both colliders off and raises the event.
 */
#include "game/constellations/catch_ball.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/runtime/startup.h"
#include "game/constellations/slingshot_kids.h"
#include "game/constellations/star_movement.h"

VEXO_REGISTER(AstronomerNew::Ball, engine::Behaviour) {
  b.Field("_ballRigidbody", &AstronomerNew::Ball::_ballRigidbody).Field("_speed", &AstronomerNew::Ball::_speed);
}

namespace AstronomerNew {
namespace {
// The event is static and outlives the scene's objects, so its listeners are dropped at shutdown.
void ClearBallEvents() { Ball::OnHited().Clear(); }
VEXO_ON_SHUTDOWN(ClearBallEvents);
}  // namespace

engine::Event<StarMovement*>& Ball::OnHited() {
  static engine::Event<StarMovement*> e;
  return e;
}

void Ball::Awake() { collider_ = engine::Ref<engine::Collider2D>(scene_object()->GetComponent<engine::Collider2D>()); }

CharController* Ball::Character() const { return char_.get(); }

void Ball::ResetAll() {
  if (auto* c = collider_.get()) c->set_enabled(true);
  transform()->set_local_position({0, 0, 0});
  if (auto* body = _ballRigidbody.get()) {
    body->set_velocity({0, 0});
    body->set_is_kinematic(true);
    const engine::Vector3 p = transform()->position();
    body->set_position({p.x, p.y});
  }
}

void Ball::Throw(CharController* child) {
  char_ = engine::Ref<CharController>(child);
  // Enabling a disabled ball runs ResetAll, which makes the body kinematic, so this has to come
  // before the body is freed below.
  set_enabled(true);
  start_ = transform()->position();
  if (auto* body = _ballRigidbody.get()) {
    body->set_position({start_.x, start_.y});
    body->set_is_kinematic(false);
    body->set_velocity({0, 0});
    body->AddForce({0, _speed}, engine::ForceMode2D::Impulse);
  }
}

void Ball::OnTriggerEnter2D(engine::Collider2D* other) {
  auto* star = other ? other->scene_object()->GetComponent<StarMovement>() : nullptr;
  if (!star || !star->visible()) return;
  star->Hit();
  other->set_enabled(false);
  // Without its collider the ball can't hit a second star until ResetAll turns it on again.
  if (auto* c = collider_.get()) c->set_enabled(false);
  OnHited()(star);
}

}  // namespace AstronomerNew
