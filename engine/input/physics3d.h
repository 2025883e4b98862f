#pragma once
// Ray queries against 3D box colliders.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/ray.h"

namespace engine {

class BoxCollider;
class SceneObject;
class Transform;

struct RaycastHit {
  BoxCollider* collider = nullptr;
  SceneObject* object = nullptr;
  Transform* transform = nullptr;
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  const std::string& tag() const;  // the hit object's tag (empty without a hit)
};

class Physics {
 public:
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"
  // Nearest enabled, active box hit within distance whose layer is in the mask.
  static bool Raycast(Vector3 origin, Vector3 direction, float distance, uint32_t layer_mask, RaycastHit& hit);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float distance = std::numeric_limits<float>::infinity(),
                      uint32_t layer_mask = kDefaultRaycastLayers) {
    return Raycast(ray.origin, ray.direction, distance, layer_mask, hit);
  }
  // Every hit, nearest first.
  static std::vector<RaycastHit> RaycastAll(const Ray& ray, float distance = std::numeric_limits<float>::infinity(),
                                            uint32_t layer_mask = kDefaultRaycastLayers);
  // Triggers are hit too unless this is false.
  static bool queries_hit_triggers;
};

}  // namespace engine
