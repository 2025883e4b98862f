/*
 * Drives particle systems, trails and sprite shapes and checks counts, positions, callbacks and
 * drawn pixels. Most tests call FrameStep or Record themselves with chosen times, so the expected
 * numbers can be worked out by hand. The two drawing tests run whole engine frames through te_
 * instead. MakeSystem supplies a playing system with long-lived particles, and Hits records the
 * collision callbacks sent to an object. Field changes made after MakeSystem still count from the
 * start, because no time has passed for the system yet.
 */
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/effects/particle_system.h"
#include "engine/effects/sprite_shape_controller.h"
#include "engine/effects/trail_renderer.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

using testing::TestEngine;

class EffectsTest : public ::testing::Test {
 protected:
  // Returns a system that is already playing when its object is reactivated. The lifetime of 100 s
  // is longer than the time simulated in these tests, so a particle count changes through
  // emission, clearing or collision and not through ageing, unless a test sets a shorter lifetime.
  // With a parent the object becomes its child, which is how the stop test builds its chain.
  ParticleSystem* MakeSystem(const char* name, Transform* parent = nullptr) {
    SceneObject* o = parent ? SceneObject::CreateChild(parent, name) : SceneObject::Create(name);
    o->SetActive(false);  // fields first, as scene data does
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->start_lifetime = 100;
    ps->rate_over_time = 10;
    o->SetActive(true);
    return ps;
  }
  TestEngine te_;
};

TEST_F(EffectsTest, EmissionFollowsRateAndBurstsOnAFixedClock) {
  // Seeded before the system is created, here and for the second run, so that both runs draw the
  // same sequence from the first draw on.
  Random::InitState(42);
  ParticleSystem* ps = MakeSystem("Sparks");
  ps->duration = 2;
  ps->looping = false;
  // The values read as time, least count, greatest count, cycles and interval, then a 1. The
  // second entry therefore fires at 1.0, 1.25 and 1.5 s with 2 to 4 particles each time.
  ps->bursts = {{0.5f, 5, 5, 1, 0.01f, 1}, {1.0f, 2, 4, 3, 0.25f, 1}};
  ASSERT_TRUE(ps->is_playing());
  std::vector<int> counts;
  for (int i = 0; i < 12; ++i) {
    ps->FrameStep(0.25f);
    counts.push_back(ps->particle_count());
  }
  // 2.5 a step from the rate; 5 at 0.5 s; 2..4 at 1.0, 1.25 and 1.5 s; nothing after 2 s.
  EXPECT_EQ(counts[0], 2);
  // Two steps at 2.5 give 5, so the burst due at exactly 0.5 s is not in yet. It belongs to the
  // step that starts at that time: the next count is 7 from the rate (7.5 rounded down) plus 5,
  // which is 12.
  EXPECT_EQ(counts[1], 5);
  EXPECT_EQ(counts[2], 12);
  // counts[7] is taken at 2 s, the end of the duration. Taking away 10 * 2 = 20 from the rate and
  // 5 from the first burst leaves the second burst, whose three cycles add between 3 * 2 = 6 and 3
  // * 4 = 12.
  int bursts = counts[7] - 20 - 5;
  EXPECT_GE(bursts, 6);
  EXPECT_LE(bursts, 12);
  EXPECT_EQ(counts[11], counts[7]);
  EXPECT_FALSE(ps->is_emitting());
  EXPECT_TRUE(ps->is_playing());  // until its particles are gone

  // The same seed gives the same particles.
  std::vector<Particle> first = ps->particles();
  // The particles were copied into first, so the comparison below still has them after the system
  // is gone.
  DestroyImmediate(ps->scene_object());
  Random::InitState(42);
  ParticleSystem* again = MakeSystem("Sparks");
  again->duration = 2;
  again->looping = false;
  again->bursts = {{0.5f, 5, 5, 1, 0.01f, 1}, {1.0f, 2, 4, 3, 0.25f, 1}};
  for (int i = 0; i < 12; ++i) again->FrameStep(0.25f);
  // Fatal on a mismatch, because the loop indexes both lists with the same i.
  ASSERT_EQ(again->particle_count(), static_cast<int>(first.size()));
  for (size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(again->particles()[i].position, first[i].position);
    EXPECT_EQ(again->particles()[i].velocity, first[i].velocity);
  }
}

