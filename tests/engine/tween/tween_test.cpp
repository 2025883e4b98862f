/*
 * Drives the tween engine by hand and checks the values, callback order and handle state it leaves
 * behind. Tweens live behind static calls and read and write the tests' own locals through
 * captured getters and setters, so each test begins from an emptied store. Time moves when a test
 * passes scaled and unscaled deltas to the update, or steps a whole test engine where real frames
 * and time scale matter. Values part way through are mostly compared with a float tolerance, while
 * end values are mostly compared exactly, because a finished tween must land on its target and not
 * near it.
 */
#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/tween/transform_tweens.h"
#include "tests/support/test_engine.h"

using namespace engine;

namespace {

class TweenTest : public ::testing::Test {
 protected:
  // The store outlives each fixture object. Resetting on both sides keeps a tween whose lambdas
  // capture one test's locals by reference from being stepped in the next test.
  void SetUp() override { Tweens::Reset(); }
  void TearDown() override { Tweens::Reset(); }
  // Steps both clocks by dt, n times, counting the clock.
  void Step(float dt, int n = 1) {
    for (int k = 0; k < n; ++k) {
      // The clock moves before the update, so a callback run inside it reads the time at the end
      // of the step. The other order would label every event one step early.
      clock += dt;
      Tweens::Update(dt, dt);
    }
  }
  float clock = 0;
};

TEST_F(TweenTest, SequenceIntervalJoinAndCallbacksFireInOrderAtTheirTimes) {
  float x = 0, y = 0;
  std::vector<std::string> events;
  // Steps of 0.25 add up exactly in binary floating point, so the six decimals of std::to_string
  // can be compared as whole strings.
  auto note = [&](const std::string& what) { events.push_back(what + "@" + std::to_string(clock)); };

  auto tx = Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 1.0f).SetEase(Ease::Linear);
  tx.OnStart([&] { note("x start"); }).OnComplete([&] { note("x done"); });
  auto ty = Tweens::To<float>([&] { return y; }, [&](float v) { y = v; }, 2.0f, 0.5f).SetEase(Ease::Linear);
  ty.OnComplete([&] { note("y done"); });

  Sequence s = Tweens::NewSequence();
  // Resulting layout: the interval fills 0 to 0.5, tx runs 0.5 to 1.5, ty is joined at tx's start
  // and runs 0.5 to 1.0, and the callback sits at 1.5. InsertCallback below takes an absolute
  // time, so it adds nothing to the length.
  s.AppendInterval(0.5f).Append(tx).Join(ty).AppendCallback([&] { note("callback"); });
  s.InsertCallback(0.25f, [&] { note("early"); });
  s.OnComplete([&] { note("sequence done"); });
  EXPECT_FLOAT_EQ(s.Duration(), 1.5f);

