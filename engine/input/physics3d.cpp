/*
 * Answers ray queries by testing every listed box collider, filtered by active state, trigger
 * setting and layer, and sorting the hits by distance.
 */
#include "engine/input/physics3d.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/input/box_collider.h"

namespace engine {

bool Physics::queries_hit_triggers = true;

const std::string& RaycastHit::tag() const {
  // A static empty string gives the returned reference something lasting to point to when nothing
  // was hit.
  static const std::string kNone;
  return object ? object->tag() : kNone;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float distance, uint32_t layer_mask) {
  std::vector<RaycastHit> out;
  Ray r{ray.origin, ray.direction.normalized()};
  if (r.direction == Vector3{}) return out;
  for (BoxCollider* b : BoxCollider::All()) {
    if (!b->is_active_and_enabled() || (b->is_trigger && !queries_hit_triggers)) continue;
    int layer = b->scene_object()->layer();
    // The range check keeps the shift valid. A mask of 5 accepts layers 0 and 2.
    if (layer < 0 || layer > 31 || !((layer_mask >> layer) & 1u)) continue;
    RaycastHit h;
    if (!b->IntersectRay(r, distance, h.distance, h.normal)) continue;
    h.collider = b;
    h.object = b->scene_object();
    h.transform = b->transform();
    h.point = r.GetPoint(h.distance);
    out.push_back(h);
  }
  // Nearest first; hits at equal distance keep the collider list's order.
  std::stable_sort(out.begin(), out.end(),
                   [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
  return out;
}

// Leaves hit untouched on a miss.
bool Physics::Raycast(Vector3 origin, Vector3 direction, float distance, uint32_t layer_mask, RaycastHit& hit) {
  auto all = RaycastAll({origin, direction}, distance, layer_mask);
  if (all.empty()) return false;
  hit = all.front();
  return true;
}

}  // namespace engine
