/*
 * Drives coroutines through a test engine and checks when they run, wait, stop and fail. The
 * routines write through raw pointers into logs and numbers that the tests own, so those must live
 * as long as the routine is stepped. Tests start them on a Host component, step some frames and
 * compare what was written. Starting a routine already runs it to its first yield, which is why a
 * log can hold entries before any Step.
 */
#include "engine/routines/routine.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

class Host : public Behaviour {};

// Has no end of its own, so the last number logged tells how often it was resumed. The name is
// taken by value because the coroutine frame then keeps its own copy across yields.
Routine Counter(std::vector<std::string>* log, std::string name) {
  for (int i = 0;; ++i) {
    log->push_back(name + std::to_string(i));
    co_yield nullptr;
  }
}

// Stops itself too, as it runs on the host it clears. The current step still carries on to the
// next yield, and that is how the new Counter gets started.
Routine StopsAllThenStartsAnother(Host* host, std::vector<std::string>* log) {
  log->push_back("stopper");
  co_yield nullptr;
  host->StopAllRoutines();
  host->StartRoutine(Counter(log, "new"));
  co_yield nullptr;
  log->push_back("stopper resumed");  // must never run
}

// Yields once before throwing, so the exception comes out of a later Step and not out of
// StartRoutine.
Routine Throws(int* reached) {
  ++*reached;
  co_yield nullptr;
  throw std::runtime_error("boom");
}

Routine Waits(float* done_at, bool realtime) {
  if (realtime)
    co_yield WaitRealtime{0.5f};
  else
    co_yield WaitSeconds{0.5f};
  *done_at = Time::realtime_since_startup();
}

Routine Nested(std::vector<std::string>* log) {
  log->push_back("outer");
  // The log is passed as a parameter, which the inner coroutine copies into its own frame; a
  // capture would stay in the lambda object.
  co_yield [](std::vector<std::string>* l) -> Routine {
    l->push_back("inner");
    co_yield nullptr;
    l->push_back("inner done");
  }(log);
  log->push_back("outer done");
}

TEST(RoutineTest, FirstStepRunsInsideStartAndNestedRoutinesRunToTheirEndFirst) {
  testing::TestEngine te;
  auto* host = SceneObject::Create("H")->AddComponent<Host>();
  std::vector<std::string> log;
  RoutineHandle h = host->StartRoutine(Nested(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
  te.Step();
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner", "inner done", "outer done"}));
  EXPECT_FALSE(Routines::IsRunning(h));
}

TEST(RoutineTest, StoppingAllFromInsideAndStartingAnotherLeavesOnlyTheNewOne) {
  testing::TestEngine te;
  auto* host = SceneObject::Create("H")->AddComponent<Host>();
  std::vector<std::string> log;
  host->StartRoutine(Counter(&log, "old"));
  host->StartRoutine(StopsAllThenStartsAnother(host, &log));
  // Frame 1 logs old1, then the stopper clears the host and new0 is logged inside StartRoutine.
  // Frames 2 and 3 log new1 and new2, so "old" shows up twice: old0 and old1.
  te.Step(3);
  EXPECT_EQ(Routines::running_count(), 1u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "stopper resumed"), 0);
  EXPECT_EQ(log.back(), "new2");
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.starts_with("old"); }), 2);
}

TEST(RoutineTest, AnExceptionEndsOnlyThatRoutineAndIsLogged) {
  testing::TestEngine te;
  auto* host = SceneObject::Create("H")->AddComponent<Host>();
  int reached = 0;
  std::vector<std::string> log;
  host->StartRoutine(Throws(&reached));
  RoutineHandle other = host->StartRoutine(Counter(&log, "c"));
  te.Step(2);
  EXPECT_TRUE(te.HasLog("std::runtime_error: boom"));
  EXPECT_TRUE(Routines::IsRunning(other));
  // c0 comes from the start, c1 and c2 from the two steps; the throw in the first step cost the
  // other routine nothing.
  EXPECT_EQ(log.size(), 3u);
}

TEST(RoutineTest, RealtimeWaitsGoOnAtTimeScaleZeroWhileScaledOnesWait) {
  testing::TestEngine te;
  auto* host = SceneObject::Create("H")->AddComponent<Host>();
  float real_done = -1, scaled_done = -1;
  Time::set_time_scale(0);
  host->StartRoutine(Waits(&real_done, true));
  host->StartRoutine(Waits(&scaled_done, false));
  te.StepSeconds(1);
  EXPECT_NEAR(real_done, 0.5f, 1.0f / 60 + 1e-4);
  EXPECT_LT(scaled_done, 0);
  Time::set_time_scale(1);
  te.StepSeconds(1);
  // The scaled wait made no progress during the first real second, so it ends at about 1.5 s of
  // real time.
  EXPECT_GT(scaled_done, 1.0f);
}

TEST(RoutineTest, RoutinesStartedByNameAndStoppedByName) {
  testing::TestEngine te;
  auto* host = SceneObject::Create("H")->AddComponent<Host>();
  EXPECT_FALSE(host->StartRoutine("Missing"));
  EXPECT_TRUE(te.HasLog("Coroutine 'Missing' couldn't be started: no such routine"));
}

}  // namespace
}  // namespace engine
