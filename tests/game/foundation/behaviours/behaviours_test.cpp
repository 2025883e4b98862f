/*
 * Exercises three small behaviours on objects built in code: a renderer leaving fading copies
 * behind, a toy that is punched and then drops, and a spline point pinned to another object. Each
 * test starts from an empty scene, sets the fields by hand, steps time and reads the result from
 * the scene. The trail and punch checks are sampled close to the moment a change is due, so the
 * step lengths depend on each other.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/effects/sprite_shape_controller.h"
#include "engine/physics/collider2d.h"
#include "game/foundation/behaviours/punch_stuff.h"
#include "game/foundation/behaviours/small_behaviours.h"
#include "game/foundation/behaviours/sprite_trail.h"
#include "tests/support/test_engine.h"

namespace {

// Looks at root objects only and leaves out those already being destroyed, so an expiring copy is
// not counted.
int CountNamed(const char* name) {
  int n = 0;
  for (auto* o : engine::Scene::Active()->root_objects())
    if (o->name() == name && !o->is_destroying()) ++n;
  return n;
}

TEST(SpriteTrail, EmitsFadingCopiesOnceAndStopsOnRequest) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": []})");
  engine::SceneObject* car = engine::SceneObject::Create("Car");
  auto* source = car->AddComponent<engine::SpriteRenderer>();
  source->sorting_order = 4;
  source->color = {1, 0.5f, 1, 0.8f};
  auto* trail = car->AddComponent<SpriteTrail>();
  trail->colorMultiplier = {0.5f, 1, 1, 1};

  trail->SetEmit(false);  // nothing runs: only stored
  EXPECT_FALSE(trail->emitting());
  trail->fromRenderer = source;
  trail->SetEmit(true);
  trail->SetEmit(true);
  EXPECT_TRUE(trail->Emit());
  EXPECT_EQ(CountNamed("Trail"), 1);  // one emission, one copy at once
  engine::SpriteRenderer* copy = nullptr;
  for (auto* o : engine::Scene::Active()->root_objects())
    if (o->name() == "Trail") copy = o->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->sorting_order, 5);
  EXPECT_FLOAT_EQ(copy->color.r, 0.5f);
  // The scale grows from 0.8 by 0.4 over a life of 0.6 s, and the first copy is already one frame
  // old here.
  EXPECT_FLOAT_EQ(copy->transform()->local_scale().x, 0.8f + 0.4f * engine::Time::delta_time() / 0.6f);

  te.StepSeconds(0.31f);
  EXPECT_EQ(CountNamed("Trail"), 2);
  // At 0.66 s the copy made at the start is gone, while a third has joined the second, so the
  // count stays at 2.
  te.StepSeconds(0.35f);  // the first lived 0.6 s
  EXPECT_EQ(CountNamed("Trail"), 2);
  trail->SetEmit(false);
  // One second outlasts the 0.6 s life of the copies still shown, and no new ones may appear.
  te.StepSeconds(1);
  EXPECT_EQ(CountNamed("Trail"), 0);
}

TEST(PunchStuff, PunchesThenDropsWithItsColliderOff) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": []})");
  engine::SceneObject* floor = engine::SceneObject::Create("Floor");
  floor->transform()->set_position({0, -3, 0});
  engine::SceneObject* toy = engine::SceneObject::Create("Toy");
  auto* collider = toy->AddComponent<engine::BoxCollider2D>();
  auto* sprite = toy->AddComponent<engine::SpriteRenderer>();
  sprite->sorting_order = 9;
  auto* punch = toy->AddComponent<PunchStuff>();
  punch->sprite = sprite;
  punch->fallPos = floor->transform();
  // With 0 here the first click still punches; the drop comes with the second.
  punch->_needPunch = 0;
  punch->_punchingTime = 0.2f;

  punch->Punch();
  EXPECT_FALSE(collider->enabled());
  // Longer than the 0.2 s punch, after which the collider must be on again and the toy back in
  // place.
  te.StepSeconds(0.3f);
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(toy->transform()->position(), (engine::Vector3{0, 0, 0}));
  punch->Punch();  // the second click drops
  te.StepSeconds(1.1f);
  EXPECT_FALSE(collider->enabled());
  EXPECT_EQ(sprite->sorting_order, 0);
  EXPECT_FLOAT_EQ(toy->transform()->position().y, -3);
}

TEST(SpriteShapeFixedPosition, NegativeIndexCountsFromTheEnd) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": []})");
  engine::SceneObject* shape = engine::SceneObject::Create("Rope");
  shape->transform()->set_position({1, 0, 0});
  auto* controller = shape->AddComponent<engine::SpriteShapeController>();
  for (int i = 0; i < 5; ++i) controller->spline.InsertPointAt(i, {static_cast<float>(i), 0, 0});
  engine::SceneObject* hook = engine::SceneObject::Create("Hook");
  hook->transform()->set_position({3, 2, 0});
  auto* pin = shape->AddComponent<SpriteShapeFixedPosition>();
  pin->controller = controller;
  pin->point = hook->transform();
  pin->pointIndex = -2;
  te.Step(2);
  // Index -2 of 5 points is 5 - 2 = 3. The hook's world (3, 2) less the shape's (1, 0) gives (2,
  // 2) in the spline's own space.
  EXPECT_EQ(controller->spline.GetPosition(3), (engine::Vector3{2, 2, 0}));
  EXPECT_EQ(controller->spline.GetPosition(4), (engine::Vector3{4, 0, 0}));
}

}  // namespace
