/*
 * Exercises the 2D physics layer by building small scenes, stepping them, and reading back hook
 * calls, transforms, Box2D fixtures and log lines. Helpers build static boxes and falling bodies,
 * a probe records which hooks reached an object, and the fixture steps the simulation directly
 * where no whole frames are needed. Edits to transforms, sizes and masses reach Box2D at a step,
 * so tests step between a change and the check of its shapes. Box2D itself often serves as the
 * reference, through its shape test, its body and fixture pointers, or a second world run side by
 * side.
 */
#include "engine/physics/physics2d.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/assets/resources.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/subsystem.h"
#include "engine/input/input.h"
#include "engine/input/pickable.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/collision2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/find.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

using testing::TestEngine;

// Records physics hooks as "<hook>:<other object>:<other layer>".
class Probe : public Behaviour {
 public:
  // Holds enters and exits in the order of delivery, so comparing the whole vector also proves
  // that no other such hook came.
  std::vector<std::string> calls;
  // Copies the name and layer into a string during the hook, so a record stays readable after the
  // other object is destroyed.
  void Add(const char* what, Collider2D* other) {
    calls.push_back(std::string(what) + ":" + other->scene_object()->name() + ":" +
                    std::to_string(other->scene_object()->layer()));
  }
  void OnTriggerEnter2D(Collider2D* other) override { Add("trigger-enter", other); }
  void OnTriggerExit2D(Collider2D* other) override { Add("trigger-exit", other); }
  void OnTriggerStay2D(Collider2D*) override { ++stays; }
  // Stays are counted apart from calls because they repeat while the overlap lasts; in calls they
  // would break the exact comparisons and the waits on its size.
  int stays = 0;
  void OnCollisionEnter2D(const Collision2D& c) override {
    Add("collision-enter", c.collider);
    last = c;
  }
  void OnCollisionExit2D(const Collision2D& c) override { Add("collision-exit", c.collider); }
  bool Has(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }
  int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
  // Copied on enter and left alone on exit, so a test can look at the contacts of the latest hit
  // after the hook has returned.
  Collision2D last;
};

// Adds no Rigidbody2D, so the shape is static unless the caller adds one to the object or to a
// parent. The size is in local units, before the transform's scale.
SceneObject* Box(const char* name, Vector3 pos, Vector2 size, int layer = 0, bool trigger = false) {
  SceneObject* o = SceneObject::Create(name);
  o->set_layer(layer);
  o->transform()->set_position(pos);
  auto* box = o->AddComponent<BoxCollider2D>();
  box->size = size;
  box->is_trigger = trigger;
  return o;
}

// Leans on component defaults: a dynamic body and a box one unit high, so over a ground whose top
// is at y 0 it comes to rest with its centre at 0.5.
SceneObject* Falling(const char* name, Vector3 pos, int layer = 0) {
  SceneObject* o = SceneObject::Create(name);
  o->set_layer(layer);
  o->transform()->set_position(pos);
  o->AddComponent<Rigidbody2D>();
  o->AddComponent<BoxCollider2D>();
  return o;
}

// GoogleTest builds this fixture anew for each test, so objects made in one test are not shared
// with the next.
class Physics2DTest : public ::testing::Test {
 protected:
  // Runs bare physics steps of 0.02 s without a whole engine frame; 50 of them make one simulated
  // second.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) Physics2D::Simulate(0.02f);
  }
  TestEngine te_;
};

TEST_F(Physics2DTest, TriggerEnterAndExitReachBothObjectsWithTheOtherLayer) {
  // The position in the list is the layer number: "Pit" is at index 8, which is the 8 at the end
  // of the expected records.
  LayerMask::SetNames({"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Pit"});
  // Pit reaches from y -0.25 to 0.25 and Star's half height is 0.5, so the two overlap while
  // Star's centre is between about 0.75 and -0.75.
  SceneObject* pit = Box("Pit", {0, 0, 0}, {4, 0.5f}, LayerMask::NameToLayer("Pit"), true);
  SceneObject* star = Falling("Star", {0, 2, 0});
  auto* pit_probe = pit->AddComponent<Probe>();
  auto* star_probe = star->AddComponent<Probe>();

  // Stops at the first frame with a record, so the comparisons below see the enter before an exit
  // can follow.
  te_.StepUntil([&] { return !star_probe->calls.empty(); }, 120);
  EXPECT_EQ(star_probe->calls, std::vector<std::string>{"trigger-enter:Pit:8"});
  EXPECT_EQ(pit_probe->calls, std::vector<std::string>{"trigger-enter:Star:0"});

  // It falls through the trigger, staying in it for a few steps, and leaves it once.
  te_.StepUntil([&] { return star_probe->calls.size() > 1; }, 120);
  EXPECT_GT(star_probe->stays, 0);
  // Both sides of a pair get a stay in the same steps, so their counts must agree whatever the
  // frame timing was.
  EXPECT_EQ(star_probe->stays, pit_probe->stays);
  EXPECT_EQ(star_probe->Count("trigger-exit:Pit:8"), 1);
  EXPECT_EQ(pit_probe->Count("trigger-exit:Star:0"), 1);
  EXPECT_LT(star->transform()->position().y, -0.5f);
}

