/*
 * Keeps a list of live box colliders and tests rays against them. Constructors and destructors
 * maintain the list, and the picker registered at static initialisation walks it to turn a screen
 * point into hits. The picker leaves the geometry to IntersectRay, which works in the box's local
 * space and reports a world distance and normal.
 */
#include "engine/input/box_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/live_list.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/input/pickable.h"
#include "engine/render/camera.h"

namespace engine {

namespace {
std::vector<BoxCollider*>& List() { return LiveList<BoxCollider>(); }

bool Degenerate(Vector3 s) { return std::fabs(s.x) < 1e-6f || std::fabs(s.y) < 1e-6f || std::fabs(s.z) < 1e-6f; }

// 3D boxes under the pointer, by the camera ray.
class BoxPicker : public Picker {
 public:
  void Pick(const Camera& camera, Vector2 screen, std::vector<PickHit>& out) override {
    Ray ray = camera.ScreenPointToRay({screen.x, screen.y, 0});
    for (BoxCollider* b : BoxCollider::All()) {
      if (!b->is_active_and_enabled()) continue;
      float d;
      Vector3 n;
      if (b->IntersectRay(ray, camera.far_clip_plane, d, n))
        out.push_back({b->scene_object(), b, d + camera.near_clip_plane});
    }
  }
};
BoxPicker g_picker;
[[maybe_unused]] const bool kRegistered = (Pickers::Register(&g_picker), true);
}  // namespace

BoxCollider::BoxCollider() { List().push_back(this); }
BoxCollider::~BoxCollider() { std::erase(List(), this); }

const std::vector<BoxCollider*>& BoxCollider::All() { return List(); }

// Transforms all eight corners and takes their extremes, since rotation can make any corner the
// outermost. The bits of i pick the signs: i = 5 gives +x, -y, +z. The result is centre and
// half-size, so extremes of -1 and 3 on an axis give 1 and 2.
Bounds BoxCollider::bounds() const {
  Matrix4x4 m = transform()->local_to_world();
  Vector3 h = size * 0.5f;
  Vector3 mn{1e30f, 1e30f, 1e30f}, mx{-1e30f, -1e30f, -1e30f};
  for (int i = 0; i < 8; ++i) {
    Vector3 p = m.MultiplyPoint(center + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z});
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y), std::min(mn.z, p.z)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y), std::max(mx.z, p.z)};
  }
  return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

bool BoxCollider::IntersectRay(const Ray& ray, float max_distance, float& distance, Vector3& normal) const {
  Transform* t = transform();
  if (Degenerate(t->lossy_scale()) || Degenerate(size)) return false;
  // Slab test in local space; an affine map keeps the ray parameter, so t is a world distance.
  Matrix4x4 inv = t->world_to_local();
  Vector3 o = inv.MultiplyPoint(ray.origin) - center;
  // Not renormalised after the transform, or distances would come out in local units. At scale 2,
  // a ray from z = -5 along +z becomes origin -2.5, direction 0.5; the unit box's near face gives
  // (-0.5 + 2.5) / 0.5 = 4, the world distance.
  Vector3 d = inv.MultiplyVector(ray.direction.normalized());
  Vector3 h = size * 0.5f;
  // A negative size would otherwise turn the parallel-ray range check inside out.
  h = {std::fabs(h.x), std::fabs(h.y), std::fabs(h.z)};
  float t0 = -1e30f, t1 = 1e30f;
  int axis = -1;
  float sign = 0;
  const float oc[3] = {o.x, o.y, o.z}, dc[3] = {d.x, d.y, d.z}, hc[3] = {h.x, h.y, h.z};
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this slab can't be divided by its direction; it misses if it starts
    // outside and otherwise leaves the interval unchanged.
    if (std::fabs(dc[i]) < 1e-9f) {
      if (oc[i] < -hc[i] || oc[i] > hc[i]) return false;
      continue;
    }
    float a = (-hc[i] - oc[i]) / dc[i], b = (hc[i] - oc[i]) / dc[i];
    float s = -1;
    if (a > b) {
      std::swap(a, b);
      s = 1;
    }
    // The latest entry among the slabs is where the ray meets the box, so that axis and side
    // supply the normal.
    if (a > t0) {
      t0 = a;
      axis = i;
      sign = s;
    }
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  if (t0 < 0 || axis < 0 || t0 > max_distance) return false;  // behind, or starting inside
  distance = t0;
  Vector3 ln{axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
  normal = t->TransformDirection(ln).normalized();
  return true;
}

VEXO_REGISTER(BoxCollider, Behaviour) {
  b.Field("size", &BoxCollider::size)
      .Field("center", &BoxCollider::center)
      .Field("is_trigger", &BoxCollider::is_trigger);
}

}  // namespace engine
