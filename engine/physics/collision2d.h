#pragma once
// What a collision hook is told: the other collider and its object, the
// relative velocity and the contact points (world space).
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

struct ContactPoint2D {
  Vector2 point;
  Vector2 normal;  // from this object towards the other one
  float separation = 0;
};

struct Collision2D {
  Collider2D* collider = nullptr;        // the other collider
  Collider2D* other_collider = nullptr;  // this object's collider
  Rigidbody2D* rigidbody = nullptr;      // the other collider's body, if any
  SceneObject* scene_object = nullptr;   // the other collider's object
  Transform* transform = nullptr;
  // Velocity of the other body relative to this one, taken when the contact
  // began (enter) or after the step (stay, exit).
  Vector2 relative_velocity;
  std::vector<ContactPoint2D> contacts;
  int contact_count() const { return static_cast<int>(contacts.size()); }
  const ContactPoint2D& GetContact(int i) const { return contacts.at(static_cast<size_t>(i)); }
};

}  // namespace engine
