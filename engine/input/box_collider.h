#pragma once
// A 3D box collider: picked by camera rays and hit by Physics::Raycast.
// Size and center are local; the box follows the object's world matrix.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/ray.h"

namespace engine {

class BoxCollider : public Behaviour {
 public:
  BoxCollider();
  ~BoxCollider() override;

  Vector3 size{1, 1, 1};
  Vector3 center;
  bool is_trigger = false;

  // World-space bounds (axis-aligned around the rotated box).
  Bounds bounds() const;
  // Distance along the ray to the box's surface; false when it misses.
  bool IntersectRay(const Ray& ray, float max_distance, float& distance, Vector3& normal) const;

  static const std::vector<BoxCollider*>& All();
};

}  // namespace engine
