/*
 * Keeps one Box2D body per component in line with the component's plain fields and its object's
 * transform. Calls that read or write the body go through Sync first, which creates, updates or
 * destroys it, and then touch body_ only when it is not null. Values passed to setters are
 * screened by Accepts, while fields, which can change without a call, are screened by Unfit inside
 * Sync. applied_ and the synced_ members remember what the body was last given, so only
 * differences are pushed. Angles are degrees on this side and radians in Box2D.
 */
#include "engine/physics/rigidbody2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/live_list.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/physics_world.h"

namespace engine {
namespace {

// A component is in this list from construction to destruction, whether enabled or not, so users
// of All() must expect entries without a body.
std::vector<Rigidbody2D*>& Bodies() { return LiveList<Rigidbody2D>(); }

b2BodyType ToB2(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

}  // namespace

float ZAngleOf(const Transform* t);  // collider2d.cpp

Rigidbody2D::Rigidbody2D() { Bodies().push_back(this); }

Rigidbody2D::~Rigidbody2D() {
  // With no world left there is nothing to destroy the body in, so the pointer is only dropped.
  if (body_ && PhysicsWorld::exists()) PhysicsWorld::Get().DestroyBody(body_);
  body_ = nullptr;
  auto& v = Bodies();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const std::vector<Rigidbody2D*>& Rigidbody2D::All() { return Bodies(); }

void Rigidbody2D::OnEnable() { Sync(); }

// Destroys the body at once rather than at the next Sync. Enabling again builds a new body from
// the fields and the transform, so velocity does not survive a disable.
void Rigidbody2D::OnDisable() {
  if (body_ && PhysicsWorld::exists()) PhysicsWorld::Get().DestroyBody(body_);
  body_ = nullptr;
}

b2Body* Rigidbody2D::body() const {
  Sync();
  return body_;
}

void Rigidbody2D::Sync() const {
  // A body may exist only while the object is present, active and not being destroyed. Any call
  // that syncs outside that time removes it, which is why callers must test body_ again after
  // Sync.
  if (!scene_object() || is_destroying() || !is_active_and_enabled()) {
    if (body_ && PhysicsWorld::exists()) PhysicsWorld::Get().DestroyBody(body_);
    body_ = nullptr;
    return;
  }
  auto& world = PhysicsWorld::Get();
  // The pose is read (and its quaternion turned into an angle) only when
  // the transform moved since the last sync.
  const uint64_t stamp = transform()->world_stamp();
  // The cheap path: the transform has not moved, so the stored pose is still right and only the
  // settings need a look.
  if (body_ && stamp == synced_stamp_) {
    // The pose was taken; a setting changed since may still be unfit.
    if (std::string what = Unfit(synced_position_, synced_angle_); !what.empty()) {
      Refuse(what);
      world.DestroyBody(body_);
      body_ = nullptr;
      return;
    }
    ApplySettings();
    return;
  }
  Vector3 p = transform()->position();
  float angle = ZAngleOf(transform());
  // Checked before anything reaches Box2D, for a new body and an existing one alike. While the
  // values stay unfit body_ is null, so each Sync comes back through here and tests them again.
  if (std::string what = Unfit({p.x, p.y}, angle); !what.empty()) {
    // Out of the world until the value is mended; its colliders go with it.
    Refuse(what);
    if (body_) world.DestroyBody(body_);
    body_ = nullptr;
    return;
  }
  // Accepted again, so a later refusal gets its own log line.
  refused_ = false;
  synced_stamp_ = stamp;
  if (!body_) {
    b2BodyDef def;
    def.type = ToB2(body_type);
    def.position = {p.x, p.y};
    def.angle = angle * kDeg2Rad;
    def.enabled = simulated;
    def.gravityScale = gravity_scale;
    def.linearDamping = drag;
    def.angularDamping = angular_drag;
    def.fixedRotation = FrozenRotation();
    // Ties the Box2D body back to this component through its id rather than a raw pointer.
    def.userData.pointer = PackId(id());
    body_ = world.CreateBody(def);
    // Records what the definition already carried, so the next ApplySettings finds no difference
    // and leaves the body alone.
    applied_ = {body_type, simulated, gravity_scale, mass, drag, angular_drag, FrozenRotation(), -1};
    synced_position_ = {p.x, p.y};
    synced_angle_ = angle;
    ApplyMass();
    return;
  }
  ApplySettings();
  // The stamp can change while x, y and the z angle do not, for example when only z moved. The
  // body is then neither teleported nor woken.
  if (Vector2{p.x, p.y} != synced_position_ || angle != synced_angle_) {
    body_->SetTransform({p.x, p.y}, angle * kDeg2Rad);
    body_->SetAwake(true);
    synced_position_ = {p.x, p.y};
    synced_angle_ = angle;
  }
}

// Returns the first misfit in a fixed order, pose before settings, so one message names one cause.
// The angle only has to be finite; it has no range limit here.
std::string Rigidbody2D::Unfit(Vector2 position, float angle) const {
  using namespace physics_limits;
  if (!Fits(position, kMaxCoordinate) || !std::isfinite(angle)) return "its position or rotation";
  if (!Fits(mass, kMaxMagnitude)) return "its mass";
  if (!Fits(gravity_scale, kMaxMagnitude)) return "its gravity scale";
  // Box2D asserts on negative damping.
  if (!Fits(drag, kMaxMagnitude) || drag < 0) return "its drag";
  if (!Fits(angular_drag, kMaxMagnitude) || angular_drag < 0) return "its angular drag";
  return {};
}

void Rigidbody2D::Refuse(const std::string& what) const {
  if (refused_) return;
  refused_ = true;
  Log::Error("Rigidbody2D on '" + scene_object()->name() + "': " + what +
             " is not finite or out of range; the body stays off");
}

// Unlike Refuse, this logs on every bad call. The callers return before Sync, so the body and the
// transform keep their last good values. The name falls back to an empty string because a
// component may have no object yet.
bool Rigidbody2D::Accepts(const char* what, Vector2 v, float limit) const {
  if (physics_limits::Fits(v, limit)) return true;
  Log::Error("Rigidbody2D on '" + (scene_object() ? scene_object()->name() : std::string()) + "': refused " + what +
             " (" + std::to_string(v.x) + ", " + std::to_string(v.y) + "): not finite or out of range");
  return false;
}

bool Rigidbody2D::Accepts(const char* what, float v, float limit) const {
  if (physics_limits::Fits(v, limit)) return true;
  Log::Error("Rigidbody2D on '" + (scene_object() ? scene_object()->name() : std::string()) + "': refused " + what +
             " " + std::to_string(v) + ": not finite or out of range");
  return false;
}

void Rigidbody2D::ApplySettings() const {
  if (!body_) return;
  bool mass_needed = false;
  if (applied_.type != body_type) {
    body_->SetType(ToB2(body_type));
    applied_.type = body_type;
    // Box2D recomputes mass from the fixtures when the type changes, and does the same for fixed
    // rotation below, so the component's own mass has to be set again afterwards.
    mass_needed = true;
  }
  if (applied_.simulated != simulated) {
    body_->SetEnabled(simulated);
    applied_.simulated = simulated;
  }
  if (applied_.gravity_scale != gravity_scale) {
    body_->SetGravityScale(gravity_scale);
    applied_.gravity_scale = gravity_scale;
  }
  if (applied_.drag != drag) {
    body_->SetLinearDamping(drag);
    applied_.drag = drag;
  }
  if (applied_.angular_drag != angular_drag) {
    body_->SetAngularDamping(angular_drag);
    applied_.angular_drag = angular_drag;
  }
  if (applied_.fixed_rotation != FrozenRotation()) {
    body_->SetFixedRotation(FrozenRotation());
    applied_.fixed_rotation = FrozenRotation();
    mass_needed = true;
  }
  if (applied_.mass != mass) mass_needed = true;
  if (mass_needed) ApplyMass();
}

void Rigidbody2D::ApplyMass() const {
  if (!body_) return;
  // Recorded even for kinematic and static bodies, so an unchanged mass is not tried again at each
  // Sync. A later switch to dynamic asks for the mass through the type change.
  applied_.mass = mass;
  if (body_->GetType() != b2_dynamicBody) return;
  // Box2D derives mass from the fixtures' areas; the body keeps its own
  // mass instead and only takes the centre and the shape of the inertia.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  // The floor keeps the division and the inertia usable: a mass of 0 becomes 0.0001.
  float m = std::max(mass, 1e-4f);
  if (md.mass > 0) {
    // Inertia grows in proportion to mass. If the fixtures give mass 4 and inertia 2 and the
    // component's mass is 1, the inertia becomes 2 * 1 / 4 = 0.5 and the centre stays where the
    // fixtures put it.
    md.I *= m / md.mass;
    md.mass = m;
  } else {
    // No fixture adds mass, so the body is treated as a solid 1 x 1 square around its origin,
    // whose inertia is m / 6: mass 3 gives 0.5.
    md.mass = m;
    md.center = {0, 0};
    md.I = m / 6.0f;
  }
  body_->SetMassData(&md);
}

Vector2 Rigidbody2D::velocity() const {
  Sync();
  return body_ ? ToVec(body_->GetLinearVelocity()) : Vector2{};
}

void Rigidbody2D::set_velocity(Vector2 v) {
  if (!Accepts("a velocity", v, physics_limits::kMaxMagnitude)) return;
  Sync();
  if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angular_velocity() const {
  Sync();
  return body_ ? body_->GetAngularVelocity() / kDeg2Rad : 0.0f;
}

void Rigidbody2D::set_angular_velocity(float degrees_per_second) {
  if (!Accepts("an angular velocity", degrees_per_second, physics_limits::kMaxMagnitude)) return;
  Sync();
  if (body_) body_->SetAngularVelocity(degrees_per_second * kDeg2Rad);
}

// Without a body the transform answers, so the position is still meaningful for an inactive
// object.
Vector2 Rigidbody2D::position() const {
  Sync();
  if (body_) return ToVec(body_->GetPosition());
  Vector3 p = transform()->position();
  return {p.x, p.y};
}

void Rigidbody2D::set_position(Vector2 p) {
  if (!Accepts("a position", p, physics_limits::kMaxCoordinate)) return;
  // Syncing first takes in any pending transform change, such as a new angle, before GetAngle is
  // used below. Without a body the transform still moves, and a body made later starts from there.
  Sync();
  Vector3 cur = transform()->position();
  transform()->set_position({p.x, p.y, cur.z});
  Vector3 now = transform()->position();
  if (body_) {
    body_->SetTransform(ToB2(p), body_->GetAngle());
    body_->SetAwake(true);
    // Stores the position read back from the transform, not p, since a parented transform may
    // return a slightly rounded value. Storing p could make the next Sync see a move and teleport
    // the body again.
    synced_position_ = {now.x, now.y};
  }
}

float Rigidbody2D::rotation() const {
  Sync();
  return body_ ? body_->GetAngle() / kDeg2Rad : ZAngleOf(transform());
}

void Rigidbody2D::set_rotation(float degrees) {
  if (!Accepts("a rotation", degrees, physics_limits::kMaxMagnitude)) return;
  Sync();
  Vector3 e = transform()->euler_angles();
  // Only the z angle is replaced; tilt about x and y is kept.
  transform()->set_rotation(Quaternion::Euler(e.x, e.y, degrees));
  if (body_) {
    body_->SetTransform(body_->GetPosition(), degrees * kDeg2Rad);
    body_->SetAwake(true);
    // Read back because an angle that went through a quaternion can return as a different number
    // for the same turn, which the next Sync would take for a move.
    synced_angle_ = ZAngleOf(transform());
  }
}

// Only stores the target; neither the body nor the transform changes here. A second call before
// the target is used replaces the first.
void Rigidbody2D::MovePosition(Vector2 p) {
  if (!Accepts("a move to", p, physics_limits::kMaxCoordinate)) return;
  has_move_ = true;
  move_target_ = p;
}

void Rigidbody2D::MoveRotation(float degrees) {
  if (!Accepts("a turn to", degrees, physics_limits::kMaxMagnitude)) return;
  has_move_rotation_ = true;
  move_rotation_target_ = degrees;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!Accepts("a force", force, physics_limits::kMaxMagnitude)) return;
  Sync();
  // Forces are dropped for kinematic and static bodies. For dynamic ones an impulse changes the
  // velocity at once, while a force is gathered by Box2D until the step; both wake a sleeping
  // body.
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

// Both the force and the world point must fit before either is used. A point away from the centre
// of mass also changes the spin.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 point, ForceMode2D mode) {
  if (!Accepts("a force", force, physics_limits::kMaxMagnitude) ||
      !Accepts("a force point", point, physics_limits::kMaxCoordinate))
    return;
  Sync();
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulse(ToB2(force), ToB2(point), true);
  else
    body_->ApplyForce(ToB2(force), ToB2(point), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!Accepts("a torque", torque, physics_limits::kMaxMagnitude)) return;
  Sync();
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Torque is in degree-based units to match angular_velocity: with inertia 1, a torque of 180
  // reaches Box2D as about 3.14 and adds 180 degrees per second for each second.
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque * kDeg2Rad, true);
  else
    body_->ApplyTorque(torque * kDeg2Rad, true);
}

// Without a body this is false, so IsAwake reports true for an inactive object.
bool Rigidbody2D::IsSleeping() const {
  Sync();
  return body_ && !body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
  Sync();
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  Sync();
  // Box2D also clears the velocities and pending forces when a body is put to sleep.
  if (body_) body_->SetAwake(false);
}

Vector2 Rigidbody2D::world_center_of_mass() const {
  Sync();
  return body_ ? ToVec(body_->GetWorldCenter()) : position();
}

// Built by scanning every collider on each call, so the cost grows with the whole scene and not
// with this body.
std::vector<Collider2D*> Rigidbody2D::attached_colliders() const {
  std::vector<Collider2D*> out;
  for (Collider2D* c : Collider2D::All())
    if (c->is_active_and_enabled() && c->attached_rigidbody() == this) out.push_back(c);
  return out;
}

VEXO_ENUM(RigidbodyType2D, {{"Dynamic", RigidbodyType2D::Dynamic},
                            {"Kinematic", RigidbodyType2D::Kinematic},
                            {"Static", RigidbodyType2D::Static}});
// Combined names sit beside their parts: FreezePosition is 1 | 2 = 3 and FreezeAll is 3 | 4 = 7.
VEXO_ENUM(RigidbodyConstraints2D, {{"None", RigidbodyConstraints2D::None},
                                   {"FreezePositionX", RigidbodyConstraints2D::FreezePositionX},
                                   {"FreezePositionY", RigidbodyConstraints2D::FreezePositionY},
                                   {"FreezePosition", RigidbodyConstraints2D::FreezePosition},
                                   {"FreezeRotation", RigidbodyConstraints2D::FreezeRotation},
                                   {"FreezeAll", RigidbodyConstraints2D::FreezeAll}});
VEXO_ENUM(ForceMode2D, {{"Force", ForceMode2D::Force}, {"Impulse", ForceMode2D::Impulse}});

// Only the plain settings are listed, not the body or the synced state, which Sync rebuilds from
// them.
VEXO_REGISTER(Rigidbody2D, engine::Component) {
  b.Field("body_type", &Rigidbody2D::body_type)
      .Field("simulated", &Rigidbody2D::simulated)
      .Field("gravity_scale", &Rigidbody2D::gravity_scale)
      .Field("mass", &Rigidbody2D::mass)
      .Field("drag", &Rigidbody2D::drag)
      .Field("angular_drag", &Rigidbody2D::angular_drag)
      .Field("constraints", &Rigidbody2D::constraints)
      .Field("freeze_rotation", &Rigidbody2D::freeze_rotation);
}

}  // namespace engine
