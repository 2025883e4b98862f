/*
 * Turns collider fields into Box2D fixtures and keeps the two in step. Each collider class
 * describes its outline in local space through GetShapes; Sync picks the body, moves the shapes
 * into that body's frame and calls Rebuild only when the result, the settings or the body differ
 * from what was last built. Rebuild checks the numbers, cuts polygons into convex pieces and
 * creates the fixtures. The built_ fields record what the fixtures came from and the placed_
 * fields what was last checked, so a resting collider costs a few comparisons. Disabling or
 * destroying a collider releases its fixtures before its own body.
 */
#include "engine/physics/collider2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/live_list.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/physics/physics_limits.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// Outlines and triangles whose area is at or below this make no fixture.
constexpr float kMinArea = 1e-5f;

std::vector<Collider2D*>& Colliders() { return LiveList<Collider2D>(); }

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Shoelace sum: positive for counter-clockwise order, negative for clockwise, 0 for an empty list.
// The unit square from (-0.5, -0.5) adds 0.5 per side, 2 in all, halved to 1.
float SignedArea(const std::vector<Vector2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) a += Cross(p[i], p[(i + 1) % p.size()]);
  return a * 0.5f;
}

// Drops points closer than Box2D welds them, so what reaches it is valid.
std::vector<Vector2> Weld(const std::vector<Vector2>& in) {
  std::vector<Vector2> out;
  // Each point is compared with all the points kept so far, not just the previous one, so a last
  // point that repeats the first goes too. The first of a cluster stays and the order is kept.
  for (Vector2 p : in) {
    bool dup = false;
    for (Vector2 q : out)
      if ((p - q).sqr_magnitude() < b2_linearSlop * b2_linearSlop) {
        dup = true;
        break;
      }
    if (!dup) out.push_back(p);
  }
  return out;
}

// Expects counter-clockwise points: a negative cross product is a right turn, which means a dent.
// Straight corners pass.
bool IsConvex(const std::vector<Vector2>& p) {
  for (size_t i = 0; i < p.size(); ++i) {
    Vector2 a = p[i], b = p[(i + 1) % p.size()], c = p[(i + 2) % p.size()];
    if (Cross(b - a, c - b) < 0) return false;
  }
  return true;
}

// The area is signed, so a clockwise triangle fails as well as a thin one. Each side must also be
// longer than the distance at which Box2D merges points.
bool GoodTriangle(Vector2 a, Vector2 b, Vector2 c) {
  return Cross(b - a, c - a) * 0.5f > kMinArea && (b - a).magnitude() > b2_linearSlop &&
         (c - b).magnitude() > b2_linearSlop && (a - c).magnitude() > b2_linearSlop;
}

// For a counter-clockwise triangle. Points on the border count as inside, so an ear whose cut
// would run through another vertex is turned down.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
  return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Splits a simple polygon (any winding) into convex pieces Box2D accepts.
