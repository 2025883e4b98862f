/*
 * Answers point, circle and ray queries against the Box2D world and holds the settings that the
 * world's step reads. A query syncs moved transforms in, gathers fixtures from Box2D, maps them to
 * colliders through the trigger and layer filters, and returns one entry per collider in a fixed
 * order. The single-result forms take the front of the full list, so that ordering decides the
 * answer. The world is created on first use, while gravity lives outside it and survives until a
 * world exists.
 */
#include "engine/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

extern Vector2 g_gravity;

int Physics2D::velocity_iterations = 8;
int Physics2D::position_iterations = 3;
bool Physics2D::queries_hit_triggers = true;
bool Physics2D::queries_start_in_colliders = true;

namespace {

// A layer outside 0 to 31 matches no mask; the range test also has to come before the shift, which
// is undefined for such counts. With mask ~(1u << 2), layer 2 gives 0 and layer 3 gives 1.
bool InMask(const Collider2D* c, uint32_t mask) {
  int layer = c->scene_object()->layer();
  return layer >= 0 && layer < 32 && ((mask >> layer) & 1u);
}

// ColliderOf gives null once a collider has let go of its fixture, which can happen while the
// fixture itself still waits for deferred destruction. Use out only when this returns true, since
// a mask mismatch leaves it set.
bool Usable(b2Fixture* f, uint32_t mask, Collider2D*& out) {
  if (!Physics2D::queries_hit_triggers && f->IsSensor()) return false;
  out = ColliderOf(f);
  return out && InMask(out, mask);
}

// Equal depths fall back to the serial number, so the front element doesn't depend on Box2D's tree
// order.
void SortByDepth(std::vector<Collider2D*>& v) {
  std::stable_sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) {
    float za = a->transform()->position().z, zb = b->transform()->position().z;
    if (za != zb) return za < zb;
    return a->serial() < b->serial();
  });
}

// A collider made of several fixtures can be found once per fixture.
void AddUnique(std::vector<Collider2D*>& v, Collider2D* c) {
  if (std::find(v.begin(), v.end(), c) == v.end()) v.push_back(c);
}

struct AabbQuery : b2QueryCallback {
  std::vector<b2Fixture*> hits;
  bool ReportFixture(b2Fixture* f) override {
    hits.push_back(f);
    return true;
  }
};

// The tree stores fattened boxes, so these are only candidates and callers must still test the
// exact shape.
std::vector<b2Fixture*> QueryBox(b2Vec2 lo, b2Vec2 hi) {
  AabbQuery q;
  b2AABB box;
  box.lowerBound = lo;
  box.upperBound = hi;
  PhysicsWorld::Get().world().QueryAABB(&q, box);
  return q.hits;
}

}  // namespace

Vector2 Physics2D::gravity() { return g_gravity; }

void Physics2D::set_gravity(Vector2 g) {
  g_gravity = g;
  // Without a world there is nothing to update: its constructor reads g_gravity.
  if (PhysicsWorld::exists()) PhysicsWorld::Get().world().SetGravity(ToB2(g));
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto& w = PhysicsWorld::Get();
  // LayerFilter reads a single row of the matrix, so both halves must agree: ignoring 3 and 5 sets
  // bit 5 of row 3 and bit 3 of row 5.
  auto set = [&](int x, int y) {
    if (ignore)
      w.ignore_[x] |= 1u << y;
    else
      w.ignore_[x] &= ~(1u << y);
  };
  set(a, b);
  set(b, a);
  // Existing contacts keep their old filter result until refiltered. While hooks run this is only
  // flagged, and the next SyncAll outside delivery does it.
  if (!w.delivering())
    w.RefilterAll();
  else
    w.RequestRefilter();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (PhysicsWorld::Get().ignore_[a] >> b) & 1u;
}

uint32_t Physics2D::GetLayerCollisionMask(int layer) {
  if (layer < 0 || layer > 31) return 0;
  return ~PhysicsWorld::Get().ignore_[layer];
}

