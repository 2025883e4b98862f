#pragma once
// Collider picking. A Picker reports the colliders under a screen point for
// one camera; the 2D physics module registers one for 2D colliders, this
// module one for 3D box colliders. Pointer dispatch asks every picker and
// gives the press to the nearest hit (smallest distance along the camera's
// view; ties go to the object whose renderer draws on top).
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Camera;
class Component;
class SceneObject;

struct PickHit {
  SceneObject* object = nullptr;  // receives the pointer hooks
  Component* collider = nullptr;  // the collider hit (identity for up-as-button)
  // Camera-space depth of the hit: distance in front of the camera's position
  // along its view (for a 2D collider, the z of its object in camera space).
  float distance = 0;
};

class Picker {
 public:
  virtual ~Picker() = default;
  // Appends hits under `screen` (pixels, y up) seen through `camera`. Only
  // enabled colliders on active objects; the dispatcher checks the culling mask.
  virtual void Pick(const Camera& camera, Vector2 screen, std::vector<PickHit>& out) = 0;
};

class Pickers {
 public:
  static void Register(Picker* picker);  // not owned; unregister before deleting
  static void Unregister(Picker* picker);
  static const std::vector<Picker*>& All();
  // The top-most hit under a screen point over the cameras (highest depth first); false when none.
  static bool PickTop(Vector2 screen, PickHit& out);
};

}  // namespace engine