std::vector<std::vector<Vector2>> ConvexPieces(std::vector<Vector2> pts) {
  std::vector<std::vector<Vector2>> out;
  pts = Weld(pts);
  // Points on a straight edge are never ears; drop them first.
  for (size_t i = 0; pts.size() > 3 && i < pts.size();) {
    Vector2 a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i], c = pts[(i + 1) % pts.size()];
    // The cross product is compared with a tolerance that grows with the squared distance between
    // the neighbours, so long edges may deviate more before their middle point counts as a corner.
    if (std::fabs(Cross(b - a, c - b)) <= 1e-7f * std::max(1.0f, (c - a).sqr_magnitude())) {
      pts.erase(pts.begin() + static_cast<long>(i));
      // Removing a point gives its neighbours a new corner to judge, so the scan starts over.
      i = 0;
    } else {
      ++i;
    }
  }
  if (pts.size() < 3) return out;
  // The convexity and ear tests below assume counter-clockwise order. A mirrored object arrives
  // here with its winding flipped and is turned back.
  if (SignedArea(pts) < 0) std::reverse(pts.begin(), pts.end());
  if (std::fabs(SignedArea(pts)) <= kMinArea) return out;
  // Box2D limits the vertices of one polygon, so a convex outline with more than that is cut into
  // triangles like a dented one.
  if (pts.size() <= b2_maxPolygonVertices && IsConvex(pts)) {
    out.push_back(pts);
    return out;
  }
  // Ear clipping.
  std::vector<Vector2> v = pts;
  // Each pass removes one vertex or leaves the loop, so n * n passes are more than enough; the
  // counter only bounds the loop.
  int guard = static_cast<int>(v.size()) * static_cast<int>(v.size());
  while (v.size() > 3 && guard-- > 0) {
    bool clipped = false;
    for (size_t i = 0; i < v.size(); ++i) {
      Vector2 a = v[(i + v.size() - 1) % v.size()], b = v[i], c = v[(i + 1) % v.size()];
      // A right turn or a straight corner cannot be an ear.
      if (Cross(b - a, c - b) <= 0) continue;
      bool inside = false;
      for (size_t j = 0; j < v.size() && !inside; ++j) {
        // The corners of the candidate lie on its own border and would always count as inside.
        if (v[j] == a || v[j] == b || v[j] == c) continue;
        inside = InTriangle(v[j], a, b, c);
      }
      if (inside) continue;
      // The vertex goes even when its triangle is too thin to emit; otherwise a sliver could stop
      // the clipping.
      if (GoodTriangle(a, b, c)) out.push_back({a, b, c});
      v.erase(v.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: keep what was found
  }
  // The last three points form the final piece. A six-corner L gives three ears and this one, four
  // triangles in all.
  if (v.size() == 3 && GoodTriangle(v[0], v[1], v[2])) out.push_back(v);
  return out;
}

// The tolerance is relative for large values and absolute below 1: around 100 it is about 0.001,
// around 0.1 it is 0.00001. NaN is near nothing, so it counts as a change.
bool Near(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::max(std::fabs(a), std::fabs(b))); }
bool Near(Vector2 a, Vector2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

// Compares with a tolerance because shapes taken through world coordinates pick up rounding as the
// object moves; an exact test would rebuild fixtures for that alone. Order matters, in shapes and
// in points.
bool SameShapes(const std::vector<Shape2D>& a, const std::vector<Shape2D>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].kind != b[i].kind || a[i].points.size() != b[i].points.size()) return false;
    if (!Near(a[i].center, b[i].center) || !Near(a[i].radius, b[i].radius)) return false;
    for (size_t k = 0; k < a[i].points.size(); ++k)
      if (!Near(a[i].points[k], b[i].points[k])) return false;
  }
  return true;
}

}  // namespace

// The 2D angle of a transform: its rotation about z, in degrees.
float ZAngleOf(const Transform* t) { return t->rotation().euler_z(); }

// Serials start at 1 and rise with construction, whether or not the collider is ever enabled.
Collider2D::Collider2D() {
  static unsigned long serial = 0;
  serial_ = ++serial;
  Colliders().push_back(this);
}

