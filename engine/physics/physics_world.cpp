#include "engine/physics/physics_world.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace engine {

Vector2 g_gravity{0, -9.81f};  // physics2d.cpp reads and writes it

namespace {

// Never destroyed at exit, like the body and collider lists it walks: an
// engine that was not shut down leaves its world to the process.
std::unique_ptr<PhysicsWorld>& Instance() {
  static auto* w = new std::unique_ptr<PhysicsWorld>();
  return *w;
}

template <class T>
std::vector<Ref<T>> Snapshot(const std::vector<T*>& v) {
  return std::vector<Ref<T>>(v.begin(), v.end());
}

// Hooks go to the collider's object and, when the body sits on another
// object, to the body's object too.
std::vector<SceneObject*> HookTargets(Collider2D* c) {
  std::vector<SceneObject*> out{c->scene_object()};
  if (Rigidbody2D* rb = c->attached_rigidbody(); rb && rb->scene_object() != c->scene_object())
    out.push_back(rb->scene_object());
  return out;
}

template <class F>
void ForEachHookComponent(Collider2D* self, F&& call) {
  for (SceneObject* obj : HookTargets(self)) {
    if (!obj || obj->is_destroying() || !obj->active_in_hierarchy()) continue;
    for (Ref<Component>& c : Snapshot(obj->components()))
      if (Component* comp = c.get(); comp && !comp->is_destroying()) call(comp);
  }
}

}  // namespace

uintptr_t PackId(ObjectId id) { return (static_cast<uintptr_t>(id.index) << 32) | id.generation; }

Object* FindPacked(uintptr_t packed) {
  if (!packed) return nullptr;
  ObjectId id{static_cast<uint32_t>(packed >> 32), static_cast<uint32_t>(packed & 0xffffffffu)};
  return Object::Find(id);
}

Collider2D* ColliderOf(const b2Fixture* f) {
  // Only colliders make fixtures, with their own id as the user data, and an
  // id is never reused (its generation moves on): what it finds is that
  // collider, so no cast is needed. Box2D asks this for every contact.
  auto* c = static_cast<Collider2D*>(FindPacked(const_cast<b2Fixture*>(f)->GetUserData().pointer));
  return c && c->OwnsFixture(f) ? c : nullptr;
}

Vector2 ToVec(const b2Vec2& v) { return {v.x, v.y}; }

class ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(PhysicsWorld& w) : w_(w) {}
  void BeginContact(b2Contact* contact) override { w_.OnBegin(contact); }
  void EndContact(b2Contact* contact) override { w_.OnEnd(contact); }

 private:
  PhysicsWorld& w_;
};

class LayerFilter : public b2ContactFilter {
 public:
  explicit LayerFilter(PhysicsWorld& w) : w_(w) {}
  bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b) return false;
    int la = a->scene_object()->layer() & 31, lb = b->scene_object()->layer() & 31;
    return !((w_.ignore_[la] >> lb) & 1u);
  }

 private:
  PhysicsWorld& w_;
};