  // Both children are 0.25 s in: x is a quarter of the way to 1, y half of the way to 2.
  Step(0.25f, 3);  // t = 0.75
  EXPECT_FLOAT_EQ(x, 0.25f);
  EXPECT_FLOAT_EQ(y, 1.0f);
  Step(0.25f, 3);  // t = 1.5
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(y, 2.0f);
  // Three events share time 1.5, so this also fixes their order: the child's completion, the
  // callback appended after it, then the sequence's own completion.
  EXPECT_EQ(events, (std::vector<std::string>{"early@0.250000", "x start@0.500000", "y done@1.000000",
                                              "x done@1.500000", "callback@1.500000", "sequence done@1.500000"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_FALSE(tx.IsActive());
  // Stepping past the end must not fire anything again.
  Step(0.25f, 2);
  EXPECT_EQ(events.size(), 6u);
}

TEST_F(TweenTest, SequenceLoopsReplayChildrenAndCallbacks) {
  float x = 0;
  int callbacks = 0, steps = 0;
  auto tx = Tweens::To<float>([&] { return x; }, [&](float v) { x = v; }, 1.0f, 0.5f).SetEase(Ease::Linear);
  Sequence s = Tweens::NewSequence();
  s.Append(tx).AppendCallback([&] { ++callbacks; });
  s.SetLoops(3).OnStepComplete([&] { ++steps; });
  Step(0.25f, 3);  // second loop, half way
  EXPECT_FLOAT_EQ(x, 0.5f);
  EXPECT_EQ(callbacks, 1);
  // 1.5 s is exactly three loops of 0.5 s. The callback at the very end of the last loop must
  // still run.
  Step(0.25f, 3);
  EXPECT_EQ(x, 1.0f);
  EXPECT_EQ(callbacks, 3);
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(s.IsActive());
}

// One run from 0.1 towards 0.7, with the value it must end on.
struct LoopCase {
  LoopType type;
  int loops;
  float expected;
};

TEST_F(TweenTest, LoopsEndOnExactValues) {
  // An even Yoyo count ends back on the start and an odd one on the target. Incremental moves on
  // by 0.6 each loop, so three loops end at 0.1 + 1.8 = 1.9.
  const LoopCase cases[] = {
      {LoopType::Restart, 2, 0.7f}, {LoopType::Yoyo, 2, 0.1f},
      {LoopType::Yoyo, 3, 0.7f},    {LoopType::Incremental, 3, 0.1f + 0.6f * 3},
      {LoopType::Restart, 1, 0.7f},
  };
  for (const LoopCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
    Tweens::Reset();
    float v = 0.1f;
    int step_completes = 0, completes = 0;
    auto t = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 0.7f, 0.3f)
                 .SetEase(Ease::InOutQuad)
                 .SetLoops(c.loops, c.type)
                 .OnStepComplete([&] { ++step_completes; })
                 .OnComplete([&] { ++completes; });
    // 1/60 does not divide 0.3 evenly: the last step overshoots the end.
    for (int k = 0; k < 200 && t.IsActive(); ++k) Tweens::Update(1 / 60.0f, 1 / 60.0f);
    EXPECT_FALSE(t.IsActive());
    // Incremental reaches its end by arithmetic that may round, so it gets a tolerance. The other
    // types must write the start or target value itself.
    if (c.type == LoopType::Incremental)
      EXPECT_FLOAT_EQ(v, c.expected);
    else
      EXPECT_EQ(v, c.expected);
    // The step callback also runs for the last loop, ahead of or beside the single completion.
    EXPECT_EQ(step_completes, c.loops);
    EXPECT_EQ(completes, 1);
  }
}

// A running tween with no per-step callbacks takes the direct step; one with
// an OnUpdate takes the full one. Both must write the same values.
TEST_F(TweenTest, DirectAndFullStepsWriteTheSameValues) {
  for (LoopType type : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental}) {
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutBack, Ease::OutBounce}) {
      SCOPED_TRACE(static_cast<int>(type) * 100 + static_cast<int>(ease));
      Tweens::Reset();
      Vector3 direct, full;
      int updates = 0;
      // The lambdas capture the pointer by value because the parameter is gone once make returns.
      // The vector it points to must outlive the tween.
      auto make = [&](Vector3* v) {
        return Tweens::To<Vector3>([v] { return *v; }, [v](Vector3 x) { *v = x; }, Vector3{1, -2, 3}, 0.35f)
            .SetEase(ease)
            .SetDelay(0.1f)
            .SetLoops(4, type);
      };
      make(&direct);
      make(&full).OnUpdate([&] { ++updates; });
      // 120 frames are 2 s, while the delay and four loops take 0.1 + 1.4 = 1.5 s. The comparison
      // therefore covers the delay, every loop change and the time after the end.
      for (int k = 0; k < 120; ++k) {
        Tweens::Update(1 / 60.0f, 1 / 60.0f);
        // An assertion stops at the first differing frame, which is the useful one; later frames
        // would only repeat the mismatch.
        ASSERT_EQ(direct, full) << "frame " << k;
      }
      // Guards against two idle tweens agreeing: 1.4 s of motion is about 84 frames.
      EXPECT_GT(updates, 60);
    }
  }
}