// looping is left at its default, and the test depends on that default being on: the burst at 0 s
// has to come round again each second.
TEST_F(EffectsTest, LoopingCapsAndPlaybackSpeed) {
  ParticleSystem* ps = MakeSystem("Loop");
  ps->duration = 1;
  ps->bursts = {{0, 3, 3, 1, 0.01f, 1}};
  ps->rate_over_time = 0;
  ps->max_particles = 7;
  for (int i = 0; i < 4; ++i) ps->FrameStep(0.5f);  // bursts at 0 s and 1 s: 6; then 9 capped to 7
  EXPECT_EQ(ps->particle_count(), 6);
  // This step starts the third loop at 2 s. Its burst asks for 3 more, but only one fits under the
  // cap.
  ps->FrameStep(0.5f);
  EXPECT_EQ(ps->particle_count(), 7);
  // Reaching the cap holds back new particles without ending emission.
  EXPECT_TRUE(ps->is_emitting());

  ParticleSystem* fast = MakeSystem("Fast");
  fast->simulation_speed = 2;
  fast->start_lifetime = 1;
  fast->FrameStep(0.25f);  // half a second of its own time
  ASSERT_GT(fast->particle_count(), 0);
  EXPECT_FLOAT_EQ(fast->particles()[0].remaining_lifetime, 1.0f);  // born this step
  // The second step ages the first particle by 0.25 * 2 = 0.5 s, leaving 0.5 of its lifetime of 1.
  // Particles are not aged in the step that creates them, as the check above shows.
  fast->FrameStep(0.25f);
  EXPECT_FLOAT_EQ(fast->particles()[0].remaining_lifetime, 0.5f);
}

TEST_F(EffectsTest, StopWithChildrenStopsChildSystems) {
  ParticleSystem* parent = MakeSystem("Parent");
  ParticleSystem* child = MakeSystem("Child", parent->transform());
  ParticleSystem* grandchild = MakeSystem("Grandchild", child->transform());
  for (int i = 0; i < 4; ++i)
    for (auto* ps : {parent, child, grandchild}) ps->FrameStep(0.25f);
  ASSERT_GT(child->particle_count(), 0);

  // With false the call stays with this system; without an argument, as used below, it also
  // reaches the child and the grandchild.
  parent->Stop(false);
  EXPECT_FALSE(parent->is_emitting());
  EXPECT_TRUE(child->is_emitting());

  // Starts the parent again so that the next Stop acts on a playing system.
  parent->Play();
  parent->Stop();
  // An explicit Stop ends is_playing at once even with particles left, unlike a system that merely
  // runs past its duration, which keeps playing until they are gone.
  for (auto* ps : {parent, child, grandchild}) {
    EXPECT_FALSE(ps->is_playing()) << ps->scene_object()->name();
    EXPECT_FALSE(ps->is_emitting()) << ps->scene_object()->name();
    EXPECT_TRUE(ps->IsAlive(false));  // stopping lets the particles live out
  }
  // A stopped system can still be stepped. The count stays the same because nothing is emitted and
  // 0.25 s is far too short for a lifetime of 100 to run out.
  int before = child->particle_count();
  child->FrameStep(0.25f);
  EXPECT_EQ(child->particle_count(), before);

  parent->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(grandchild->particle_count(), 0);
  EXPECT_FALSE(parent->IsAlive());
  // Play without an argument goes down the hierarchy as Stop does, and it also restarts systems
  // that were cleared.
  parent->Play();
  EXPECT_TRUE(grandchild->is_playing());
}

// Counts OnParticleCollision calls and who sent them.
class Hits : public Behaviour {
 public:
  int count = 0;
  // Holds the latest sender only; each call overwrites it.
  SceneObject* from = nullptr;
  void OnParticleCollision(SceneObject* other) override {
    ++count;
    from = other;
  }
};