PhysicsWorld::PhysicsWorld() {
  world_ = std::make_unique<b2World>(ToB2(g_gravity));
  listener_ = std::make_unique<ContactRecorder>(*this);
  filter_ = std::make_unique<LayerFilter>(*this);
  world_->SetContactListener(listener_.get());
  world_->SetContactFilter(filter_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // Components outlive the world in tests and at shutdown: they forget it.
  for (Rigidbody2D* rb : Rigidbody2D::All()) rb->body_ = nullptr;
  for (Collider2D* c : Collider2D::All()) {
    c->ForgetFixtures();
    c->own_body_ = nullptr;
  }
  world_->SetContactListener(nullptr);
  world_.reset();
}

PhysicsWorld& PhysicsWorld::Get() {
  auto& w = Instance();
  if (!w) w.reset(new PhysicsWorld());
  return *w;
}

bool PhysicsWorld::exists() { return Instance() != nullptr; }

void PhysicsWorld::Destroy() { Instance().reset(); }

b2Body* PhysicsWorld::CreateBody(const b2BodyDef& def) { return world_->CreateBody(&def); }

void PhysicsWorld::DestroyBody(b2Body* body) {
  if (!body) return;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
    if (Collider2D* c = ColliderOf(f)) c->ForgetFixtures();
  if (delivering_ || world_->IsLocked()) {
    if (std::find(doomed_bodies_.begin(), doomed_bodies_.end(), body) == doomed_bodies_.end())
      doomed_bodies_.push_back(body);
    return;
  }
  world_->DestroyBody(body);
}

void PhysicsWorld::DestroyFixture(b2Fixture* fixture) {
  if (!fixture) return;
  if (delivering_ || world_->IsLocked()) {
    doomed_fixtures_.push_back(fixture);
    return;
  }
  fixture->GetBody()->DestroyFixture(fixture);
}

void PhysicsWorld::FlushDoomed() {
  if (delivering_ || world_->IsLocked()) return;
  auto fixtures = std::move(doomed_fixtures_);
  auto bodies = std::move(doomed_bodies_);
  doomed_fixtures_.clear();
  doomed_bodies_.clear();
  for (b2Fixture* f : fixtures) {
    b2Body* b = f->GetBody();
    if (std::find(bodies.begin(), bodies.end(), b) != bodies.end()) continue;  // goes with its body
    b->DestroyFixture(f);
  }
  for (b2Body* b : bodies) world_->DestroyBody(b);
}

void PhysicsWorld::RefilterAll() {
  refilter_ = false;
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
}

void PhysicsWorld::SyncAll() {
  if (delivering_) return;
  FlushDoomed();
  if (refilter_) RefilterAll();
  // Syncing runs no hooks and adds or removes no component, so the lists
  // are walked as they stand. Bodies go first, so colliders need not sync
  // their body again.
  const std::vector<Rigidbody2D*>& bodies = Rigidbody2D::All();
  for (size_t i = 0; i < bodies.size(); ++i) bodies[i]->Sync();
  const std::vector<Collider2D*>& colliders = Collider2D::All();
  for (size_t i = 0; i < colliders.size(); ++i) colliders[i]->Sync(true);
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(Collider2D* a, Collider2D* b) {
  uintptr_t x = PackId(a->id()), y = PackId(b->id());
  return x < y ? PairKey{x, y} : PairKey{y, x};
}

PhysicsWorld::Pair& PhysicsWorld::PairFor(Collider2D* a, Collider2D* b, bool trigger) {
  PairKey k = KeyOf(a, b);
  auto [it, fresh] = pairs_.try_emplace(k);
  if (fresh) {
    bool a_first = PackId(a->id()) == k.a;
    it->second.a = a_first ? a : b;
    it->second.b = a_first ? b : a;
  }
  it->second.trigger = it->second.trigger || trigger;
  return it->second;
}

bool PhysicsWorld::Touching(const Collider2D* a, const Collider2D* b) const {
  uintptr_t x = PackId(a->id()), y = PackId(b->id());
  auto it = pairs_.find(x < y ? PairKey{x, y} : PairKey{y, x});
  return it != pairs_.end() && (it->second.box2d_count > 0 || it->second.manual);
}

void PhysicsWorld::CaptureContact(Pair& p, b2Contact* contact, Collider2D* a) {
  // a is the collider of the contact's fixture A.
  bool flip = p.a.get() != a;
  b2Body* ba = contact->GetFixtureA()->GetBody();
  b2Body* bb = contact->GetFixtureB()->GetBody();
  Vector2 rel = ToVec(bb->GetLinearVelocity() - ba->GetLinearVelocity());
  p.relative_velocity = flip ? -rel : rel;
  p.points.clear();
  int n = contact->GetManifold()->pointCount;
  if (n > 0) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    for (int i = 0; i < n; ++i) {
      Vector2 normal = ToVec(wm.normal);
      p.points.push_back({ToVec(wm.points[i]), flip ? -normal : normal, wm.separations[i]});
    }
  }
}

void PhysicsWorld::OnBegin(b2Contact* contact) {
  Collider2D* a = ColliderOf(contact->GetFixtureA());
  Collider2D* b = ColliderOf(contact->GetFixtureB());
  if (!a || !b) return;
  bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  Pair& p = PairFor(a, b, trigger);
  ++p.box2d_count;
  if (p.box2d_count == 1 && !p.manual && !p.was_touching && !p.began) {
    p.began = true;
    CaptureContact(p, contact, a);
  }
}

void PhysicsWorld::OnEnd(b2Contact* contact) {
  // The colliders may be gone or disabled already: look the pair up by id.
  uintptr_t x = contact->GetFixtureA()->GetUserData().pointer;
  uintptr_t y = contact->GetFixtureB()->GetUserData().pointer;
  auto it = pairs_.find(x < y ? PairKey{x, y} : PairKey{y, x});
  if (it != pairs_.end() && it->second.box2d_count > 0) --it->second.box2d_count;
}

namespace {
bool Apart(const b2AABB& a, const b2AABB& b) {
  const float reach = std::max({1.0f, std::fabs(a.lowerBound.x), std::fabs(a.lowerBound.y), std::fabs(a.upperBound.x),
                                std::fabs(a.upperBound.y)});
  const float margin = 1e-3f * reach;
  return b.lowerBound.x - a.upperBound.x > margin || b.lowerBound.y - a.upperBound.y > margin ||
         a.lowerBound.x - b.upperBound.x > margin || a.lowerBound.y - b.upperBound.y > margin;
}
}  // namespace

void PhysicsWorld::ManualTriggerPass() {
  // Box2D makes no contacts unless a body is dynamic; triggers still report
  // kinematic bodies against static and kinematic colliders. The lists are
  // kept from step to step, so a pass allocates nothing once warm.
  struct Query : b2QueryCallback {
    std::vector<b2Fixture*>* hits;
    bool ReportFixture(b2Fixture* f) override {
      hits->push_back(f);
      return true;
    }
  } q;
  q.hits = &trigger_hits_;
  std::vector<PairKey>& found = trigger_found_;
  found.clear();
  for (Rigidbody2D* rb : Rigidbody2D::All()) {
    b2Body* ba = rb->body_;
    if (!ba || ba->GetType() != b2_kinematicBody || !ba->IsEnabled()) continue;
    for (b2Fixture* fa = ba->GetFixtureList(); fa; fa = fa->GetNext()) {
      Collider2D* ca = nullptr;  // looked up at the first candidate
      b2AABB box;
      fa->GetShape()->ComputeAABB(&box, ba->GetTransform(), 0);
      trigger_hits_.clear();
      world_->QueryAABB(&q, box);
      for (b2Fixture* fb : trigger_hits_) {
        b2Body* bb = fb->GetBody();
        if (bb == ba || bb->GetType() == b2_dynamicBody) continue;
        if (!fa->IsSensor() && !fb->IsSensor()) continue;
        if (bb->GetType() == b2_kinematicBody && bb < ba) continue;  // the other side reports it
        if (!ca && !(ca = ColliderOf(fa))) break;
        // The tree holds fattened boxes: most of what it finds is well clear of
        // the shape, which a test of the two tight boxes tells for a fraction
        // of the shape test. Boxes apart by more than a margin far above the
        // shape test's own tolerance (and rounding) never overlap in it.
        b2AABB other;
        fb->GetShape()->ComputeAABB(&other, bb->GetTransform(), 0);
        if (Apart(box, other)) continue;
        Collider2D* cb = ColliderOf(fb);
        if (!cb || !filter_->ShouldCollide(fa, fb)) continue;
        if (!b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, ba->GetTransform(), bb->GetTransform())) continue;
        PairKey k = KeyOf(ca, cb);
        if (std::find(found.begin(), found.end(), k) != found.end()) continue;
        found.push_back(k);
        Pair& p = PairFor(ca, cb, true);
        if (!p.manual && p.box2d_count == 0 && !p.was_touching && !p.began) {
          p.began = true;
          p.points.clear();
          Vector2 rel = ToVec(bb->GetLinearVelocity() - ba->GetLinearVelocity());
          p.relative_velocity = p.a.get() == ca ? rel : -rel;
        }
      }
    }
  }
  std::sort(found.begin(), found.end());
  for (auto& [k, p] : pairs_) p.manual = std::binary_search(found.begin(), found.end(), k);
}