TEST_F(Physics2DTest, KinematicBodyMovedByItsTransformEntersAStaticTrigger) {
  // Box2D makes no contacts without a dynamic body; triggers still report.
  SceneObject* slot = Box("Slot", {3, 0, 0}, {1, 1}, 0, true);
  SceneObject* coin = Box("Coin", {0, 0, 0}, {0.5f, 0.5f});
  coin->AddComponent<Rigidbody2D>()->body_type = RigidbodyType2D::Kinematic;
  auto* slot_probe = slot->AddComponent<Probe>();
  // Coin's right edge is at x 0.25 and Slot begins at 2.5, so these steps must bring no hook.
  Steps(2);
  EXPECT_TRUE(slot_probe->calls.empty());
  // Writing the transform is what moves a kinematic body here; the next step carries the new place
  // to Box2D.
  coin->transform()->set_position({3, 0.2f, 0});
  Steps(3);
  // Three steps inside the trigger still give a single enter, as the hook marks the change and not
  // the overlap.
  EXPECT_EQ(slot_probe->calls, std::vector<std::string>{"trigger-enter:Coin:0"});
  coin->transform()->set_position({-3, 0, 0});
  // One step is enough: the exit comes in the same step that sees the new position.
  Steps(1);
  EXPECT_TRUE(slot_probe->Has("trigger-exit:Coin:0"));
}

// At the edge of a trigger the pass reports exactly what Box2D's shape test
// says (polygons count as touching within their skin), gap for gap.
TEST_F(Physics2DTest, AKinematicBodyAtATriggersEdgeTouchesAsTheShapeTestSays) {
  SceneObject* slot = Box("Slot", {3, 0, 0}, {1, 1}, 0, true);
  SceneObject* coin = Box("Coin", {0, 0, 0}, {0.5f, 0.5f});
  coin->AddComponent<Rigidbody2D>()->body_type = RigidbodyType2D::Kinematic;
  auto* a = coin->GetComponent<BoxCollider2D>();
  auto* b = slot->GetComponent<BoxCollider2D>();
  int touching = 0;
  // 0.0199 and 0.0201 lie on either side of 0.02, the sum of the two polygon skins of 0.01 that
  // Box2D adds, so the sweep is densest where the answer flips.
  for (float gap : {-0.01f, 0.0f, 0.005f, 0.0199f, 0.0201f, 0.03f, 0.2f, 1.0f}) {
    // Coin's half width is 0.25 and Slot's left edge is at 2.5, so a centre at 2.25 makes the
    // edges meet. A gap of 0.03 puts Coin's right edge at 2.47, and a negative gap overlaps.
    coin->transform()->set_position({2.25f - gap, 0.1f, 0});
    Steps(1);
    ASSERT_EQ(a->fixtures().size(), 1u);
    ASSERT_EQ(b->fixtures().size(), 1u);
    b2Fixture* fa = a->fixtures()[0];
    b2Fixture* fb = b->fixtures()[0];
    // Uses the body transforms left by the step, the same placement that IsTouching has to answer
    // for.
    bool shape_test = b2TestOverlap(fa->GetShape(), 0, fb->GetShape(), 0, fa->GetBody()->GetTransform(),
                                    fb->GetBody()->GetTransform());
    EXPECT_EQ(a->IsTouching(b), shape_test) << "gap " << gap;
    touching += shape_test;
  }
  // Of the eight gaps two to six must touch. Without these bounds the comparison would also pass
  // if both sides gave the same answer for each gap.
  EXPECT_GT(touching, 1);
  EXPECT_LT(touching, 7);
}

// Spawns a new falling body and destroys the one that hit, from inside the hook.
class Spawner : public Behaviour {
 public:
  // Doubles as the flag that lets just the first hit act. When the spawned body later lands on
  // this object, the hook runs again and without the check would destroy that body too.
  Ref<SceneObject> spawned;
  void OnCollisionEnter2D(const Collision2D& c) override {
    if (spawned) return;
    SceneObject* o = SceneObject::Create("Spawned");
    o->transform()->set_position({5, 3, 0});
    // The impulse is given while hooks are still being delivered and before the body has a
    // collider or has seen a step; neither may disturb the creation.
    o->AddComponent<Rigidbody2D>()->AddForce({0, 2}, ForceMode2D::Impulse);
    o->AddComponent<CircleCollider2D>();
    spawned = o;
    // Comes after the other uses of c, because the object it names is gone once this returns.
    DestroyImmediate(c.scene_object);
    // Also change this object's own collider while the hooks run.
    GetComponent<BoxCollider2D>()->size = {30, 1};
  }
};

TEST_F(Physics2DTest, HooksMayCreateAndDestroyBodies) {
  SceneObject* ground = Box("Ground", {0, -0.5f, 0}, {20, 1});
  auto* spawner = ground->AddComponent<Spawner>();
  // A Ref and not a raw pointer, so the check after the hit can ask whether the ball still exists;
  // it turns false when the object is destroyed.
  Ref<SceneObject> ball = Falling("Ball", {0, 1, 0});
  b2World& world = PhysicsWorld::Get().world();
  // One body is the static one that carries the ground, the other is the ball's. The count is 2
  // again at the end because one left and one came.
  EXPECT_EQ(world.GetBodyCount(), 2);

  // The condition is tested between frames, so it turns true after the hook has set spawned and
  // its frame has run to the end.
  te_.StepUntil([&] { return spawner->spawned != nullptr; }, 200);
  ASSERT_TRUE(spawner->spawned);
  EXPECT_FALSE(ball);
  te_.Step(2);  // applied after the delivery: the ball's body is gone, the new one is in
  EXPECT_EQ(world.GetBodyCount(), 2);
  Rigidbody2D* rb = spawner->spawned->GetComponent<Rigidbody2D>();
  // The pointer is fetched after the two steps, and a changed height after 30 more shows that the
  // new body is simulated.
  float y0 = rb->position().y;
  te_.Step(30);
  EXPECT_NE(rb->position().y, y0);
  // The widened ground catches the spawned body at x = 5.
  te_.Step(200);
  // The ground's top is at -0.5 + 0.5 = 0, also after its size changed, so a circle of radius 0.5
  // rests with its centre at 0.5.
  EXPECT_NEAR(rb->position().y, 0.5f, 0.05f);
}

