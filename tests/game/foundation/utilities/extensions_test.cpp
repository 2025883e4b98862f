/*
 * Checks the list, vector, transform and tween helpers, with weight on their edges: empty lists,
 * reversed ranges, absent items, and zero, negative or paused time. The list and vector helpers
 * are plain calls. The tweens are routines that a Behaviour has to start; their first step runs
 * inside StartRoutine and the rest as the test engine steps frames, which is why some results are
 * checked before any step. Random results are checked by what must hold for any draw, not by a
 * seed.
 */
#include "game/foundation/utilities/extensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/test_engine.h"

namespace {

using engine::Vector3;

TEST(Extensions, RandomDrawsAndFillsKeepTheirPromises) {
  engine::testing::TestEngine te;
  std::vector<int> pool;
  // Both ends belong to the range and no value repeats, so 10 asked from 1 to 5 can give just
  // these five.
  Extensions::FillWithRandom(pool, 1, 5, 10);  // cut to the range
  std::vector<int> sorted = pool;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5}));
  // The old content is dropped first: a 1 or 2 left from the fill above would fail the range
  // check.
  Extensions::FillWithRandom(pool, 3, 9, 4);
  EXPECT_EQ(std::set<int>(pool.begin(), pool.end()).size(), 4u);
  for (int v : pool) EXPECT_TRUE(v >= 3 && v <= 9);

  // Counting both ends, 4 to 3 holds 3 - 4 + 1 = 0 values, which is a valid empty fill; 4 to 1
  // below would hold -2 and throws.
  Extensions::Fill(pool, 4, 3);
  EXPECT_TRUE(pool.empty());
  pool = {1};
  EXPECT_THROW(Extensions::Fill(pool, 4, 1), std::out_of_range);
  EXPECT_TRUE(pool.empty());  // cleared before failing
  EXPECT_THROW(Extensions::FillWithRandom(pool, 5, 1, 3), std::out_of_range);

  std::vector<int> items{1, 2, 3, 4, 5, 6};
  Extensions::Shuffle(items);
  sorted = items;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  int drawn = Extensions::ExtractRandom(items);
  EXPECT_EQ(items.size(), 5u);
  // The items are all different, so a count of 0 shows that the drawn one was removed.
  EXPECT_EQ(std::count(items.begin(), items.end(), drawn), 0);

  std::vector<int> empty;
  // An empty list gives index 0 rather than an error, although no element is there; the calls
  // below that need an element throw.
  EXPECT_EQ(Extensions::RandomIndex(empty), 0);
  // items holds 5 elements by now, so index 5 is one past the end and the range from 5 to 6 starts
  // outside the list.
  for (auto call : std::vector<std::function<void()>>{
           [&] { Extensions::Random(empty); }, [&] { Extensions::ExtractRandom(empty); },
           [&] { Extensions::First(empty); }, [&] { Extensions::Last(empty); },
           [&] { Extensions::ExtractAt(items, 5); }, [&] { Extensions::Random(items, 5, 6); },
           [&] { Extensions::Resize(items, -1); }})
    EXPECT_THROW(call(), std::out_of_range);
  EXPECT_EQ(items.size(), 5u);  // nothing removed by the failures
}