void PhysicsWorld::ApplyMoves(float dt) {
  for (Rigidbody2D* rb : Rigidbody2D::All()) {
    b2Body* b = rb->body_;
    if (!b) {
      rb->has_move_ = rb->has_move_rotation_ = false;
      continue;
    }
    rb->frozen_position_ = ToVec(b->GetPosition());
    if ((rb->has_move_ || rb->has_move_rotation_) && b->GetType() != b2_staticBody && dt > 0) {
      rb->velocity_before_move_ = ToVec(b->GetLinearVelocity());
      if (rb->has_move_) b->SetLinearVelocity(ToB2((rb->move_target_ - ToVec(b->GetPosition())) / dt));
      if (rb->has_move_rotation_) {
        float target = rb->move_rotation_target_ * 3.14159265358979f / 180.0f;
        b->SetAngularVelocity((target - b->GetAngle()) / dt);
      }
      b->SetAwake(true);
    }
    b2Vec2 v = b->GetLinearVelocity();
    if (HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionX) && v.x != 0) b->SetLinearVelocity({0, v.y});
    v = b->GetLinearVelocity();
    if (HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionY) && v.y != 0) b->SetLinearVelocity({v.x, 0});
  }
}

void PhysicsWorld::FinishMoves() {
  for (Rigidbody2D* rb : Rigidbody2D::All()) {
    b2Body* b = rb->body_;
    if (!b) continue;
    if (rb->has_move_ || rb->has_move_rotation_) {
      if (b->GetType() == b2_kinematicBody) {
        b2Vec2 p = rb->has_move_ ? ToB2(rb->move_target_) : b->GetPosition();
        float a = rb->has_move_rotation_ ? rb->move_rotation_target_ * 3.14159265358979f / 180.0f : b->GetAngle();
        b->SetTransform(p, a);
      }
      if (rb->has_move_) b->SetLinearVelocity(ToB2(rb->velocity_before_move_));
      if (rb->has_move_rotation_) b->SetAngularVelocity(0);
      rb->has_move_ = rb->has_move_rotation_ = false;
    }
    bool fx = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasFlag(rb->constraints, RigidbodyConstraints2D::FreezePositionY);
    if (fx || fy) {
      b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
      if (fx) {
        p.x = rb->frozen_position_.x;
        v.x = 0;
      }
      if (fy) {
        p.y = rb->frozen_position_.y;
        v.y = 0;
      }
      b->SetTransform(p, b->GetAngle());
      b->SetLinearVelocity(v);
    }
  }
}