// Runs the same box and ground through the engine and through a bare b2World, with the same
// impulses before the same steps, and expects the same end state. Each constant of the bare run
// must match a default of the engine; a changed default shows up as a mismatch here.
TEST_F(Physics2DTest, ImpulsesLandWhereAPlainBox2DRunLands) {
  SceneObject* ground = Box("Ground", {0, -0.5f, 0}, {20, 1});
  (void)ground;
  SceneObject* o = SceneObject::Create("Body");
  o->transform()->set_position({0, 4, 0});
  auto* rb = o->AddComponent<Rigidbody2D>();
  o->AddComponent<BoxCollider2D>();

  b2World plain({0, -9.81f});
  b2BodyDef gdef;
  gdef.position = {0, -0.5f};
  b2Body* g = plain.CreateBody(&gdef);
  b2Vec2 gp[4] = {{-10, -0.5f}, {10, -0.5f}, {10, 0.5f}, {-10, 0.5f}};
  b2PolygonShape gs;
  gs.Set(gp, 4);
  b2FixtureDef gf;
  gf.shape = &gs;
  // Box2D's own default friction is 0.2, so the value the colliders use must be set by hand, here
  // and on the falling box.
  gf.friction = 0.4f;
  g->CreateFixture(&gf);
  b2BodyDef bdef;
  bdef.type = b2_dynamicBody;
  bdef.position = {0, 4};
  // A b2BodyDef starts with no angular damping. Without this line the spin given at step 20 would
  // fade in one world and not in the other.
  bdef.angularDamping = 0.05f;
  b2Body* b = plain.CreateBody(&bdef);
  b2Vec2 bp[4] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  b2PolygonShape bs;
  bs.Set(bp, 4);
  b2FixtureDef bf;
  bf.shape = &bs;
  // Density 1 over an area of one by one gives mass 1, so the impulse (3, 4) changes the velocity
  // by exactly (3, 4).
  bf.density = 1;
  bf.friction = 0.4f;
  b->CreateFixture(&bf);

  for (int i = 0; i < 150; ++i) {
    // Impulses go in before the step of their index: at the start, and again after 60 steps, or
    // 1.2 simulated seconds.
    if (i == 0 || i == 60) {
      rb->AddForce({3, 4}, ForceMode2D::Impulse);
      b->ApplyLinearImpulseToCenter({3, 4}, true);
    }
    if (i == 20) {
      rb->AddTorque(90, ForceMode2D::Impulse);
      // AddTorque takes degrees and Box2D radians: 90 becomes about 1.5708. The flag wakes the
      // body, since Box2D drops impulses on a sleeping one otherwise.
      b->ApplyAngularImpulse(90 * 3.14159265358979f / 180.0f, true);
    }
    Physics2D::Simulate(0.02f);
    // 8 velocity and 3 position iterations; the solver is iterative, so other counts would let the
    // two runs drift apart.
    plain.Step(0.02f, 8, 3);
  }
  // EXPECT_FLOAT_EQ allows four units in the last place, so after 150 steps even a small
  // difference in order or constants would fail.
  EXPECT_FLOAT_EQ(rb->position().x, b->GetPosition().x);
  EXPECT_FLOAT_EQ(rb->position().y, b->GetPosition().y);
  EXPECT_FLOAT_EQ(rb->rotation(), b->GetAngle() * 180.0f / 3.14159265358979f);
  EXPECT_FLOAT_EQ(o->transform()->position().x, b->GetPosition().x);
  EXPECT_GT(b->GetPosition().x, 1.0f);  // it did move
}

