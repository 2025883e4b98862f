#pragma once
// The 2D physics world's settings and queries.
//
// The world steps once after each FixedUpdate pass at fixed_delta_time
// (velocity iterations 8, position iterations 3). Contacts are recorded
// during the step and their hooks delivered after it: collision and trigger
// enter/stay/exit to the components of both objects (and of the attached
// bodies' objects). World changes made inside hooks are applied after the
// delivery, so hooks may create and destroy bodies freely.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Rigidbody2D* rigidbody = nullptr;
  Transform* transform = nullptr;
  Vector2 point;
  Vector2 normal;
  float distance = 0;
  float fraction = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr uint32_t kAllLayers = 0xffffffffu;
  static constexpr uint32_t kDefaultRaycastLayers = ~(1u << 2);  // all but "Ignore Raycast"

  static Vector2 gravity();
  static void set_gravity(Vector2 g);
  static int velocity_iterations;  // 8
  static int position_iterations;  // 3
  // Queries report triggers (true) and colliders containing a ray's start (true).
  static bool queries_hit_triggers;
  static bool queries_start_in_colliders;

  // The collision matrix between object layers (all pairs collide by default).
  static void IgnoreLayerCollision(int layer_a, int layer_b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer_a, int layer_b);
  // Layers that collide with `layer`.
  static uint32_t GetLayerCollisionMask(int layer);

  // Colliders at a world point, lowest z first.
  static Collider2D* OverlapPoint(Vector2 point, uint32_t layer_mask = kAllLayers);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, uint32_t layer_mask = kAllLayers);
  static Collider2D* OverlapCircle(Vector2 center, float radius, uint32_t layer_mask = kAllLayers);
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius, uint32_t layer_mask = kAllLayers);
  // The first collider along the ray; an empty hit when none.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                              float distance = std::numeric_limits<float>::infinity(),
                              uint32_t layer_mask = kDefaultRaycastLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction,
                                              float distance = std::numeric_limits<float>::infinity(),
                                              uint32_t layer_mask = kDefaultRaycastLayers);

  // Steps the world by dt and delivers its hooks (the physics system calls this).
  static void Simulate(float dt);
  // Pushes moved transforms and changed settings into the world (done before
  // every step and every query).
  static void SyncTransforms();
  // Drops the world and every setting (engine shutdown; tests).
  static void Reset();
};

}  // namespace engine
