#pragma once
// The Box2D world behind Physics2D (physics module use only).
#include <box2d/box2d.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/physics/collision2d.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

// Fixture and body user data hold the owner's ObjectId, so a stale owner is
// simply not found.
uintptr_t PackId(ObjectId id);
Object* FindPacked(uintptr_t packed);
Collider2D* ColliderOf(const b2Fixture* f);  // null when the collider no longer owns it
Vector2 ToVec(const b2Vec2& v);
inline b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }
class Transform;
float ZAngleOf(const Transform* t);  // rotation about z, degrees

class PhysicsWorld {
 public:
  static PhysicsWorld& Get();
  static bool exists();
  static void Destroy();

  b2World& world() { return *world_; }
  // True while contact hooks run: destruction waits until they are done.
  bool delivering() const { return delivering_; }

  b2Body* CreateBody(const b2BodyDef& def);
  // Destroyed at once, or after the hooks when they are running. Colliders
  // on the body forget their fixtures at once.
  void DestroyBody(b2Body* body);
  void DestroyFixture(b2Fixture* fixture);

  void SyncAll();
  void Step(float dt);

  // Layer matrix: bit b of ignore_[a] means layers a and b do not collide.
  uint32_t ignore_[32] = {};
  void RefilterAll();
  void RequestRefilter() { refilter_ = true; }
  bool Touching(const Collider2D* a, const Collider2D* b) const;

  ~PhysicsWorld();

 private:
  PhysicsWorld();
  friend class ContactRecorder;
  struct PairKey {
    uintptr_t a, b;
    bool operator<(const PairKey& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const PairKey&) const = default;
  };
  struct Pair {
    Ref<Collider2D> a, b;
    bool trigger = false;
    int box2d_count = 0;  // touching Box2D contacts between the two colliders
    bool manual = false;  // overlap found by the kinematic/static trigger pass
    bool was_touching = false;
    bool began = false;                  // enter data captured since the last delivery
    Vector2 relative_velocity;           // of b relative to a
    std::vector<ContactPoint2D> points;  // normals from a towards b
  };
  static PairKey KeyOf(Collider2D* a, Collider2D* b);
  Pair& PairFor(Collider2D* a, Collider2D* b, bool trigger);
  void OnBegin(b2Contact* contact);
  void OnEnd(b2Contact* contact);
  void CaptureContact(Pair& p, b2Contact* contact, Collider2D* a);
  void ManualTriggerPass();
  void Deliver();
  void FlushDoomed();
  void ApplyMoves(float dt);
  void FinishMoves();
  void WriteBack();

  std::unique_ptr<b2World> world_;
  std::unique_ptr<b2ContactListener> listener_;
  std::unique_ptr<b2ContactFilter> filter_;
  std::map<PairKey, Pair> pairs_;
  // The trigger pass's working lists, kept so a step allocates nothing.
  std::vector<b2Fixture*> trigger_hits_;
  std::vector<PairKey> trigger_found_;
  std::vector<b2Body*> doomed_bodies_;
  std::vector<b2Fixture*> doomed_fixtures_;
  bool delivering_ = false;
  bool refilter_ = false;
};

}  // namespace engine
