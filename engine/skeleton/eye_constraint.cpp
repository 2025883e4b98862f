/*
 * Shifts a set of eye transforms towards a target within a small radius. Awake() saves local
 * positions for ReloadStartPositions(), OnEnable() measures the rest points, and DoUpdate() moves
 * the eyes from these. The lists run parallel by index and loops stop at the shorter one, so eyes
 * appended later stay still until the next OnEnable().
 */
#include "engine/skeleton/eye_constraint.h"

#include "engine/core/registry.h"
#include "engine/skeleton/instances.h"

namespace engine {

EyeConstraint::EyeConstraint() { Instances<EyeConstraint>::Add(this); }
EyeConstraint::~EyeConstraint() { Instances<EyeConstraint>::Remove(this); }
const std::vector<EyeConstraint*>& EyeConstraint::All() { return Instances<EyeConstraint>::All(); }

void EyeConstraint::Awake() {
  start_positions.clear();
  // A null eye gets a zero entry so that later indexes still match.
  for (auto& e : eyes) start_positions.push_back(e ? e->local_position() : Vector3{});
}

void EyeConstraint::OnEnable() {
  rest_points.clear();
  Vector3 sum;
  int n = 0;
  for (auto& e : eyes) {
    Vector3 p = e ? transform()->InverseTransformPoint(e->position()) : Vector3{};
    rest_points.push_back(p);
    if (e) {
      sum += p;
      ++n;
    }
  }
  // Null eyes are left out of the mean: rest points at x = -1 and x = 3 give a centre at x = 1.
  if (auto_center && n > 0) center_point = sum / static_cast<float>(n);
}

void EyeConstraint::ReloadStartPositions() {
  for (size_t i = 0; i < eyes.size() && i < start_positions.size(); ++i)
    if (Transform* e = eyes[i].get()) e->set_local_position(start_positions[i]);
}

void EyeConstraint::DoUpdate(float dt) {
  if (Transform* t = target.get()) target_position = t->position();
  Vector3 center = transform()->TransformPoint(center_point);
  Vector3 goal = target_position - center;
  // An offset of (3, 4, 0) becomes (0.6, 0.8, 0), which radius 0.5 turns into a shift of (0.3,
  // 0.4, 0); an offset shorter than 1 shifts the eye proportionally less.
  if (goal.magnitude() > 1) goal = goal.normalized();
  for (size_t i = 0; i < eyes.size() && i < rest_points.size(); ++i) {
    Transform* e = eyes[i].get();
    if (!e) continue;
    Vector3 rest = transform()->TransformPoint(rest_points[i]);
    e->set_position(Vector3::MoveTowards(e->position(), rest + goal * radius, speed * dt));
  }
}

VEXO_REGISTER(EyeConstraint, engine::Behaviour) {
  b.Field("eyes", &EyeConstraint::eyes)
      .Field("radius", &EyeConstraint::radius)
      .Field("target", &EyeConstraint::target)
      .Field("target_position", &EyeConstraint::target_position)
      .Field("speed", &EyeConstraint::speed)
      .Field("center_point", &EyeConstraint::center_point)
      .Field("auto_center", &EyeConstraint::auto_center)
      .Method("ReloadStartPositions", &EyeConstraint::ReloadStartPositions);
}

}  // namespace engine