void Physics2D::SyncTransforms() { PhysicsWorld::Get().SyncAll(); }

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, uint32_t mask) {
  SyncTransforms();
  std::vector<Collider2D*> out;
  const float e = 1e-4f;
  for (b2Fixture* f : QueryBox({point.x - e, point.y - e}, {point.x + e, point.y + e})) {
    Collider2D* c = nullptr;
    if (Usable(f, mask, c) && f->TestPoint(ToB2(point))) AddUnique(out, c);
  }
  SortByDepth(out);
  return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, uint32_t mask) {
  auto all = OverlapPointAll(point, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, uint32_t mask) {
  SyncTransforms();
  std::vector<Collider2D*> out;
  radius = std::max(radius, 0.0f);
  b2CircleShape circle;
  circle.m_p = {0, 0};
  circle.m_radius = std::max(radius, 1e-4f);
  b2Transform at(ToB2(center), b2Rot(0));
  for (b2Fixture* f : QueryBox({center.x - radius, center.y - radius}, {center.x + radius, center.y + radius})) {
    Collider2D* c = nullptr;
    if (!Usable(f, mask, c)) continue;
    if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) AddUnique(out, c);
  }
  SortByDepth(out);
  return out;
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, uint32_t mask) {
  auto all = OverlapCircleAll(center, radius, mask);
  return all.empty() ? nullptr : all.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
  SyncTransforms();
  std::vector<RaycastHit2D> hits;
  Vector2 dir = direction.normalized();
  if (dir == Vector2{} || !(distance >= 0)) return hits;
  // Keeps the ray's end finite for the default infinite distance. Fractions are relative to this
  // capped length: 0.2 of a length of 50 is reported as distance 10.
  float length = std::min(distance, 1e6f);
  auto make = [](Collider2D* c, Vector2 p, Vector2 n, float d, float fraction) {
    RaycastHit2D h;
    h.collider = c;
    h.rigidbody = c->attached_rigidbody();
    h.transform = c->transform();
    h.point = p;
    h.normal = n;
    h.distance = d;
    h.fraction = fraction;
    return h;
  };
  // Box2D's ray cast skips circles and polygons that contain the origin, so a point query supplies
  // them at distance 0, ahead of everything else.
  std::vector<Collider2D*> inside;
  if (queries_start_in_colliders) {
    for (Collider2D* c : OverlapPointAll(origin, mask)) {
      inside.push_back(c);
      hits.push_back(make(c, origin, -dir, 0, 0));
    }
  }
  if (length > 0) {
    struct Ray : b2RayCastCallback {
      uint32_t mask;
      std::vector<std::tuple<Collider2D*, b2Vec2, b2Vec2, float>> found;
      float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        Collider2D* c = nullptr;
        // To Box2D, -1 means ignore this fixture and 1 means carry on without shortening the ray,
        // so farther hits are still collected.
        if (!Usable(f, mask, c)) return -1;
        found.emplace_back(c, p, n, fraction);
        return 1;
      }
    } ray;
    ray.mask = mask;
    PhysicsWorld::Get().world().RayCast(&ray, ToB2(origin), ToB2(origin + dir * length));
    // Box2D reports fixtures in no distance order; the duplicate check below relies on the nearest
    // piece coming first.
    std::sort(ray.found.begin(), ray.found.end(), [](auto& x, auto& y) { return std::get<3>(x) < std::get<3>(y); });
    for (auto& [c, p, n, fraction] : ray.found) {
      if (std::find(inside.begin(), inside.end(), c) != inside.end()) continue;
      bool seen = false;
      for (auto& h : hits) seen = seen || h.collider == c;
      if (seen) continue;  // a collider's nearest piece only
      hits.push_back(make(c, ToVec(p), ToVec(n), fraction * length, fraction));
    }
  }
  return hits;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t mask) {
  auto all = RaycastAll(origin, direction, distance, mask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

// Does nothing when called from a contact hook, because Step returns early during delivery.
void Physics2D::Simulate(float dt) { PhysicsWorld::Get().Step(dt); }

void Physics2D::Reset() {
  // The layer matrix is a member of the world and goes with it; the next world starts with all
  // pairs colliding.
  PhysicsWorld::Destroy();
  g_gravity = {0, -9.81f};
  velocity_iterations = 8;
  position_iterations = 3;
  queries_hit_triggers = true;
  queries_start_in_colliders = true;
}

}  // namespace engine