TEST_F(Physics2DTest, PointAndShapeQueriesFollowLayersAndDepth) {
  LayerMask::SetNames({"Default", "", "Ignore Raycast", "", "", "", "", "", "Buttons"});
  // Back covers x -1 to 1, Front -0.5 to 1.5 and Trigger -0.5 to 0.5, so all three hold the
  // origin. Front wins there with its z of -1 unless the mask leaves its layer out.
  Box("Back", {0, 0, 0}, {2, 2}, 0);
  Box("Front", {0.5f, 0, -1}, {2, 2}, 8);
  Box("Trigger", {0, 0, 1}, {1, 1}, 2, true);
  struct Case {
    Vector2 point;
    uint32_t mask;
    const char* expected;  // nearest (lowest z) name, or null
  } cases[] = {
      {{0, 0}, Physics2D::kAllLayers, "Front"},
      {{0, 0}, LayerMask::GetMask("Default"), "Back"},
      {{0, 0}, LayerMask::GetMask("Buttons"), "Front"},
      {{0, 0}, LayerMask::GetMask("Ignore Raycast"), "Trigger"},
      {{-0.8f, 0}, LayerMask::GetMask("Buttons"), nullptr},  // only Back reaches x -0.8
      {{0, 0}, LayerMask::GetMask("Nothing Named So"), nullptr},
      {{5, 5}, Physics2D::kAllLayers, nullptr},
  };
  for (auto& c : cases) {
    Collider2D* hit = Physics2D::OverlapPoint(c.point, c.mask);
    // A miss and a null expectation both become "none", so no string is built from a null pointer
    // and a failure prints a readable name.
    EXPECT_EQ(hit ? hit->scene_object()->name() : std::string("none"), c.expected ? c.expected : "none")
        << c.point.x << " mask " << c.mask;
  }
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 3u);
  // A static switch that outlives this test, so it is set back right after the check. While it is
  // off, the trigger drops out and two of the three colliders remain.
  Physics2D::queries_hit_triggers = false;
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 2u);
  Physics2D::queries_hit_triggers = true;

  // A ray from the left stops at Back's edge; Ignore Raycast is skipped by default.
  RaycastHit2D hit = Physics2D::Raycast({-5, 0}, {1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->scene_object()->name(), "Back");
  // Back's left edge is at x -1 and the ray starts at -5, which gives 4; the normal points back
  // towards the start.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {-1, 0}));
  EXPECT_FALSE(Physics2D::Raycast({-5, 0}, {0, 0}));  // no direction: no hit, no assertion
  // Front's right edge is at x 1.5. From x 3 a radius of 1.6 reaches 1.4 and touches it, while 1.4
  // reaches just 1.6 and misses.
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 1.6f, LayerMask::GetMask("Buttons"))->scene_object()->name(), "Front");
  EXPECT_EQ(Physics2D::OverlapCircle({3, 0}, 1.4f), nullptr);

  EXPECT_EQ(LayerMask::NameToLayer("Buttons"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Unknown"), -1);
  // A mask has bit n set for layer n, so layers 0 and 8 give 0x101.
  EXPECT_EQ(LayerMask::GetMask("Default", "Buttons"), (1u << 0) | (1u << 8));
}

// Syncs skip what did not move; a move of a parent, of the collider below its
// body, or a changed shape must still reach Box2D.
TEST_F(Physics2DTest, ShapesFollowMovesOfParentsChildrenAndSizes) {
  SceneObject* holder = SceneObject::Create("Holder");
  SceneObject* wall = Box("Wall", {0, 0, 0}, {1, 1});
  wall->transform()->SetParent(holder->transform());
  SceneObject* cart = SceneObject::Create("Cart");
  auto* body = cart->AddComponent<Rigidbody2D>();
  // Kinematic, so gravity does not pull the cart and the expected points stay exact through the
  // steps.
  body->body_type = RigidbodyType2D::Kinematic;
  SceneObject* seat = Box("Seat", {10, 0, 0}, {1, 1});
  seat->transform()->SetParent(cart->transform());
  // Asks the world by point and not the collider itself, so a shape left behind at its old place
  // is noticed as well.
  auto at = [](Vector2 p) {
    Collider2D* c = Physics2D::OverlapPoint(p);
    return c ? c->scene_object()->name() : std::string("none");
  };
  Steps(2);
  // The rows run in order on one scene and build on each other: "left behind" checks the old spot
  // of the move before it, and "box grown" relies on the turn before it.
  struct Case {
    const char* what;
    std::function<void()> change;
    Vector2 point;
    const char* expected;
  } cases[] = {
      {"still", [] {}, {0, 0}, "Wall"},
      {"parent moved",
       [&] {
         holder->transform()->set_position({0, 5, 0});
       },
       {0, 5},
       "Wall"},
      {"left behind", [] {}, {0, 0}, "none"},
      {"parent turned", [&] { holder->transform()->set_rotation(Quaternion::Euler(0, 0, 90)); }, {0, 5}, "Wall"},
      {"box grown",
       [&] {
         // The parent is turned by 90 degrees, so the width of 4 now runs along y, from 3 to 7
         // around y 5. The point at 6.8 is inside; the old size ended at 5.5.
         wall->GetComponent<BoxCollider2D>()->size = {4, 1};
       },
       {0, 6.8f},
       "Wall"},
      {"body moved",
       [&] {
         // Seat is a child at local x 10, so moving the cart down by 5 must bring its shape to
         // (10, -5) although Seat's own local position did not change.
         cart->transform()->set_position({0, -5, 0});
       },
       {10, -5},
       "Seat"},
      {"child of the body moved",
       [&] {
         // Moves the shape within its body: local x -10 under a cart at y -5 gives (-10, -5),
         // while the body stays where it is.
         seat->transform()->set_local_position({-10, 0, 0});
       },
       {-10, -5},
       "Seat"},
      {"old place", [] {}, {10, -5}, "none"},
  };
  for (auto& c : cases) {
    c.change();
    Steps(1);
    EXPECT_EQ(at(c.point), c.expected) << c.what;
  }
  // Moving the child must not have pushed the body itself away from where the cart was put.
  EXPECT_NEAR(body->position().y, -5, 1e-5f);
}

// A collider keeps the body it belongs to between hierarchy changes and
// finds the new one after each: a body added above it, a nearer one, the
// nearer one destroyed, the collider moved elsewhere and back.
TEST_F(Physics2DTest, ACollidersBodyFollowsTheHierarchy) {
  SceneObject* top = SceneObject::Create("Top");
  SceneObject* mid = SceneObject::CreateChild(top->transform(), "Mid");
  SceneObject* box = Box("Box", {0, 0, 0}, {1, 1});
  box->transform()->SetParent(mid->transform());
  SceneObject* other = SceneObject::Create("Other");
  auto* collider = box->GetComponent<BoxCollider2D>();
  // Both pointers are still null when the table below is built; the rows capture them by reference
  // and fill them in as they run.
  Rigidbody2D* top_body = nullptr;
  Rigidbody2D* mid_body = nullptr;
  auto kinematic = [](SceneObject* o) {
    auto* rb = o->AddComponent<Rigidbody2D>();
    rb->body_type = RigidbodyType2D::Kinematic;
    return rb;
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    // A function and not a plain pointer, because the expected body does not exist until an
    // earlier row, or this row's own change, has made it.
    std::function<Rigidbody2D*()> expected;
  } cases[] = {
      {"none", [] {}, [] { return nullptr; }},
      {"body on the top", [&] { top_body = kinematic(top); }, [&] { return top_body; }},
      {"a nearer body", [&] { mid_body = kinematic(mid); }, [&] { return mid_body; }},
      {"nearer body destroyed", [&] { Destroy(mid_body); }, [&] { return top_body; }},
      {"moved under another object", [&] { box->transform()->SetParent(other->transform()); }, [] { return nullptr; }},
      {"back under the top", [&] { box->transform()->SetParent(top->transform()); }, [&] { return top_body; }},
  };
  for (auto& c : cases) {
    c.change();
    // Asked before the step: the link to the nearest body above must be right straight after the
    // change, also after a Destroy.
    EXPECT_EQ(collider->attached_rigidbody(), c.expected()) << c.what;
    // The fixture moves to the other b2Body during a step, so the Box2D side is checked after one.
    // Without a body above, it must sit on a static one.
    Steps(1);
    ASSERT_EQ(collider->fixtures().size(), 1u) << c.what;
    Rigidbody2D* rb = c.expected();
    if (rb)
      EXPECT_EQ(collider->fixtures()[0]->GetBody(), rb->body()) << c.what;
    else
      EXPECT_EQ(collider->fixtures()[0]->GetBody()->GetType(), b2_staticBody) << c.what;
  }
}

// A collider on its body's object keeps its fixture while only its position
// changes, and takes a new one when its scale does.
TEST_F(Physics2DTest, AColliderOnItsBodysObjectFollowsItsScale) {
  SceneObject* o = Box("Box", {0, 0, 0}, {1, 1});
  auto* rb = o->AddComponent<Rigidbody2D>();
  rb->body_type = RigidbodyType2D::Kinematic;
  auto* collider = o->GetComponent<BoxCollider2D>();
  Steps(1);
  ASSERT_EQ(collider->fixtures().size(), 1u);
  // Kept to compare its address after the move. It must not be used past the scale change, which
  // replaces the fixture.
  b2Fixture* first = collider->fixtures()[0];
  o->transform()->set_position({3, 0, 0});
  Steps(1);
  EXPECT_EQ(collider->fixtures()[0], first) << "moved, not reshaped";
  EXPECT_TRUE(collider->OverlapPoint({3.4f, 0}));
  // Around x 3 the box now has a half width of 1.5 and ends at 4.5, between the two points asked
  // below.
  o->transform()->set_local_scale({3, 1, 1});
  Steps(1);
  EXPECT_TRUE(collider->OverlapPoint({4.4f, 0})) << "three times as wide";
  EXPECT_FALSE(collider->OverlapPoint({4.6f, 0}));
  o->transform()->set_position({0, 0, 0});
  o->transform()->set_local_scale({1, 1, 1});
  Steps(1);
  // With the scale back at 1 the box ends at 0.5. A shape left over from the scale of 3 would
  // reach 1.5 and still hold 1.4.
  EXPECT_FALSE(collider->OverlapPoint({1.4f, 0})) << "back to its size";
  EXPECT_TRUE(collider->OverlapPoint({0.4f, 0}));
}

TEST_F(Physics2DTest, LayerNamesComeFromTheContentElseTheDefaults) {
  // The content root is global state; it is put back at the end, with the names reset, so later
  // tests do not read this directory.
  std::string saved = Resources::root();
  std::filesystem::path root = std::filesystem::path(te_.data_dir()) / "content";
  std::filesystem::create_directories(root / "Resources");
  Resources::SetRoot(root.string());
  // The temporary stream closes at the end of its statement, so the text is on disk before Reset
  // drops the names held so far and a later lookup reads the file.
  auto write = [&](const char* text) {
    std::ofstream(root / "Resources" / "Layers.json") << text;
    LayerMask::Reset();
  };
  LayerMask::Reset();
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);  // no file
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::LayerToName(2), "Ignore Raycast");
  // Unnamed layers are written as empty strings in a list, but an empty name must not find one of
  // them.
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);

  write(R"({"Pit": 8, "Slot": 16})");
  // In an object the value is the layer number, and the names it does not mention keep their
  // defaults.
  EXPECT_EQ(LayerMask::NameToLayer("Pit"), 8);
  EXPECT_EQ(LayerMask::NameToLayer("Slot"), 16);
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);  // defaults stay under a name map

  write(R"(["Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "", "Ground"])");
  // In an array the position is the layer number, and "Ground" is at index 8.
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);

  write(R"({"Pit": 40})");
  // Layers are bits of a 32-bit mask, so 40 is out of range. The entry is refused with a log line,
  // and the default names still answer.
  EXPECT_EQ(LayerMask::NameToLayer("Pit"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_TRUE(te_.HasLogContaining("Layers: cannot read"));
  write("not json");
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);

  Resources::SetRoot(saved);
  LayerMask::Reset();
}