TEST_F(TweenTest, YoyoRunsBackwardsInTheSecondLoop) {
  float v = 0;
  Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo);
  Step(0.25f, 5);  // 0.25 into the second loop
  EXPECT_FLOAT_EQ(v, 0.75f);
}

TEST_F(TweenTest, CatmullRomPathReportsEachWaypointOnce) {
  engine::testing::TestEngine te;
  SceneObject* o = SceneObject::Create("Finger");
  std::vector<Vector3> points = {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
  // The small step meets waypoints one by one. The 0.45 s step can pass several at once and
  // crosses from the first loop into the second between 0.9 and 1.35 s, where none may be skipped
  // or repeated.
  for (float dt : {1 / 60.0f, 0.45f}) {
    SCOPED_TRACE(dt);
    // The path begins at the current position, and the previous pass left the object on the last
    // point.
    o->transform()->set_position({0, 0, 0});
    std::vector<int> reached;
    auto t = DOPath(o->transform(), points, 1.0f, PathType::CatmullRom)
                 .SetEase(Ease::Linear)
                 .SetLoops(2)
                 .OnWaypointChange([&](int i) { reached.push_back(i); });
    for (int k = 0; k < 1000 && t.IsActive(); ++k) Tweens::Update(dt, dt);
    // Index 0 is the starting position and 1 to 3 are the given points, reported again in the
    // second loop.
    EXPECT_EQ(reached, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3}));
    EXPECT_EQ(o->transform()->position(), Vector3(3, 1, 0));
  }
}

TEST_F(TweenTest, PathPassesThroughItsWaypoints) {
  std::vector<Vector3> pts = {{0, 0, 0}, {1, 2, 0}, {3, 2, 0}, {4, 0, 0}};
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    PathShape s = PathShape::Build(pts, type, 10);
    // point_sample gives, for each waypoint, its index in samples. The size is asserted because
    // the loop below indexes by waypoint.
    ASSERT_EQ(s.point_sample.size(), pts.size());
    for (size_t i = 0; i < pts.size(); ++i) EXPECT_EQ(s.samples[s.point_sample[i]], pts[i]);
    EXPECT_EQ(s.At(1), pts.back());
    EXPECT_EQ(s.At(0), pts.front());
  }
}

TEST_F(TweenTest, KillWithoutCompletingRunsNoCallback) {
  float v = 0;
  int calls = 0;
  auto count = [&] { ++calls; };
  auto t = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
               .OnStart(count)
               .OnUpdate(count)
               .OnStepComplete(count)
               .OnComplete(count)
               .OnKill(count)
               .OnPause(count);
  Step(0.25f);
  // Callbacks from the first step are allowed, so the count is taken after it. From here on even
  // OnKill must stay silent.
  int before = calls;
  float value = v;
  t.Kill();
  EXPECT_FALSE(t.IsActive());
  Step(0.25f, 8);
  EXPECT_EQ(calls, before);
  EXPECT_EQ(v, value);
}

