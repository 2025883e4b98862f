#pragma once
// 2D colliders. A collider belongs to the nearest Rigidbody2D on its object
// or a parent; without one it gets an implicit static body of its own that
// follows its transform. Shapes are taken through the object's world matrix
// (position, rotation, scale), so scaled and mirrored objects collide as drawn.
//
// Like the body, a collider reads its fields at each physics step (or at a
// query) and rebuilds its Box2D fixtures only when its shape changed.
// Degenerate shapes (zero size, fewer than three distinct points) make no
// fixture rather than tripping Box2D's assertions.
#include <string>
#include <vector>

#include "engine/core/component.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Renderer;

// Geometry a collider describes in its object's local space.
struct Shape2D {
  enum class Kind { Polygon, Circle, Edge };
  Kind kind = Kind::Polygon;
  std::vector<Vector2> points;  // polygon (convex or not) or edge chain
  Vector2 center;               // circle
  float radius = 0;             // circle
  bool operator==(const Shape2D&) const = default;
};

class Collider2D : public Behaviour {
 public:
  Collider2D();
  ~Collider2D() override;

  Vector2 offset;
  bool is_trigger = false;
  float density = 1;  // only places the centre of mass: bodies keep their own mass
  float friction = 0.4f;
  float bounciness = 0;

  // The body this collider is attached to (null: none, a static collider).
  Rigidbody2D* attached_rigidbody() const;
  // World-space axis-aligned bounds of the shape (as built, else as described).
  Bounds bounds() const;
  // Whether the world point lies inside the shape (edges contain nothing).
  bool OverlapPoint(Vector2 point) const;
  // Whether this collider touches `other` now (after the last step).
  bool IsTouching(const Collider2D* other) const;

  // Local-space geometry, offset included.
  virtual void GetShapes(std::vector<Shape2D>& out) const = 0;
  // Whether GetShapes would give exactly `shapes`; colliders answer without
  // building them, as every physics step asks.
  virtual bool HasShapes(const std::vector<Shape2D>& shapes) const;

  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }
  bool OwnsFixture(const b2Fixture* f) const;
  static const std::vector<Collider2D*>& All();
  unsigned long serial() const { return serial_; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody2D;
  // `body_synced`: the attached body was synced just before (a whole-world sync).
  void Sync(bool body_synced = false);
  void Rebuild(b2Body* body, const std::vector<Shape2D>& body_shapes);
  void ReleaseFixtures();
  void ReleaseOwnBody();
  // Logs why the shape stays out of the world, once until it is accepted again.
  void Refuse(const std::string& what);
  void ForgetFixtures() {
    fixtures_.clear();
    built_body_ = nullptr;
    built_.clear();
  }
  // Shapes in the frame of the body's object (2D pose: position, z angle).
  // Local shapes into the frame of the body's object, in place.
  void ShapesInFrame(const Transform* frame, std::vector<Shape2D>& shapes) const;

  std::vector<b2Fixture*> fixtures_;
  b2Body* built_body_ = nullptr;
  b2Body* own_body_ = nullptr;  // implicit static body
  std::vector<Shape2D> built_;
  bool built_trigger_ = false;
  float built_friction_ = 0, built_bounciness_ = 0, built_density_ = 0;
  int built_layer_ = 0;
  unsigned long serial_ = 0;  // creation order, for ties in queries
  bool refused_ = false;
  Vector2 own_synced_position_;
  float own_synced_angle_ = 0;
  uint64_t own_synced_stamp_ = 0;  // world stamp of the transform the own body last followed
  // What the shape was last checked against: local geometry and the world
  // stamps of this transform and the body's; all equal means nothing moved.
  std::vector<Shape2D> placed_local_;
  uint64_t placed_stamp_ = 0, placed_frame_stamp_ = 0;
  // Whether that check was on the body's own object, unturned out of the
  // plane, and at which world scale.
  bool placed_own_flat_ = false;
  Vector3 placed_scale_;
  std::vector<Shape2D> framed_;  // the last check's shapes in the body's frame
  // attached_rigidbody() as last looked up, good while the structure version holds.
  mutable Rigidbody2D* attached_ = nullptr;
  mutable uint64_t attached_version_ = 0;
};

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size{1, 1};
  float edge_radius = 0;  // kept for scene data; corners are sharp
  // Sizes the box to a renderer's world bounds (through the object's lossy scale).
  void FitTo(const Renderer* renderer);
  void FitTo(const Bounds& world_bounds);
  void GetShapes(std::vector<Shape2D>& out) const override;
  bool HasShapes(const std::vector<Shape2D>& shapes) const override;

 protected:
  // A box added with zero size takes the bounds of the object's sprite.
  void Awake() override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  void GetShapes(std::vector<Shape2D>& out) const override;
  bool HasShapes(const std::vector<Shape2D>& shapes) const override;
};

// A closed outline, convex or not (split into triangles for Box2D).
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  int path_count() const { return 1; }
  void SetPath(int index, const std::vector<Vector2>& path) {
    if (index == 0) points = path;
  }
  void GetShapes(std::vector<Shape2D>& out) const override;
  bool HasShapes(const std::vector<Shape2D>& shapes) const override;
};

// An open chain of segments; touches but encloses nothing.
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};
  int point_count() const { return static_cast<int>(points.size()); }
  int edge_count() const { return points.size() < 2 ? 0 : static_cast<int>(points.size()) - 1; }
  void GetShapes(std::vector<Shape2D>& out) const override;
  bool HasShapes(const std::vector<Shape2D>& shapes) const override;
};

}  // namespace engine