void PhysicsWorld::WriteBack() {
  for (Rigidbody2D* rb : Rigidbody2D::All()) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
    Transform* t = rb->transform();
    b2Vec2 p = b->GetPosition();
    // A body that kept its pose on an object that kept its own has nothing to
    // write, and what the last sync read of the object still stands.
    if (p.x == rb->synced_position_.x && p.y == rb->synced_position_.y &&
        b->GetAngle() * 180.0f / 3.14159265358979f == rb->synced_angle_ && t->world_stamp() == rb->synced_stamp_)
      continue;
    Vector3 cur = t->position();
    if (p.x != rb->synced_position_.x || p.y != rb->synced_position_.y) t->set_position({p.x, p.y, cur.z});
    float deg = b->GetAngle() * 180.0f / 3.14159265358979f;
    float was = rb->synced_angle_;
    float delta = std::fabs(std::remainder(deg - was, 360.0f));
    if (delta > 1e-5f) {
      Vector3 e = t->euler_angles();
      t->set_rotation(Quaternion::Euler(e.x, e.y, deg));
    }
    Vector3 now = t->position();
    rb->synced_position_ = {now.x, now.y};
    rb->synced_angle_ = ZAngleOf(t);
    rb->synced_stamp_ = t->world_stamp();  // the pose just read: the next sync need not read it again
  }
}