Collider2D::~Collider2D() {
  if (PhysicsWorld::exists()) {
    ReleaseFixtures();
    ReleaseOwnBody();
  }
  auto& v = Colliders();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const std::vector<Collider2D*>& Collider2D::All() { return Colliders(); }

void Collider2D::Awake() {}

void Collider2D::OnEnable() { Sync(); }

void Collider2D::OnDisable() {
  if (!PhysicsWorld::exists()) return;
  ReleaseFixtures();
  ReleaseOwnBody();
}

// The cached pointer holds only while StructureVersion() stays the same, so anything that changes
// which body is nearest must change that number too.
Rigidbody2D* Collider2D::attached_rigidbody() const {
  // Every step asks, and the walk up reads every component on the way.
  if (attached_version_ != StructureVersion()) {
    attached_ = scene_object() ? scene_object()->GetComponentInParent<Rigidbody2D>() : nullptr;
    attached_version_ = StructureVersion();
  }
  return attached_;
}

bool Collider2D::OwnsFixture(const b2Fixture* f) const {
  return std::find(fixtures_.begin(), fixtures_.end(), f) != fixtures_.end();
}

// Without a world the pointers are just dropped. Forgetting also clears built_body_, so the next
// Sync of an enabled collider that has a body cannot take a shortcut and builds again.
void Collider2D::ReleaseFixtures() {
  if (PhysicsWorld::exists()) {
    auto& w = PhysicsWorld::Get();
    for (b2Fixture* f : fixtures_) w.DestroyFixture(f);
  }
  ForgetFixtures();
}

void Collider2D::ReleaseOwnBody() {
  if (own_body_ && PhysicsWorld::exists()) {
    // Box2D destroys a body's fixtures along with it, so those built on this body must be released
    // first or fixtures_ would keep dangling pointers. Fixtures on another body stay.
    if (built_body_ == own_body_) ReleaseFixtures();
    PhysicsWorld::Get().DestroyBody(own_body_);
  }
  own_body_ = nullptr;
}

// Fallback for classes without their own test: builds the list and compares it exactly, at the
// cost of an allocation.
bool Collider2D::HasShapes(const std::vector<Shape2D>& shapes) const {
  std::vector<Shape2D> mine;
  GetShapes(mine);
  return mine == shapes;
}

// A Box2D body has a position and an angle but no scale, so the scale has to end up in the shapes.
// Circles stay circles: the radius takes the larger of the x and y scales.
void Collider2D::ShapesInFrame(const Transform* frame, std::vector<Shape2D>& shapes) const {
  const Transform* t = transform();
  Quaternion q = t->rotation();
  bool flat = std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f;
  if (frame == t && flat) {
    // Same object as the body: only the scale is left to apply.
    Vector3 s = t->lossy_scale();
    for (auto& sh : shapes) {
      for (auto& p : sh.points) p = {p.x * s.x, p.y * s.y};
      sh.center = {sh.center.x * s.x, sh.center.y * s.y};
      sh.radius *= std::max(std::fabs(s.x), std::fabs(s.y));
    }
    return;
  }
  Matrix4x4 m = t->local_to_world();
  Vector3 fp = frame->position();
  // Undoes the body's pose: subtract its position, then turn by minus its angle. With the body at
  // (5, 0) turned 90 degrees, world point (5, 1) becomes (0, 1) and then (1, 0).
  float a = -ZAngleOf(frame) * kDeg2Rad;
  float c = std::cos(a), sn = std::sin(a);
  auto to_frame = [&](Vector2 local) {
    Vector3 w = m.MultiplyPoint({local.x, local.y, 0});
    Vector2 d{w.x - fp.x, w.y - fp.y};
    return Vector2{c * d.x - sn * d.y, sn * d.x + c * d.y};
  };
  Vector3 s = t->lossy_scale();
  for (auto& sh : shapes) {
    for (auto& p : sh.points) p = to_frame(p);
    sh.center = to_frame(sh.center);
    sh.radius *= std::max(std::fabs(s.x), std::fabs(s.y));
  }
}

namespace {
// What of a collider Box2D cannot take, or empty when all of it fits.
std::string Unfit(const std::vector<Shape2D>& shapes, float density, float friction, float bounciness) {
  using namespace physics_limits;
  // Sees the shapes after offset and scale were applied, so a modest outline under a huge scale is
  // caught here. The first misfit found names the reason.
  for (const Shape2D& sh : shapes) {
    if (sh.kind == Shape2D::Kind::Circle && (!Fits(sh.center, kMaxCoordinate) || !Fits(sh.radius, kMaxCoordinate)))
      return "its circle (centre, radius, offset or scale)";
    for (Vector2 p : sh.points)
      if (!Fits(p, kMaxCoordinate)) return "its outline (size, points, offset or scale)";
  }
  if (!Fits(density, kMaxMagnitude)) return "its density";
  // A negative friction makes Box2D mix a square root of a negative number.
  if (!Fits(friction, kMaxMagnitude) || friction < 0) return "its friction";
  if (!Fits(bounciness, kMaxMagnitude)) return "its bounciness";
  return {};
}
}  // namespace

void Collider2D::Refuse(const std::string& what) {
  // Sync comes back here while the value stays bad; the flag keeps that to one log line until
  // Rebuild accepts a shape and clears it.
  if (refused_) return;
  refused_ = true;
  const TypeInfo* info = GetType();
  Log::Error((info ? info->name : std::string("Collider2D")) + " on '" + scene_object()->name() + "': " + what +
             " is not finite or out of range; its shape stays off");
}

// Safe to repeat: with nothing changed it only compares. It chooses the body first, then decides
// whether the shapes need placing, then whether the placed shapes need building.
void Collider2D::Sync(bool body_synced) {
  if (!scene_object() || is_destroying() || !is_active_and_enabled()) {
    // Off and holding nothing: the common case of a switched-off collider.
    if (fixtures_.empty() && !own_body_ && !built_body_ && built_.empty()) return;
    if (PhysicsWorld::exists()) {
      ReleaseFixtures();
      ReleaseOwnBody();
    }
    return;
  }
  auto& world = PhysicsWorld::Get();
  Rigidbody2D* rb = attached_rigidbody();
  b2Body* body = nullptr;
  const Transform* frame = transform();
  if (rb) {
    // The body must be synced before body_ is read. A caller that has just synced it passes
    // body_synced to skip the second run.
    if (!body_synced) rb->Sync();
    body = rb->body_;
    frame = rb->transform();
    // A body was found above this collider, so the implicit static one is no longer needed; any
    // fixtures on it go as well.
    ReleaseOwnBody();
  } else if (uint64_t stamp = transform()->world_stamp(); !own_body_ || stamp != own_synced_stamp_) {
    Vector3 p = transform()->position();
    float angle = ZAngleOf(transform());
    if (!physics_limits::Fits(Vector2{p.x, p.y}, physics_limits::kMaxCoordinate) || !std::isfinite(angle)) {
      Refuse("its position or rotation");
      ReleaseFixtures();
      // With own_body_ gone the next Sync enters this branch again whatever the stamp, so a mended
      // transform is picked up.
      ReleaseOwnBody();
      return;
    }
    if (!own_body_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = {p.x, p.y};
      def.angle = angle * kDeg2Rad;
      own_body_ = world.CreateBody(def);
      own_synced_position_ = {p.x, p.y};
      own_synced_angle_ = angle;
    } else if (Vector2{p.x, p.y} != own_synced_position_ || angle != own_synced_angle_) {
      own_body_->SetTransform({p.x, p.y}, angle * kDeg2Rad);
      own_synced_position_ = {p.x, p.y};
      own_synced_angle_ = angle;
    }
    own_synced_stamp_ = stamp;
    body = own_body_;
  } else {
    body = own_body_;  // unmoved since the last sync
  }
  if (!body) {
    ReleaseFixtures();
    return;
  }
  int layer = scene_object()->layer();
  const uint64_t stamp = transform()->world_stamp(), frame_stamp = frame->world_stamp();
  // Exact comparison on purpose of the values last built. NaN equals nothing, so such a setting is
  // checked again each time.
  bool settings_same = is_trigger == built_trigger_ && friction == built_friction_ && bounciness == built_bounciness_ &&
                       density == built_density_;
  // The cheap tests come first and HasShapes last, so the outline is read only when all else
  // matches.
  bool unmoved = body == built_body_ && settings_same && stamp == placed_stamp_ && frame_stamp == placed_frame_stamp_ &&
                 HasShapes(placed_local_);
  if (!unmoved) {
    const bool same_local = HasShapes(placed_local_);
    if (!same_local) {
      placed_local_.clear();
      GetShapes(placed_local_);
    }
    // On the body's own object, turned only in the plane, the shape in the
    // body's frame is the local one scaled: at the scale of the last check it
    // is what that check built or found built.
    const Transform* t = transform();
    const Quaternion q = t->rotation();
    const bool own_flat = frame == t && std::fabs(q.x) < 1e-6f && std::fabs(q.y) < 1e-6f;
    const Vector3 scale = t->lossy_scale();
    // Covers a collider sliding or spinning with its own body: the stamps change, but local shape
    // and scale do not, so the fixtures still fit and no point is transformed.
    const bool same_placing =
        own_flat && placed_own_flat_ && same_local && scale == placed_scale_ && body == built_body_ && settings_same;
    if (!same_placing) {
      // Into a list kept from check to check, so a moving collider allocates nothing.
      std::vector<Shape2D>& shapes = framed_;
      shapes = placed_local_;
      ShapesInFrame(frame, shapes);
      // The comparison is with built_, which stays as last built, so small drifts add up until
      // they pass the tolerance and cause a rebuild.
      if (body != built_body_ || !settings_same || !SameShapes(shapes, built_)) {
        Rebuild(body, shapes);
        // Box2D recomputes a body's mass from its fixtures when they are added or destroyed, so
        // the body's own mass has to be set again.
        if (rb) rb->ApplyMass();
      }
    }
    // Recorded after a refused rebuild too; built_body_ is null then, so neither shortcut applies
    // and the next Sync tries again.
    placed_own_flat_ = own_flat;
    placed_scale_ = scale;
    placed_stamp_ = stamp;
    placed_frame_stamp_ = frame_stamp;
  }
  // The layer is not part of the fixture definition, so a change needs no rebuild, only a new
  // filtering of the contacts.
  if (layer != built_layer_) {
    for (b2Fixture* f : fixtures_) f->Refilter();
    built_layer_ = layer;
  }
}

void Collider2D::Rebuild(b2Body* body, const std::vector<Shape2D>& shapes) {
  ReleaseFixtures();
  if (std::string what = Unfit(shapes, density, friction, bounciness); !what.empty()) {
    // Nothing is built, so the next step checks again and a mended value takes.
    Refuse(what);
    return;
  }
  refused_ = false;
  b2FixtureDef def;
  // Box2D leaves fixtures of zero density out of its mass sums; the floor keeps each one counted
  // in the centre of mass.
  def.density = std::max(density, 1e-4f);
  def.friction = friction;
  def.restitution = bounciness;
  def.isSensor = is_trigger;
  def.userData.pointer = PackId(id());
  auto add = [&](const b2Shape& shape) {
    // CreateFixture clones the shape, so pointing at a local variable is enough.
    def.shape = &shape;
    fixtures_.push_back(body->CreateFixture(&def));
  };
  for (const Shape2D& sh : shapes) {
    switch (sh.kind) {
      case Shape2D::Kind::Circle: {
        b2CircleShape c;
        c.m_p = ToB2(sh.center);
        // A zero radius becomes a tiny circle, not a missing one.
        c.m_radius = std::max(sh.radius, b2_linearSlop);
        add(c);
        break;
      }
      case Shape2D::Kind::Polygon:
        // A degenerate outline yields no pieces and therefore no fixtures.
        for (auto& piece : ConvexPieces(sh.points)) {
          std::vector<b2Vec2> v;
          for (Vector2 p : piece) v.push_back(ToB2(p));
          b2PolygonShape poly;
          poly.Set(v.data(), static_cast<int32>(v.size()));
          add(poly);
        }
        break;
      case Shape2D::Kind::Edge:
        // Writing i + 1 < size keeps an empty list from wrapping below zero. Three points give two
        // segments; one too short is skipped and the rest stay.
        for (size_t i = 0; i + 1 < sh.points.size(); ++i) {
          Vector2 a = sh.points[i], b = sh.points[i + 1];
          if ((b - a).magnitude() <= b2_linearSlop) continue;
          b2EdgeShape e;
          e.SetTwoSided(ToB2(a), ToB2(b));
          add(e);
        }
        break;
    }
  }
  // Stored even when no fixture came out, so a degenerate outline is not rebuilt at each Sync.
  built_body_ = body;
  built_ = shapes;
  built_trigger_ = is_trigger;
  built_friction_ = friction;
  built_bounciness_ = bounciness;
  built_density_ = density;
  built_layer_ = scene_object()->layer();
}

// Works from the current fields and transform, not from the fixtures, so it needs neither a world
// nor an enabled collider.
Bounds Collider2D::bounds() const {
  std::vector<Shape2D> shapes;
  GetShapes(shapes);
  const Transform* t = transform();
  Vector3 s = t->lossy_scale();
  bool any = false;
  Vector2 lo, hi;
  auto grow = [&](Vector2 p) {
    if (!any) {
      lo = hi = p;
      any = true;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  };
  for (auto& sh : shapes) {
    if (sh.kind == Shape2D::Kind::Circle) {
      Vector3 c = t->TransformPoint({sh.center.x, sh.center.y, 0});
      float r = sh.radius * std::max(std::fabs(s.x), std::fabs(s.y));
      grow({c.x - r, c.y - r});
      grow({c.x + r, c.y + r});
    } else {
      for (Vector2 p : sh.points) {
        Vector3 w = t->TransformPoint({p.x, p.y, 0});
        grow({w.x, w.y});
      }
    }
  }
  float z = t->position().z;
  // No points at all: an empty box at the object's position.
  if (!any) return Bounds{t->position(), {}};
  // Centre and half size: x from 1 to 3 gives centre 2 and extent 1. The depth is zero.
  return Bounds{{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2, z}, {(hi.x - lo.x) / 2, (hi.y - lo.y) / 2, 0}};
}

bool Collider2D::OverlapPoint(Vector2 point) const {
  // Brings this collider up to date first, so a field changed since the last step already counts.
  const_cast<Collider2D*>(this)->Sync();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint(ToB2(point))) return true;
  return false;
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  return other && PhysicsWorld::exists() && PhysicsWorld::Get().Touching(this, other);
}

// Boxes, circles, polygons, edges.

void BoxCollider2D::Awake() {
  // Runs before the base Awake and only when both sizes are exactly 0; without a sprite the box
  // stays empty.
  if (size.x == 0 && size.y == 0)
    if (auto* sr = GetComponent<SpriteRenderer>(); sr && sr->sprite) FitTo(sr);
  Collider2D::Awake();
}

void BoxCollider2D::FitTo(const Renderer* renderer) {
  if (renderer) FitTo(renderer->bounds());
}

// Divides world size and centre distance by the scale, so GetShapes followed by the scale gives
// them back: width 4 at scale 2 stores 2. A zero scale stores 0 instead of dividing. A mirrored
// axis stores a negative size, which GetShapes takes as absolute.
void BoxCollider2D::FitTo(const Bounds& b) {
  Vector3 s = transform()->lossy_scale();
  Vector3 p = transform()->position();
  auto div = [](float v, float by) { return by == 0 ? 0.0f : v / by; };
  size = {div(b.size().x, s.x), div(b.size().y, s.y)};
  offset = {div(b.center.x - p.x, s.x), div(b.center.y - p.y, s.y)};
}

void BoxCollider2D::GetShapes(std::vector<Shape2D>& out) const {
  float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
  Shape2D s;
  s.kind = Shape2D::Kind::Polygon;
  // Counter-clockwise from the lower left. HasShapes relies on this order and on the same
  // arithmetic, so change both together.
  s.points = {offset + Vector2{-hx, -hy}, offset + Vector2{hx, -hy}, offset + Vector2{hx, hy},
              offset + Vector2{-hx, hy}};
  out.push_back(std::move(s));
}

// Each of these reads its fields as its GetShapes does, value for value.
bool BoxCollider2D::HasShapes(const std::vector<Shape2D>& shapes) const {
  if (shapes.size() != 1) return false;
  const Shape2D& s = shapes[0];
  float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
  return s.kind == Shape2D::Kind::Polygon && s.points.size() == 4 && s.points[0] == offset + Vector2{-hx, -hy} &&
         s.points[1] == offset + Vector2{hx, -hy} && s.points[2] == offset + Vector2{hx, hy} &&
         s.points[3] == offset + Vector2{-hx, hy} && s.center == Vector2{} && s.radius == 0;
}

bool CircleCollider2D::HasShapes(const std::vector<Shape2D>& shapes) const {
  if (shapes.size() != 1) return false;
  const Shape2D& s = shapes[0];
  return s.kind == Shape2D::Kind::Circle && s.points.empty() && s.center == offset && s.radius == std::fabs(radius);
}

namespace {
// Also requires the unused centre and radius to be at their defaults, as GetShapes leaves them, to
// agree with the full comparison.
bool SameOffsetPoints(const Shape2D& s, Shape2D::Kind kind, const std::vector<Vector2>& points, Vector2 offset) {
  if (s.kind != kind || s.points.size() != points.size() || !(s.center == Vector2{}) || s.radius != 0) return false;
  for (size_t i = 0; i < points.size(); ++i)
    if (!(s.points[i] == points[i] + offset)) return false;
  return true;
}
}  // namespace

bool PolygonCollider2D::HasShapes(const std::vector<Shape2D>& shapes) const {
  return shapes.size() == 1 && SameOffsetPoints(shapes[0], Shape2D::Kind::Polygon, points, offset);
}

bool EdgeCollider2D::HasShapes(const std::vector<Shape2D>& shapes) const {
  return shapes.size() == 1 && SameOffsetPoints(shapes[0], Shape2D::Kind::Edge, points, offset);
}

void CircleCollider2D::GetShapes(std::vector<Shape2D>& out) const {
  Shape2D s;
  s.kind = Shape2D::Kind::Circle;
  s.center = offset;
  s.radius = std::fabs(radius);
  out.push_back(std::move(s));
}

// Passes the points on unfiltered; welding and the test for too few points happen when the
// fixtures are built.
void PolygonCollider2D::GetShapes(std::vector<Shape2D>& out) const {
  Shape2D s;
  s.kind = Shape2D::Kind::Polygon;
  for (Vector2 p : points) s.points.push_back(p + offset);
  out.push_back(std::move(s));
}

void EdgeCollider2D::GetShapes(std::vector<Shape2D>& out) const {
  Shape2D s;
  s.kind = Shape2D::Kind::Edge;
  for (Vector2 p : points) s.points.push_back(p + offset);
  out.push_back(std::move(s));
}

// Sync compares field values instead of waiting for a setter, so a value written through these
// registrations takes effect at the next Sync.
VEXO_REGISTER(Collider2D, engine::Behaviour) {
  b.Field("offset", &Collider2D::offset)
      .Field("is_trigger", &Collider2D::is_trigger)
      .Field("density", &Collider2D::density)
      .Field("friction", &Collider2D::friction)
      .Field("bounciness", &Collider2D::bounciness);
}
VEXO_REGISTER(BoxCollider2D, engine::Collider2D) {
  b.Field("size", &BoxCollider2D::size).Field("edge_radius", &BoxCollider2D::edge_radius);
}
VEXO_REGISTER(CircleCollider2D, engine::Collider2D) { b.Field("radius", &CircleCollider2D::radius); }
VEXO_REGISTER(PolygonCollider2D, engine::Collider2D) { b.Field("points", &PolygonCollider2D::points); }
VEXO_REGISTER(EdgeCollider2D, engine::Collider2D) { b.Field("points", &EdgeCollider2D::points); }

}  // namespace engine