TEST_F(TweenTest, KillCompletingJumpsToTheEndAndRunsCompleteThenKill) {
  float v = 0;
  std::vector<std::string> seen;
  // With endless loops the tween cannot finish by itself, so the completion seen below can come
  // only from Kill(true).
  auto t = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 5.0f, 1.0f)
               .SetLoops(-1)
               .OnComplete([&] { seen.push_back("complete"); })
               .OnKill([&] { seen.push_back("kill"); });
  Step(0.25f);
  t.Kill(true);
  EXPECT_EQ(v, 5.0f);
  EXPECT_EQ(seen, (std::vector<std::string>{"complete", "kill"}));
  EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  float a = 0, b = 0;
  TweenHandle second;
  TweenHandle first = Tweens::To<float>([&] { return a; }, [&](float x) { a = x; }, 1.0f, 0.5f);
  // The tween kills itself from inside its own callback. The captured handle is already assigned,
  // since no callback runs before the first step.
  first.OnUpdate([&] {
    if (a > 0.3f) first.Kill();
  });
  first.OnKill([&] { ADD_FAILURE() << "a plain kill runs no callback"; });
  // Lasts 0.25 s, so it completes in the first step. Its callback then adds a tween, and runs a
  // kill that matches nothing, while the update is still in progress.
  Tweens::To<float>([&] { return 0.0f; }, [](float) {}, 1.0f, 0.25f).OnComplete([&] {
    // Made during the update: it starts stepping on the next one.
    second = Tweens::To<float>([&] { return b; }, [&](float x) { b = x; }, 1.0f, 0.5f).SetEase(Ease::Linear);
    Tweens::Kill(TweenId("nobody"));
  });
  Step(0.25f);
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(b, 0.0f);
  Step(0.25f, 4);
  EXPECT_FALSE(first.IsActive());
  EXPECT_EQ(b, 1.0f);
  // Dead handles stay dead after their slots are reused.
  TweenHandle third = Tweens::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
  // A live third tween must not make the older handles look active, even if it sits where one of
  // theirs was.
  EXPECT_TRUE(third.IsActive());
  EXPECT_FALSE(first.IsActive());
  EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, TweenMadeDuringUpdateInAFreedSlotWaitsForTheNextUpdate) {
  float b = 0;
  TweenHandle made;
  // Fires within the first 0.1 s step, so the new tween is created in the middle of that update.
  Tweens::DelayedCall(0.1f, [&] {
    made = Tweens::To<float>([&] { return b; }, [&](float x) { b = x; }, 1.0f, 0.2f).SetEase(Ease::Linear);
  });
  // A killed tween leaves a slot free, after the call, for the update to reuse.
  Tweens::To<float>([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).Kill();
  Step(0.1f);
  ASSERT_TRUE(made.IsActive());
  EXPECT_EQ(b, 0.0f);
  // 0.1 of 0.2 s gives 0.5. Had the tween also stepped in the update that made it, it would
  // already be at 1 here.
  Step(0.1f);
  EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST_F(TweenTest, EaseShapeAndVectorFromReachTheValues) {
  // OutBack overshoots by default and not with an overshoot of 0.
  float peak_default = 0, peak_flat = 0, d = 0, f = 0;
  // Both tweens end on 1, so the end value cannot tell them apart; the setters also record the
  // highest value passed on the way.
  Tweens::To<float>([&] { return d; }, [&](float x) { peak_default = std::max(peak_default, d = x); }, 1.0f, 1.0f)
      .SetEase(Ease::OutBack);
  Tweens::To<float>([&] { return f; }, [&](float x) { peak_flat = std::max(peak_flat, f = x); }, 1.0f, 1.0f)
      .SetEase(Ease::OutBack, 0.0f);
  Step(0.05f, 20);
  EXPECT_GT(peak_default, 1.01f);
  EXPECT_LE(peak_flat, 1.0f);
  EXPECT_EQ(d, 1.0f);
  EXPECT_EQ(f, 1.0f);

  Vector3 v{1, 2, 3};
  // From makes the given value the start and the current value the end. It writes the start at
  // once, which is why v is checked before any step.
  Tweens::To<Vector3>([&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{5, 6, 7}, 1.0f)
      .SetEase(Ease::Linear)
      .From();
  EXPECT_EQ(v, (Vector3{5, 6, 7}));
  Step(0.5f);
  EXPECT_FLOAT_EQ(v.z, 5.0f);
  Step(0.5f);
  EXPECT_EQ(v, (Vector3{1, 2, 3}));
}

TEST_F(TweenTest, TweenWithDestroyedTargetStopsSilently) {
  engine::testing::TestEngine te;
  SceneObject* o = SceneObject::Create("Mover");
  Transform* tr = o->transform();
  int calls = 0;
  auto t =
      DOMove(tr, {10, 0, 0}, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; }).OnKill([&] { ++calls; });
  Sequence s = Tweens::NewSequence();
  // The sequence lasts 2 s, 1 s of scaling and 1 s of interval, so it is still running at 0.75 s
  // when the checks below are made.
  s.Append(DOScale(tr, 2.0f, 1.0f)).AppendInterval(1.0f);
  Step(0.25f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(Tweens::IsTweening(tr));
  // The target disappears between two updates. The next update must drop the tween without running
  // OnUpdate, OnComplete or OnKill, so the count stays at 1.
  DestroyImmediate(o);
  Step(0.25f, 2);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(s.IsActive());  // the sequence goes on without its dead child
}

TEST_F(TweenTest, KillByTargetAndIdReachesOnlyThose) {
  engine::testing::TestEngine te;
  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  auto ta = DOMoveX(a->transform(), 3, 1);
  auto tb = DOMoveX(b->transform(), 3, 1);
  auto tid = Tweens::Virtual(0, 1, 1, [](float) {}).SetId("fade");
  auto tnum = Tweens::Virtual(0, 1, 1, [](float) {}).SetId(7);
  EXPECT_EQ(Tweens::TotalPlaying(), 4);
  // Kill by target or id returns how many tweens it ended, and the ones on other targets or ids go
  // on.
  EXPECT_EQ(Tweens::Kill(a->transform()), 1);
  EXPECT_EQ(Tweens::Kill(TweenId("fade")), 1);
  EXPECT_FALSE(ta.IsActive());
  EXPECT_FALSE(tid.IsActive());
  EXPECT_TRUE(tb.IsActive());
  EXPECT_TRUE(tnum.IsActive());
  // PauseAll returns a count too. Paused tweens leave TotalPlaying but stay in the store, so
  // KillAll still finds both later.
  EXPECT_EQ(Tweens::PauseAll(), 2);
  EXPECT_EQ(Tweens::TotalPlaying(), 0);
  Step(0.5f);
  EXPECT_EQ(b->transform()->position().x, 0.0f);
  Tweens::PlayAll();
  EXPECT_EQ(Tweens::KillAll(), 2);
  EXPECT_EQ(Tweens::TotalActive(), 0);
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
  engine::testing::TestEngine te;
  float scaled = 0, unscaled = 0;
  bool called = false;
  Tweens::To<float>([&] { return scaled; }, [&](float x) { scaled = x; }, 1.0f, 0.5f);
  Tweens::To<float>([&] { return unscaled; }, [&](float x) { unscaled = x; }, 1.0f, 0.5f).SetUpdate(true);
  // Made without SetUpdate, yet expected to fire while the time scale is 0: delayed calls follow
  // unscaled time by default.
  Tweens::DelayedCall(0.25f, [&] { called = true; });
  Time::set_time_scale(0);
  // Runs engine frames instead of the fixture's Step, which passes the same delta for both clocks
  // and could not show the difference.
  te.Step(40);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_EQ(unscaled, 1.0f);
  EXPECT_TRUE(called);
  Time::set_time_scale(1);
  te.Step(40);
  EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, DelayFromRelativeAndRestart) {
  float v = 2;
  // Relative turns the target into 2 + 3 = 5. Without auto-kill the tween stays active after
  // completing, which Restart below needs.
  auto t = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 3.0f, 1.0f)
               .SetEase(Ease::Linear)
               .SetRelative()
               .SetDelay(0.5f)
               .SetAutoKill(false);
  Step(0.5f);
  EXPECT_EQ(v, 2.0f);
  Step(0.5f);
  EXPECT_FLOAT_EQ(v, 3.5f);
  Step(0.5f);
  EXPECT_EQ(v, 5.0f);
  EXPECT_TRUE(t.IsComplete());
  EXPECT_TRUE(t.IsActive());
  // Restart writes the start value at once and counts the delay again: 1 s later, 0.5 s is delay
  // and 0.5 s is motion, giving 2 + 1.5 = 3.5.
  t.Restart();
  EXPECT_EQ(v, 2.0f);
  Step(0.5f, 2);
  EXPECT_FLOAT_EQ(v, 3.5f);

  float w = 1;
  Tweens::To<float>([&] { return w; }, [&](float x) { w = x; }, 9.0f, 1.0f).SetEase(Ease::Linear).From();
  EXPECT_EQ(w, 9.0f);
  Step(0.5f, 2);
  EXPECT_EQ(w, 1.0f);
}

TEST_F(TweenTest, RotateModesTakeShortestOrFullWay) {
  engine::testing::TestEngine te;
  SceneObject* o = SceneObject::Create("R");
  o->transform()->set_local_euler_angles({0, 0, 350});
  // From 350 to 10 the short way is 20 degrees through 0, so half way is 0. The long way round
  // would be at 180.
  DOLocalRotate(o->transform(), {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
  Step(0.5f);
  // DeltaAngle is used because an angle near 0 may also read as almost 360.
  EXPECT_NEAR(mathf::DeltaAngle(o->transform()->local_euler_angles().z, 0), 0, 1e-3);
  Tweens::KillAll();
  o->transform()->set_local_euler_angles({0, 0, 0});
  float last = 0;
  int turns = 0;
  DOLocalRotate(o->transform(), {0, 0, 720}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear).OnUpdate([&] {
    float z = o->transform()->local_euler_angles().z;
    // A fall of more than 180 between two updates counts as a wrap. Each step turns 720 / 20 = 36
    // degrees, far too little to be mistaken for one.
    if (z < last - 180) ++turns;
    last = z;
  });
  Step(0.05f, 20);
  EXPECT_EQ(turns, 2);  // 0 -> 720 wraps at 360 and again at 720
  EXPECT_NEAR(mathf::DeltaAngle(o->transform()->local_euler_angles().z, 0), 0, 1e-3);
}

TEST_F(TweenTest, ShakesAndPunchesReturnToTheStart) {
  engine::testing::TestEngine te;
  SceneObject* o = SceneObject::Create("S");
  o->transform()->set_local_position({1, 2, 0});
  bool moved = false;
  DOShakePosition(o->transform(), 0.5f, 0.3f).OnUpdate([&] {
    if (o->transform()->local_position() != Vector3(1, 2, 0)) moved = true;
  });
  DOPunchScale(o->transform(), {0.5f, 0.5f, 0}, 0.5f);
  // 40 frames are about 0.67 s, past both 0.5 s effects. The start must come back exactly, or
  // repeated effects would drift.
  Step(1 / 60.0f, 40);
  EXPECT_TRUE(moved);
  EXPECT_EQ(o->transform()->local_position(), Vector3(1, 2, 0));
  EXPECT_EQ(o->transform()->local_scale(), Vector3(1, 1, 1));
}

TEST_F(TweenTest, EasesHitTheirEndsAndResolveByName) {
  // Relies on the enum order: eases from Linear up to, but not including, Flash are covered. Flash
  // is checked apart because its end value depends on the flash count.
  for (int k = static_cast<int>(Ease::Linear); k < static_cast<int>(Ease::Flash); ++k) {
    Ease e = static_cast<Ease>(k);
    SCOPED_TRACE(EaseName(e));
    EXPECT_EQ(EvaluateEase(e, 0), 0.0f);
    EXPECT_EQ(EvaluateEase(e, 1), 1.0f);
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  EXPECT_EQ(EvaluateEase(Ease::Flash, 1, 2), 0.0f);  // an even flash count ends on the start
  EXPECT_EQ(EvaluateEase(Ease::Flash, 1, 3), 1.0f);
  // Name lookup is case-sensitive and answers an unknown name with an empty result.
  EXPECT_FALSE(EaseFromName("outquad").has_value());
  EXPECT_GT(EvaluateEase(Ease::OutBack, 0.8f), 1.0f);

  float v = 0;
  // An unknown ease name must leave a usable tween, whose ease can still be replaced.
  auto t = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase("Bogus");
  // The curve reaches 1 at half time, so a quarter of the way in it gives 0.5, where a plain
  // linear ease would give 0.25.
  t.SetEase(TweenCurve::Linear({{0, 0}, {0.5f, 1}, {1, 1}}));
  Step(0.25f);
  EXPECT_FLOAT_EQ(v, 0.5f);
}

TEST_F(TweenTest, SafeModeLogsThrowingCallbacks) {
  engine::testing::TestEngine te;
  float v = 0;
  // Throws on every update, yet the tween must keep stepping to its end, with the exception's text
  // going to the log.
  auto t = Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).OnUpdate([] {
    throw std::runtime_error("boom");
  });
  Step(0.25f, 3);
  EXPECT_EQ(v, 1.0f);
  EXPECT_FALSE(t.IsActive());
  EXPECT_TRUE(te.HasLogContaining("boom"));
}

TEST_F(TweenTest, ShutdownDropsEveryTween) {
  {
    // The inner scope ends the engine's life while a 10 s tween is still running.
    engine::testing::TestEngine te;
    Tweens::Virtual(0, 1, 10, [](float) {});
    EXPECT_EQ(Tweens::TotalActive(), 1);
  }
  EXPECT_EQ(Tweens::TotalActive(), 0);
}

}  // namespace

namespace {

TEST_F(TweenTest, WithoutSafeModeCallbackExceptionsPropagateAndTheStoreRecovers) {
  // With these settings an exception from a callback leaves Update instead of being logged.
  Tweens::Init({Ease::Linear, true, false, 16});
  float v = 0;
  bool thrown = true;
  Tweens::To<float>([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).OnUpdate([&] {
    if (thrown) throw std::runtime_error("boom");
  });
  EXPECT_THROW(Tweens::Update(0.25f, 0.25f), std::runtime_error);
  thrown = false;
  // Checks that the throw did not leave the store believing an update is still running: then this
  // tween would wait for a later update and stay active. The interrupted step also counts, since
  // 0.25 + 0.25 s brings v to 1.
  TweenHandle later = Tweens::Virtual(0, 1, 0.25f, [](float) {});
  Tweens::Update(0.25f, 0.25f);
  EXPECT_EQ(v, 1.0f);
  EXPECT_FALSE(later.IsActive());  // made outside an update, so it stepped and completed
}

}  // namespace

namespace engine {
namespace {

TEST(TweenPauseTest, PausePlayingReturnsOnlyTheTweensItPaused) {
  // This test does not use the fixture, so it clears the store itself, here and at the end, before
  // the captured locals go away.
  Tweens::KillAll();
  float a = 0, b = 0;
  auto ta = Tweens::Virtual(0, 1, 1, [&](float v) { a = v; });
  auto tb = Tweens::Virtual(0, 1, 1, [&](float v) { b = v; });
  tb.Pause();  // paused by its own code
  // Returns handles and not a count, so the caller can resume exactly what it paused. tb was
  // paused earlier, is not in the list, and b therefore stays at 0.
  auto paused = Tweens::PausePlaying();
  ASSERT_EQ(paused.size(), 1u);
  EXPECT_EQ(paused[0], ta);
  Tweens::Update(0.5f, 0.5f);
  EXPECT_EQ(a, 0);
  for (auto& h : paused) h.Play();
  Tweens::Update(0.5f, 0.5f);
  EXPECT_GT(a, 0);
  EXPECT_EQ(b, 0);
  Tweens::KillAll();
}

}  // namespace
}  // namespace engine
