#pragma once
// A 2D rigid body on the Box2D world.
//
// Settings are plain fields (scene data sets them) and reach the body at the
// next physics step or at the next call that reads or writes the body,
// whichever comes first. Colliders on this object and on its children (down
// to the next Rigidbody2D) are attached to it.
//
// Transforms and bodies stay in sync: before a step a body takes its object's
// transform when the object was moved, after it dynamic and kinematic bodies
// write their poses back. Setting `position`/`rotation` moves both at once.
#include <string>
#include <vector>

#include "engine/core/component.h"

class b2Body;

namespace engine {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };
enum class RigidbodyConstraints2D : int {
  None = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezePosition = 3,
  FreezeRotation = 4,
  FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
  return static_cast<RigidbodyConstraints2D>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints2D set, RigidbodyConstraints2D flag) {
  return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D body_type = RigidbodyType2D::Dynamic;
  bool simulated = true;  // false takes the body and its colliders out of the world
  float gravity_scale = 1;
  float mass = 1;  // the body's mass whatever its colliders' areas
  float drag = 0;
  float angular_drag = 0.05f;
  RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
  bool freeze_rotation = false;  // same as constraints having FreezeRotation

  bool is_kinematic() const { return body_type == RigidbodyType2D::Kinematic; }
  void set_is_kinematic(bool k) { body_type = k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic; }

  Vector2 velocity() const;
  void set_velocity(Vector2 v);
  float angular_velocity() const;  // degrees per second
  void set_angular_velocity(float degrees_per_second);

  // Pose of the body (world).
  Vector2 position() const;
  void set_position(Vector2 p);
  float rotation() const;  // degrees about z
  void set_rotation(float degrees);
  // Moves the body to the point during the next step (through contacts for
  // dynamic bodies); kinematic bodies land exactly on it.
  void MovePosition(Vector2 p);
  void MoveRotation(float degrees);

  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vector2 force, Vector2 point, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  bool IsSleeping() const;
  bool IsAwake() const { return !IsSleeping(); }
  void WakeUp();
  void Sleep();
  Vector2 world_center_of_mass() const;
  // Colliders attached to this body now.
  std::vector<Collider2D*> attached_colliders() const;

  // The Box2D body (null while the object is inactive); physics module use.
  b2Body* body() const;

  static const std::vector<Rigidbody2D*>& All();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend class Collider2D;
  // Creates the body when missing, pushes changed settings, takes the
  // transform's pose when it moved. Safe to call any time.
  void Sync() const;
  void ApplySettings() const;
  void ApplyMass() const;
  // What of the settings or the pose Box2D cannot take, or empty when all fits.
  std::string Unfit(Vector2 position, float angle) const;
  // One line until the body is accepted again.
  void Refuse(const std::string& what) const;
  // A value handed to the body by code: refused with a line when it does not fit.
  bool Accepts(const char* what, Vector2 v, float limit) const;
  bool Accepts(const char* what, float v, float limit) const;
  bool FrozenRotation() const {
    return freeze_rotation || HasFlag(constraints, RigidbodyConstraints2D::FreezeRotation);
  }

  struct Applied {
    RigidbodyType2D type = RigidbodyType2D::Dynamic;
    bool simulated = true;
    float gravity_scale = 1, mass = 1, drag = 0, angular_drag = 0;
    bool fixed_rotation = false;
    int mass_colliders = -1;  // fixtures count when the mass was set
  };
  mutable b2Body* body_ = nullptr;
  mutable bool refused_ = false;
  mutable Applied applied_;
  mutable Vector2 synced_position_;
  mutable float synced_angle_ = 0;     // degrees
  mutable uint64_t synced_stamp_ = 0;  // world stamp of the transform at the last sync
  bool has_move_ = false;
  Vector2 move_target_;
  bool has_move_rotation_ = false;
  float move_rotation_target_ = 0;
  Vector2 velocity_before_move_;
  Vector2 frozen_position_;
};

}  // namespace engine