TEST_F(Physics2DTest, IgnoredLayerPairsPassThroughEachOther) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore);
    // Both passes share one engine, so the pair setting is cleared before each.
    Physics2D::Reset();
    SceneObject* ground = Box("Ground", {0, -0.5f, 0}, {20, 1}, 9);
    SceneObject* ball = Falling("Ball", {0, 1, 0}, 8);
    auto* probe = ball->AddComponent<Probe>();
    Physics2D::IgnoreLayerCollision(8, 9, ignore);
    // Set as (8, 9) and read as (9, 8): the setting belongs to the pair, not to an order.
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(9, 8), ignore);
    // Two simulated seconds: enough for the ball to land and settle, or to fall far below the
    // ground when the pair is ignored.
    Steps(100);
    if (ignore) {
      EXPECT_LT(ball->transform()->position().y, -2.0f);
      EXPECT_TRUE(probe->calls.empty());
    } else {
      EXPECT_NEAR(ball->transform()->position().y, 0.5f, 0.05f);
      // Comparing the whole list shows that settling on the ground brought no second enter and no
      // exit.
      EXPECT_EQ(probe->calls, std::vector<std::string>{"collision-enter:Ground:9"});
      // The ground's normal points up, towards the ball; contacts lie on the ground's top.
      ASSERT_GT(probe->last.contact_count(), 0);
      EXPECT_NEAR(probe->last.GetContact(0).normal.y, 1.0f, 1e-3f);
      EXPECT_NEAR(probe->last.GetContact(0).point.y, 0.0f, 0.05f);
      // The ball's centre falls 0.5 before contact, which gives about 3.1 units per second, well
      // above the bound.
      EXPECT_GT(probe->last.relative_velocity.y, 1.0f);  // seen from the ball, the ground comes up
    }
    // Removed by hand because the next pass builds both again in the same scene, where the old
    // pair would get in the way.
    DestroyImmediate(ground);
    DestroyImmediate(ball);
  }
}

