/*
 * Registers three small components and moves things in two of them every frame: a chosen spline
 * point follows a transform, and Box1 drifts along its own right axis.
 */
#include "game/foundation/behaviours/small_behaviours.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"

VEXO_REGISTER(SpriteShapeFixedPosition, engine::Behaviour) {
  b.Field("pointIndex", &SpriteShapeFixedPosition::pointIndex)
      .Field("point", &SpriteShapeFixedPosition::point)
      .Field("controller", &SpriteShapeFixedPosition::controller);
}

VEXO_REGISTER(Box1, engine::Behaviour) {}

VEXO_REGISTER(FitBoxCollider2D, CustomEditorComponent) {
  b.Field("renderer", &FitBoxCollider2D::renderer).Field("boxCollider", &FitBoxCollider2D::boxCollider);
}

void SpriteShapeFixedPosition::Update() {
  engine::SpriteShapeController* c = controller.get();
  engine::Transform* p = point.get();
  if (!c || !p) return;
  spline = &c->spline;
  int count = spline->GetPointCount();
  // With 5 points, -1 becomes 4, the last one, while -6 becomes -1 and is turned away by the range
  // check.
  int i = pointIndex < 0 ? count + pointIndex : pointIndex;
  if (i < 0 || i >= count) return;  // a spline edited shorter than the index
  // The spline takes positions in the controller's local space, so the world position is converted
  // first.
  offset = c->transform()->InverseTransformPoint(p->position());
  spline->SetPosition(i, offset);
}

void Box1::Update() {
  engine::Transform* t = transform();
  // Scaling by frame time keeps the speed at one unit a second at any frame rate.
  t->set_position(t->position() + t->right() * engine::Time::delta_time());
}

void Box1::OnCollisionEnter2D(const engine::Collision2D&) { engine::Log::Info("entered"); }