TEST(Extensions, ListQueriesAndOneLiners) {
  std::vector<int> list{4, 8, 15};
  EXPECT_EQ(Extensions::Extract(list, 16), 16);  // absent: returned, list unchanged
  EXPECT_EQ(list.size(), 3u);
  // The first match is taken out: 8, though 15 fits as well.
  EXPECT_EQ(Extensions::Extract(list, [](const int& v) { return v > 5; }), 8);
  // With no match the result is a default value, so for ints a 0 does not show whether something
  // was found.
  EXPECT_EQ(Extensions::Extract(list, [](const int& v) { return v > 100; }), 0);
  EXPECT_EQ(list, (std::vector<int>{4, 15}));
  // Growing fills the end with default values; shrinking cuts from the end.
  EXPECT_EQ(Extensions::Resize(list, 4), (std::vector<int>{4, 15, 0, 0}));
  EXPECT_EQ(Extensions::Resize(list, 1), (std::vector<int>{4}));
  EXPECT_EQ(Extensions::IndexOf(list, 15), 1);
  EXPECT_EQ(Extensions::IndexOf(list, 3), -1);
  std::vector<int*> refs{nullptr};
  // Looking for null is refused even though the list does hold a null.
  EXPECT_THROW(Extensions::IndexOf<int*>(refs, nullptr), std::invalid_argument);
  EXPECT_TRUE(Extensions::IsNullOrEmpty<int>(nullptr));

  Vector3 a{1, 2, 3}, b{3, 2, 5};
  // x gives (2 - 1) / (3 - 1) = 0.5 and z (4 - 3) / (5 - 3) = 0.5. The flat y adds 0 instead of
  // dividing by zero, but still counts among the three averaged.
  EXPECT_FLOAT_EQ(Extensions::InverseLerp({2, 2, 4}, a, b), (0.5f + 0 + 0.5f) / 3);  // y has first == second
  EXPECT_FLOAT_EQ(Extensions::InverseLerp(a, a, a), 0);
  // x is (9 - 1) / 2 = 4 before the clamp, y is 0, and the average of the two axes is 0.5.
  EXPECT_FLOAT_EQ(Extensions::InverseLerpXY({9, 2, 0}, a, b), 0.5f);  // x clamped to 1
  EXPECT_EQ(Extensions::Clamp({0, 9, 4}, a, b), (Vector3{1, 2, 4}));
  EXPECT_EQ(Extensions::GetYDifference(b, a), (Vector3{0, 0, 0}));
  EXPECT_EQ(Extensions::GetZDifference(b, a), (Vector3{0, 0, 2}));
  // Adds field by field, sizes included; it is not the union of the two rectangles.
  EXPECT_EQ(Extensions::Add(engine::Rect{1, 2, 3, 4}, engine::Rect{1, 1, 1, 1}), (engine::Rect{2, 3, 4, 5}));
}

TEST(Extensions, AxisSettersChangeOnlyTheirAxis) {
  engine::testing::TestEngine te;
  engine::Transform* t = engine::SceneObject::Create("T")->transform();
  t->set_local_scale({2, 3, 4});
  Extensions::SetXScale(t, 5);
  Extensions::SetZScale(t, 6);
  EXPECT_EQ(t->local_scale(), (Vector3{5, 3, 6}));
  Extensions::SetYScale(t, 7);
  EXPECT_EQ(t->local_scale(), (Vector3{5, 7, 6}));
  Extensions::SetZRotation(t, 90);
  // Writing y after z must leave the 90 degrees in place.
  Extensions::SetYRotation(t, 0);
  EXPECT_NEAR(t->euler_angles().z, 90, 1e-3);
  EXPECT_EQ(t->local_scale(), (Vector3{5, 7, 6}));
}

TEST(Extensions, StoppingRoutinesHeldInFields) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": []})");
  auto* c = engine::SceneObject::Create("Runner")->AddComponent<engine::Behaviour>();
  engine::RoutineHandle field;
  Extensions::StopAndSetNullCoroutine(c, field);  // empty: nothing
  field = c->StartRoutine(Extensions::LerpAll(nullptr, 100, {}));
  // Takes the field by reference, so it stops the routine and also empties the caller's handle.
  Extensions::StopAndSetNullCoroutine(c, field);
  EXPECT_FALSE(field);
}

// Gives each test a new object at the origin, with runner to start routines and t for them to
// move. Both pointers belong to the scene inside te.
struct TweenFixture : ::testing::Test {
  engine::testing::TestEngine te;
  engine::Behaviour* runner = nullptr;
  engine::Transform* t = nullptr;
  void SetUp() override {
    te.LoadSceneJson(R"({"objects": []})");
    auto* o = engine::SceneObject::Create("Mover");
    runner = o->AddComponent<engine::Behaviour>();
    t = o->transform();
    te.Step(1);  // a frame time exists before the first step
  }
};