TEST_F(Physics2DTest, DegenerateShapesMakeNoFixtureAndNeverAssert) {
  SceneObject* o = SceneObject::Create("Odd");
  o->AddComponent<Rigidbody2D>();
  auto* box = o->AddComponent<BoxCollider2D>();
  // Set after the component has awoken, so the zero size stays and is not replaced by a sprite's.
  box->size = {0, 0};
  auto* poly = o->AddComponent<PolygonCollider2D>();
  poly->points = {{0, 0}, {1, 1}, {2, 2}};  // collinear
  auto* edge = o->AddComponent<EdgeCollider2D>();
  // The points are 0.001 apart, less than Box2D's linear slop of 0.005, too close to make an edge.
  edge->points = {{0, 0}, {0.001f, 0}};
  auto* concave = o->AddComponent<PolygonCollider2D>();
  // A b2PolygonShape is convex and holds at most 8 vertices by default, so this outline has to be
  // split into several fixtures.
  concave->points = {{0, 0}, {2, 0}, {4, 0}, {4, 4}, {3, 4}, {3, 1}, {1, 1}, {1, 4}, {0, 4}};  // a U, 9 points
  Steps(3);
  EXPECT_TRUE(box->fixtures().empty());
  EXPECT_TRUE(poly->fixtures().empty());
  EXPECT_TRUE(edge->fixtures().empty());
  EXPECT_GE(concave->fixtures().size(), 2u);
  // The body has been falling for three steps, so the points are taken relative to where it is
  // now.
  Vector3 p = o->transform()->position();
  // The left arm covers x 0 to 1 up to y 4; the notch lies between x 1 and 3 above y 1.
  EXPECT_TRUE(concave->OverlapPoint({p.x + 0.5f, p.y + 3}));
  EXPECT_FALSE(concave->OverlapPoint({p.x + 2, p.y + 3}));  // inside the notch
}