void PhysicsWorld::Step(float dt) {
  if (delivering_ || world_->IsLocked()) return;
  SyncAll();
  ApplyMoves(dt);
  world_->Step(dt, Physics2D::velocity_iterations, Physics2D::position_iterations);
  FinishMoves();
  WriteBack();
  ManualTriggerPass();
  // Current contact data for pairs that stay in touch.
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching()) continue;
    Collider2D* a = ColliderOf(c->GetFixtureA());
    Collider2D* b = ColliderOf(c->GetFixtureB());
    if (!a || !b) continue;
    auto it = pairs_.find(KeyOf(a, b));
    if (it != pairs_.end() && it->second.was_touching && !it->second.began) {
      it->second.began = true;  // refreshed this step
      CaptureContact(it->second, c, a);
    }
  }
  Deliver();
}

void PhysicsWorld::Deliver() {
  enum class Kind { Enter, Stay, Exit };
  struct Event {
    Kind kind;
    bool trigger;
    Ref<Collider2D> a, b;
    Vector2 rel;
    std::vector<ContactPoint2D> points;
  };
  std::vector<Event> events;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    Pair& p = it->second;
    bool now = p.box2d_count > 0 || p.manual;
    if (!p.a || !p.b) {
      it = pairs_.erase(it);
      continue;
    }
    if (now || p.was_touching) {
      Kind k = now ? (p.was_touching ? Kind::Stay : Kind::Enter) : Kind::Exit;
      events.push_back({k, p.trigger, p.a, p.b, p.relative_velocity, p.points});
    }
    p.was_touching = now;
    p.began = false;
    if (!now)
      it = pairs_.erase(it);
    else
      ++it;
  }
  delivering_ = true;
  auto send = [](const Event& e, Collider2D* self, Collider2D* other, bool self_is_a) {
    if (e.trigger) {
      ForEachHookComponent(self, [&](Component* c) {
        if (e.kind == Kind::Enter)
          c->OnTriggerEnter2D(other);
        else if (e.kind == Kind::Stay)
          c->OnTriggerStay2D(other);
        else
          c->OnTriggerExit2D(other);
      });
      return;
    }
    Collision2D col;
    col.collider = other;
    col.other_collider = self;
    col.rigidbody = other->attached_rigidbody();
    col.scene_object = other->scene_object();
    col.transform = other->transform();
    col.relative_velocity = self_is_a ? e.rel : -e.rel;
    for (auto cp : e.points) {
      // Stored from a towards b; hooks get it pointing from the other collider to this one.
      if (self_is_a) cp.normal = -cp.normal;
      col.contacts.push_back(cp);
    }
    ForEachHookComponent(self, [&](Component* c) {
      if (e.kind == Kind::Enter)
        c->OnCollisionEnter2D(col);
      else if (e.kind == Kind::Stay)
        c->OnCollisionStay2D(col);
      else
        c->OnCollisionExit2D(col);
    });
  };
  for (const Event& e : events) {
    if (Collider2D* a = e.a.get(), *b = e.b.get(); a && b) send(e, a, b, true);
    if (Collider2D* a = e.a.get(), *b = e.b.get(); a && b) send(e, b, a, false);
  }
  delivering_ = false;
  FlushDoomed();
}

}  // namespace engine