TEST_F(TweenFixture, TimeBasedTweensLandExactlyAndRespectZeroNegativeAndPausedTime) {
  const Vector3 target{1.234567f, -7.654321f, 0.5f};
  bool ended = false;
  // Sets ended once the inner routine is over. The coroutine reaches its captures through the
  // lambda object, so watch must stay alive while a routine made by it runs.
  auto watch = [&](engine::Routine r) -> engine::Routine {
    co_yield std::move(r);
    ended = true;
  };
  runner->StartRoutine(watch(Extensions::MoveOverTime(t, target, 0.37f)));
  te.StepSeconds(0.5f);
  EXPECT_TRUE(ended);
  EXPECT_EQ(t->position(), target);  // exactly, not nearly

  // Time 0: on target at the first step, over by the next frame.
  ended = false;
  t->set_position({});
  runner->StartRoutine(watch(Extensions::MoveOverTime(t, target, 0)));
  // No frame is stepped before this check: StartRoutine itself runs the routine up to its first
  // wait.
  EXPECT_EQ(t->position(), target);
  te.Step(2);
  EXPECT_TRUE(ended);

  // Negative: ends at once, nothing moves.
  ended = false;
  t->set_position({});
  runner->StartRoutine(watch(Extensions::MoveOverTime(t, target, -1)));
  EXPECT_EQ(t->position(), (Vector3{}));
  te.Step(1);
  EXPECT_TRUE(ended);

  // Time scale 0: keeps running without change.
  engine::Time::set_time_scale(0);
  // Lets a frame with zero delta time begin first; otherwise the immediate first step would still
  // use the last frame's time and change the scale.
  te.Step(1);
  ended = false;
  runner->StartRoutine(watch(Extensions::ScaleOverTime(t, {2, 2, 2}, 0.2f)));
  te.StepSeconds(1);
  EXPECT_FALSE(ended);
  EXPECT_EQ(t->local_scale(), (Vector3{1, 1, 1}));
  engine::Time::set_time_scale(1);
  te.StepSeconds(0.3f);
  EXPECT_TRUE(ended);
  EXPECT_EQ(t->local_scale(), (Vector3{2, 2, 2}));
}

TEST_F(TweenFixture, FirstStepAlreadyAdvancesAndEulerAnglesInterpolateAsReported) {
  float dt = engine::Time::delta_time();
  runner->StartRoutine(Extensions::ScaleOverTime(t, {1, 1, 1}, {3, 3, 3}, 1));
  // From 1 to 3 over one second, the first step covers 2 * dt.
  EXPECT_NEAR(t->local_scale().x, 1 + 2 * dt, 1e-5f);

  t->set_local_euler_angles({0, 0, 350});
  runner->StartRoutine(Extensions::RotateOverTimeFinal(t, {0, 0, 10}, 1));
  te.StepSeconds(0.5f);
  // Halfway from 350 to 10 as plain numbers is 350 - 340 / 2 = 180; the short way would pass 0
  // here. The tolerance allows for a frame or so at 340 degrees a second.
  EXPECT_NEAR(t->local_euler_angles().z, 180, 10);  // the long way round, not through 0
  te.StepSeconds(0.6f);
  EXPECT_NEAR(t->local_euler_angles().z, 10, 1e-3f);
}

TEST_F(TweenFixture, SpeedTweensStopOnTheTargetAndNeverCallTheSetterWhenAlreadyThere) {
  int calls = 0;
  // Start and goal are equal, so the loop has nothing to do and the setter stays unused.
  runner->StartRoutine(Extensions::DoTowards<Vector3>(nullptr, 5, Vector3{1, 1, 1}, Vector3{1, 1, 1},
                                                      &Extensions::MoveTowardsVector, [&](Vector3) { ++calls; }));
  te.Step(3);
  EXPECT_EQ(calls, 0);

  const Vector3 target{2.5f, 0.1f, 0};
  runner->StartRoutine(Extensions::Move(t, target, 3));
  // The way is about 2.5 long, so at speed 3 it takes some 0.84 s; the time left over must not
  // carry it past the target.
  te.StepSeconds(1.2f);
  EXPECT_EQ(t->position(), target);

  // A negative speed moves away for ever.
  runner->StartRoutine(Extensions::MoveLocal(t, {0, 0, 0}, -1));
  te.StepSeconds(0.5f);
  // Starting about 2.5 from the goal and moving away at 1 per second, it is near 3.0 after half a
  // second.
  EXPECT_GT(t->local_position().magnitude(), target.magnitude());
}

TEST_F(TweenFixture, AlphaTweenKeepsTheColour) {
  auto* sprite = t->scene_object()->AddComponent<engine::SpriteRenderer>();
  sprite->color = {0.2f, 0.4f, 0.6f, 1};
  // Just alpha runs from 1 to 0.25; the red, green and blue set above must come through unchanged.
  runner->StartRoutine(Extensions::SetAlphaOverTime(sprite, 1, 0.25f, 0.3f));
  te.StepSeconds(0.4f);
  EXPECT_EQ(sprite->color, (engine::Color{0.2f, 0.4f, 0.6f, 0.25f}));
}

}  // namespace