// Box2D asserts (ending the process) on such values: each is refused with a
// line where it enters the world, its shape or body stays off, and a mended
// value takes at the next step.
TEST_F(Physics2DTest, NonFiniteOrHugeValuesKeepTheShapeOffWithALineAndNeverAssert) {
  constexpr float kInf = std::numeric_limits<float>::infinity();
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // Finite but close to the largest float, so it passes a plain isfinite check and has to be
  // caught by a range check.
  constexpr float kBig = 3.4e38f;
  SceneObject* ground = Box("Ground", {0, -2, 0}, {20, 1});
  auto* wide = Box("Wide", {0, 0, 0}, {kBig, kBig})->GetComponent<BoxCollider2D>();
  auto* lost = Box("Lost", {kInf, 0, 0}, {1, 1})->GetComponent<BoxCollider2D>();
  SceneObject* far_scaled = Box("Scaled", {0, 0, 0}, {1, 1});
  far_scaled->transform()->set_local_scale({1e36f, 1, 1});
  SceneObject* round = SceneObject::Create("Round");
  auto* circle = round->AddComponent<CircleCollider2D>();
  circle->radius = kBig;
  SceneObject* slippery = Box("Slippery", {5, 0, 0}, {1, 1});
  // A finite value can be refused too: friction must not be negative.
  slippery->GetComponent<BoxCollider2D>()->friction = -1;
  SceneObject* heavy = Falling("Heavy", {0, 3, 0});
  auto* heavy_body = heavy->GetComponent<Rigidbody2D>();
  heavy_body->mass = kBig;
  SceneObject* drag = Falling("Drag", {3, 3, 0});
  drag->GetComponent<Rigidbody2D>()->drag = -5;
  SceneObject* mover = Falling("Mover", {-3, 3, 0});
  auto* body = mover->GetComponent<Rigidbody2D>();
  // Gives the mover a working body first, so the calls below are refused for their values and not
  // for lack of a body.
  Steps(3);
  // Each call carries one bad value and is refused on its own, with its own line in the log.
  body->AddForce({0, -kBig}, ForceMode2D::Impulse);
  body->AddForce({kNaN, 0});
  body->set_velocity({kInf, 0});
  body->set_position({kNaN, 0});
  body->MovePosition({0, -kInf});
  body->AddTorque(kInf, ForceMode2D::Impulse);
  Steps(3);

  EXPECT_TRUE(wide->fixtures().empty());
  EXPECT_TRUE(lost->fixtures().empty());
  EXPECT_TRUE(far_scaled->GetComponent<BoxCollider2D>()->fixtures().empty());
  EXPECT_TRUE(circle->fixtures().empty());
  EXPECT_TRUE(slippery->GetComponent<BoxCollider2D>()->fixtures().empty());
  EXPECT_EQ(heavy_body->body(), nullptr);
  // The box itself is sound, but its body was refused, so it has nothing to sit on and stays off
  // as well.
  EXPECT_TRUE(heavy->GetComponent<BoxCollider2D>()->fixtures().empty());
  EXPECT_EQ(drag->GetComponent<Rigidbody2D>()->body(), nullptr);
  // One bad shape does not keep its neighbours out of the world.
  EXPECT_FALSE(ground->GetComponent<BoxCollider2D>()->fixtures().empty());
  // The refused calls left no trace: the mover has just fallen for six steps from y 3.
  Vector2 at = body->position();
  EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y));
  EXPECT_LT(std::fabs(at.y), 10.0f);

  const char* lines[] = {
      "BoxCollider2D on 'Wide': its outline (size, points, offset or scale) is not finite or out of range; its "
      "shape stays off",
      "BoxCollider2D on 'Lost': its position or rotation is not finite or out of range; its shape stays off",
      "BoxCollider2D on 'Scaled': its outline (size, points, offset or scale) is not finite or out of range; its "
      "shape stays off",
      "CircleCollider2D on 'Round': its circle (centre, radius, offset or scale) is not finite or out of range; its "
      "shape stays off",
      "BoxCollider2D on 'Slippery': its friction is not finite or out of range; its shape stays off",
      "Rigidbody2D on 'Heavy': its mass is not finite or out of range; the body stays off",
      "Rigidbody2D on 'Drag': its drag is not finite or out of range; the body stays off",
  };
  // Six steps have run, yet each line must be there exactly once: a value that stays bad is not
  // reported again at each step.
  for (const char* line : lines) EXPECT_EQ(te_.CountLog(line), 1) << line;
  // Matches the start of each message. The float nearest to 3.4e38 lies just below it, so it
  // prints as 3399 and more digits.
  for (const char* what : {"a force (0.000000, -3399", "a force (nan", "a velocity (inf", "a position (nan",
                           "a move to (0.000000, -inf)", "a torque inf"})
    EXPECT_TRUE(te_.HasLogContaining(std::string("Rigidbody2D on 'Mover': refused ") + what)) << what;

  // Mended values are taken at the next step.
  wide->size = {2, 2};
  lost->transform()->set_position({8, 0, 0});
  // Mending the mass must bring back two things: the body, and the fixture of the collider that
  // waited for it.
  heavy_body->mass = 2;
  Steps(2);
  EXPECT_FALSE(wide->fixtures().empty());
  EXPECT_FALSE(lost->fixtures().empty());
  EXPECT_NE(heavy_body->body(), nullptr);
  EXPECT_FALSE(heavy->GetComponent<BoxCollider2D>()->fixtures().empty());
}

TEST_F(Physics2DTest, BoxAddedWithZeroSizeFitsTheSprite) {
  SceneObject* o = SceneObject::Create("Pic");
  o->transform()->set_position({1, 1, 0});
  o->transform()->set_local_scale({2, 2, 1});
  auto* sr = o->AddComponent<SpriteRenderer>();
  Texture* tex = Texture::CreateSolid(200, 100, Color::white());
  // 200 by 100 pixels at 100 pixels per unit make a sprite of 2 by 1 units.
  Sprite* sprite = Sprite::Create(tex, {}, {0.5f, 0.5f}, 100);
  // The sprite takes over the texture, so the test destroys just the sprite at the end.
  sprite->set_owns_texture(true);
  sr->sprite = sprite;
  // Scene data sets fields before Awake; a plain AddComponent awakes at once,
  // so the zero size is given through the field read path instead.
  o->SetActive(false);
  auto* box = o->AddComponent<BoxCollider2D>();
  box->size = {0, 0};
  o->SetActive(true);
  EXPECT_NEAR(box->size.x, 2.0f, 1e-4f);
  EXPECT_NEAR(box->size.y, 1.0f, 1e-4f);
  // The size stays in local units, and the object's scale of 2 doubles it: 4 by 2 around (1, 1),
  // so x runs from -1 to 3 and y from 0 to 2.
  Bounds b = box->bounds();
  EXPECT_NEAR(b.size().x, 4.0f, 1e-4f);
  EXPECT_TRUE(box->OverlapPoint({2.9f, 1.9f}));
  EXPECT_FALSE(box->OverlapPoint({3.1f, 1}));
  DestroyImmediate(sprite);
}