TEST_F(EffectsTest, CollisionsReportACountToTheHitObject) {
  // The position in the list is the layer number, so "Fire" is layer 8 and GetMask("Fire") has bit
  // 8 set.
  LayerMask::SetNames({"Default", "", "", "", "", "", "", "", "Fire"});
  // Builds a wide, flat box with a Hits beside the collider, so that the callback sent to the hit
  // object is counted there. The three walls lie one below the other in the path of the particles,
  // and Fire is the last they reach.
  auto wall = [](const char* name, float y, int layer, bool trigger) {
    SceneObject* o = SceneObject::Create(name);
    o->set_layer(layer);
    o->transform()->set_position({0, y, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->size = {10, 0.5f};
    box->is_trigger = trigger;
    return o->AddComponent<Hits>();
  };
  Hits* glow = wall("Glow", -1, 8, true);     // a trigger: particles pass it
  Hits* ghost = wall("Ghost", -2, 0, false);  // not on the collision layers
  Hits* fire = wall("Fire", -3, 8, false);

  ParticleSystem* water = MakeSystem("Water");
  water->transform()->set_euler_angles({0, 0, 180});  // emit downwards
  water->rate_over_time = 0;
  // No angle gives parallel paths, and a radius of 0.5 keeps them well inside the walls, which are
  // 10 wide. All five particles therefore meet each wall.
  water->shape_angle = 0;
  water->shape_radius = 0.5f;
  // At 10 units a second a 0.05 s step moves a particle 0.5. The top of Fire is at -3 + 0.25 =
  // -2.75, so the ten steps below, 5 units in all, are enough to reach it.
  water->start_speed = 10;
  water->collision_enabled = true;
  water->collision_layers = LayerMask::GetMask("Fire");
  water->collision_lifetime_loss = 1;  // a particle dies on its first hit
  auto* self_hits = water->scene_object()->AddComponent<Hits>();
  water->Emit(5);

  int events = 0;
  for (int i = 0; i < 10; ++i) {
    water->FrameStep(0.05f);
    // Summed over the steps because a call reports the hits of the latest step. If it reported a
    // running total, the sum would come out above 5.
    events += water->GetCollisionEvents(fire->scene_object());
    EXPECT_EQ(water->GetCollisionEvents(ghost->scene_object()), 0);
  }
  EXPECT_EQ(fire->count, 5);
  EXPECT_EQ(events, 5);
  EXPECT_EQ(fire->from, water->scene_object());
  // Both sides are told about a hit, and each receives the other object as its argument.
  EXPECT_EQ(self_hits->count, 5);
  EXPECT_EQ(self_hits->from, fire->scene_object());
  EXPECT_EQ(glow->count, 0);
  EXPECT_EQ(ghost->count, 0);
  // Their lifetime of 100 has not run out; the lifetime loss of 1 on collision removed them.
  EXPECT_EQ(water->particle_count(), 0);
}

TEST_F(EffectsTest, ParticlesRunAndDrawInTheFrame) {
  SceneObject* cam = SceneObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform()->set_position({0, 0, -10});
  cam->AddComponent<Camera>();
  ParticleSystem* ps = MakeSystem("Smoke");
  ps->rate_over_time = 60;
  ps->gravity_modifier = 1;
  ps->start_speed = 0;
  // Here the engine's own frames advance the system. At 60 a second, 31 frames give about 31
  // particles, and the range below leaves room for rounding and the first frame.
  te_.Step(31);
  EXPECT_GE(ps->particle_count(), 29);
  EXPECT_LE(ps->particle_count(), 31);
  // The first particle is the oldest. Gravity of about 9.8 for half a second gives about -4.9, so
  // -4 leaves some margin.
  EXPECT_LT(ps->particles()[0].velocity.y, -4.0f);  // about half a second of gravity
  Bounds b = ps->bounds();
  // Extents are half sizes. The oldest particle has fallen about 0.5 * 9.8 * 0.23 = 1.1 units
  // while the newest is still at the top, which gives a little over 0.5.
  EXPECT_GT(b.extents.y, 0.5f);
  SceneObject::Create("Trail")->AddComponent<TrailRenderer>();
  te_.Step(2);  // drawing a trail with a single point and particles does not fail
}

TEST_F(EffectsTest, TrailKeepsRecentPositions) {
  SceneObject* o = SceneObject::Create("Comet");
  auto* trail = o->AddComponent<TrailRenderer>();
  trail->time = 1;
  trail->min_vertex_distance = 0.5f;
  for (int i = 0; i < 10; ++i) {
    o->transform()->set_position({i * 0.25f, 0, 0});
    // The time is passed in and equals the x position, so a point's x also tells when it was
    // recorded.
    trail->Record(i * 0.25f);
  }
  // A point every other frame (0.5 apart), and only those of the last second.
  EXPECT_EQ(trail->position_count(), 2);
  // The last call is at 2.25 s, so points from before 1.25 s have expired. Of those at 0, 0.5, 1,
  // 1.5 and 2 the last two remain, oldest first.
  EXPECT_FLOAT_EQ(trail->GetPosition(0).x, 1.5f);
  EXPECT_FLOAT_EQ(trail->GetPosition(1).x, 2.0f);
  // Time goes on from 2.5 to 4.75 s with the object left at x = 2.25. That is only 0.25 from the
  // last point, so no new one is added.
  for (int i = 10; i < 20; ++i) trail->Record(i * 0.25f);
  EXPECT_EQ(trail->position_count(), 0);  // standing still: the points expire
}

TEST_F(EffectsTest, SplineInsertSetPositionAndContinuousTangents) {
  Spline s;
  ASSERT_TRUE(s.InsertPointAt(0, {0, 0, 0}));
  ASSERT_TRUE(s.InsertPointAt(1, {4, 0, 0}));
  // Inserting at 1 moves the former point 1 up to index 2. An index equal to the count appends,
  // and anything beyond it is refused.
  ASSERT_TRUE(s.InsertPointAt(1, {2, 2, 0}));  // between the two
  EXPECT_FALSE(s.InsertPointAt(5, {9, 9, 0}));
  EXPECT_TRUE(te_.HasLog("Spline.InsertPointAt: index 5 out of range 0..3"));
  ASSERT_EQ(s.GetPointCount(), 3);
  EXPECT_EQ(s.GetPosition(1), (Vector3{2, 2, 0}));
  s.SetPosition(2, {4, 1, 0});
  EXPECT_EQ(s.GetPosition(2), (Vector3{4, 1, 0}));
  s.SetPosition(7, {1, 1, 1});  // logged, ignored
  EXPECT_EQ(s.GetPointCount(), 3);

  // Linear points: straight segments.
  Vector3 mid = s.Evaluate(0, 0.5f);
  EXPECT_NEAR(mid.x, 1, 1e-5f);
  EXPECT_NEAR(mid.y, 1, 1e-5f);

  // A continuous point with automatic tangents: smooth through the point.
  s.SetTangentMode(1, ShapeTangentMode::Continuous);
  // The automatic tangent is a sixth of the way from the previous point to the next: ((4, 1) - (0,
  // 0)) / 6.
  Vector3 right = s.GetRightTangent(1);
  EXPECT_NEAR(right.x, 4.0f / 6, 1e-5f);
  EXPECT_NEAR(right.y, 1.0f / 6, 1e-5f);
  EXPECT_EQ(s.GetLeftTangent(1), -right);
  // The direction at the end of segment 0 must match that at the start of segment 1, or the curve
  // would have a corner at the shared point.
  Vector3 in = s.EvaluateTangent(0, 1), out = s.EvaluateTangent(1, 0);
  EXPECT_NEAR(in.x, out.x, 1e-4f);
  EXPECT_NEAR(in.y, out.y, 1e-4f);
  EXPECT_EQ(s.Evaluate(0, 1), (Vector3{2, 2, 0}));
  // With no handle at the linear end, y is (3 * (2 - 1/6) + 2) / 8 = 0.9375, against 1 on the
  // chord.
  EXPECT_LT(s.Evaluate(0, 0.5f).y, mid.y - 0.05f);  // curved, no longer the chord

  // Setting one tangent of a continuous point mirrors the other; broken ones stay free.
  s.SetRightTangent(1, {1, 0, 0});
  EXPECT_EQ(s.GetLeftTangent(1), (Vector3{-1, 0, 0}));
  // Changing the mode keeps the present tangents; only later edits stop being mirrored.
  s.SetTangentMode(1, ShapeTangentMode::Broken);
  s.SetLeftTangent(1, {0, 1, 0});
  EXPECT_EQ(s.GetRightTangent(1), (Vector3{1, 0, 0}));

  // The controller draws the spline in world space, width wide.
  SceneObject* o = SceneObject::Create("Road");
  o->transform()->set_position({10, 0, 0});
  auto* shape = o->AddComponent<SpriteShapeController>();
  shape->spline = s;
  shape->width = 0.5f;
  Bounds b = shape->bounds();
  // The points run from x = 0 to 4, moved by 10, and half the width of 0.5 is added at both ends:
  // 10 - 0.25 and 14 + 0.25.
  EXPECT_NEAR(b.min().x, 9.75f, 1e-3f);
  EXPECT_NEAR(b.max().x, 14.25f, 1e-3f);
}

TEST_F(EffectsTest, ShapesParticlesAndTrailsDrawWhereTheyAre) {
  SceneObject* cam = SceneObject::Create("Main Camera");
  cam->set_tag("MainCamera");
  cam->transform()->set_position({0, 0, -10});
  auto* camera = cam->AddComponent<Camera>();
  // orthographic_size is half the visible height, so 720 / (2 * 1) = 360 px make one unit.
  camera->orthographic_size = 1;  // 360 px per unit on 1280 x 720
  camera->background_color = {0, 0, 0, 1};
  std::vector<Sprite*> sprites;
  // The sprite owns its texture, so destroying the sprite at the end of the test releases both.
  auto solid = [&](Color c) {
    Sprite* sp = Sprite::Create(Texture::CreateSolid(8, 8, c));
    sp->set_owns_texture(true);
    sprites.push_back(sp);
    return sp;
  };
  auto* shape = SceneObject::Create("Shape")->AddComponent<SpriteShapeController>();
  shape->spline.InsertPointAt(0, {-1.5f, 0.5f, 0});
  shape->spline.InsertPointAt(1, {-0.5f, 0.5f, 0});
  shape->width = 0.3f;
  shape->sprite = solid({1, 0, 0, 1});

  ParticleSystem* ps = MakeSystem("Dot");
  ps->transform()->set_position({0, -0.5f, 0});
  ps->rate_over_time = 0;
  ps->start_speed = 0;
  ps->start_size = 0.4f;
  // Without a shape the particle starts exactly at the object's position, where the pixel is read.
  ps->shape_enabled = false;
  ps->sprite = solid({0, 1, 0, 1});
  ps->Emit(1);

  SceneObject* comet = SceneObject::Create("Comet");
  auto* trail = comet->AddComponent<TrailRenderer>();
  trail->start_width = trail->end_width = 0.2f;
  trail->start_color = trail->end_color = {0, 0, 1, 1};
  trail->min_vertex_distance = 0.05f;
  // Steps of 0.1 exceed the minimum distance of 0.05, so each frame adds a point and the trail
  // spans x from 1.0 to 1.5.
  for (int i = 0; i <= 5; ++i) {
    comet->transform()->set_position({1 + i * 0.1f, -0.5f, 0});
    te_.Step();
  }
  // World y points up and pixel rows count down from the top, hence the minus sign. For example
  // (-1, 0.5) becomes pixel (280, 180).
  auto px = [](float x, float y) { return RenderBackend::current()->ReadPixel(640 + x * 360, 360 - y * 360); };
  auto expect = [](Color got, Color want, const char* where) {
    EXPECT_NEAR(got.r, want.r, 0.05f) << where;
    EXPECT_NEAR(got.g, want.g, 0.05f) << where;
    EXPECT_NEAR(got.b, want.b, 0.05f) << where;
  };
  // Checked before the first px call, which dereferences the backend.
  ASSERT_NE(RenderBackend::current(), nullptr);
  expect(px(-1, 0.5f), {1, 0, 0}, "shape");
  expect(px(-1, 0.8f), {0, 0, 0}, "above the shape");
  expect(px(0, -0.5f), {0, 1, 0}, "particle");
  // The dot is 0.4 wide and ends at x = 0.2, so 0.3 is just outside it. The shape and trail probes
  // are likewise 0.3 off their centre lines, beyond half widths of 0.15 and 0.1.
  expect(px(0.3f, -0.5f), {0, 0, 0}, "beside the particle");
  expect(px(1.25f, -0.5f), {0, 0, 1}, "trail");
  expect(px(1.25f, -0.8f), {0, 0, 0}, "below the trail");
  for (Sprite* sp : sprites) DestroyNow(sp);
}

}  // namespace
}  // namespace engine