TEST_F(Physics2DTest, PointerPicksTheTopMostTwoDCollider) {
  SceneObject* c = SceneObject::Create("Main Camera");
  c->set_tag("MainCamera");
  c->transform()->set_position({0, 0, -10});
  auto* cam = c->AddComponent<Camera>();
  // Nearer but drawn below: the drawn order decides between renderers.
  SceneObject* back = Box("Back", {2, 0, -1}, {2, 2});
  back->AddComponent<SpriteRenderer>()->sorting_order = 0;
  // Front covers x 1.5 to 2.5 and Back 1 to 3, so x 2.2 is over both and x 2.8 is over Back alone.
  SceneObject* front = Box("Front", {2, 0, 0}, {1, 1});
  front->AddComponent<SpriteRenderer>()->sorting_order = 5;
  Box("Bare", {-2, 0, 1}, {1, 1});
  Box("BareNear", {-2, 0, 0.5f}, {1, 1});
  PickHit hit;
  ASSERT_TRUE(Pickers::PickTop(cam->WorldToScreenPoint({2.2f, 0.1f, 0}), hit));
  EXPECT_EQ(hit.object->name(), "Front");
  ASSERT_TRUE(Pickers::PickTop(cam->WorldToScreenPoint({2.8f, 0.1f, 0}), hit));
  EXPECT_EQ(hit.object->name(), "Back");
  ASSERT_TRUE(Pickers::PickTop(cam->WorldToScreenPoint({-2, 0, 0}), hit));
  EXPECT_EQ(hit.object->name(), "BareNear");  // no renderers: the nearer one
  // From the camera at z -10 to BareNear at z 0.5.
  EXPECT_NEAR(hit.distance, 10.5f, 1e-4f);
  EXPECT_FALSE(Pickers::PickTop(cam->WorldToScreenPoint({0, 3, 0}), hit));

  // A press reaches the object's components; a disabled collider is not picked.
  struct Presses : Behaviour {
    int downs = 0;
    void OnPointerDown() override { ++downs; }
  };
  auto* presses = front->AddComponent<Presses>();
  // Press and release are both queued before the frame; the one Step below must still deliver the
  // press, and once.
  Input::InjectPointerDown(cam->WorldToScreenPoint({2.2f, 0.1f, 0}));
  Input::InjectPointerUp(cam->WorldToScreenPoint({2.2f, 0.1f, 0}));
  te_.Step();
  EXPECT_EQ(presses->downs, 1);
  // No step runs between this and the next pick, so a disabled collider must drop out at once and
  // let Back through.
  front->GetComponent<BoxCollider2D>()->set_enabled(false);
  ASSERT_TRUE(Pickers::PickTop(cam->WorldToScreenPoint({2.2f, 0.1f, 0}), hit));
  EXPECT_EQ(hit.object->name(), "Back");
}

TEST_F(Physics2DTest, SceneDataBuildsBodiesAndColliders) {
  // Scene data names components by these strings, so each must be in the registry before the JSON
  // below can be built.
  for (const char* type : {"Rigidbody2D", "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "EdgeCollider2D"})
    EXPECT_NE(TypeRegistry::Find(type), nullptr) << type;
  bool system = false;
  for (auto& e : Systems::Entries()) system = system || e.name == "PhysicsSystem";
  EXPECT_TRUE(system);

  // Enum fields are given by name, and rotation is in degrees. The box is offset upwards, so the
  // crate's origin lies on its bottom side.
  te_.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Floor", "layer": 9, "position": [0, 0, 0],
     "components": [{"type": "EdgeCollider2D", "points": [[-5, 0], [5, 0]]}]},
    {"id": 2, "name": "Crate", "position": [0, 3, 0], "rotation": [0, 0, 30],
     "components": [{"type": "Rigidbody2D", "body_type": "Dynamic", "constraints": "FreezeRotation", "mass": 2},
                    {"type": "BoxCollider2D", "size": [1, 1], "offset": [0, 0.5]}]}]})");
  SceneObject* crate = FindObject("Crate");
  ASSERT_NE(crate, nullptr);
  te_.StepSeconds(3);
  // Resting on the edge with its box's bottom (0.5 below its offset centre) turned by 30 degrees.
  EXPECT_NEAR(crate->transform()->euler_angles().z, 30, 1e-3f);
  // The bottom corners are 0.5 to either side of the origin. Turned by 30 degrees the lower one is
  // 0.5 * sin 30 = 0.25 below it, so the crate rests near y 0.25.
  EXPECT_GT(crate->transform()->position().y, 0.0f);
  EXPECT_LT(crate->transform()->position().y, 1.0f);
  // The mass field decides: a box of one by one at density 1 would weigh 1.
  EXPECT_FLOAT_EQ(crate->GetComponent<Rigidbody2D>()->body()->GetMass(), 2.0f);
}

}  // namespace
}  // namespace engine
