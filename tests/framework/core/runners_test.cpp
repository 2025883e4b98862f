/*
 * Checks work that is put off to a later frame or time: queued next-frame calls, delayed and
 * repeating timers, smooth value runs, and the agent components that live on a persistent
 * container. The usual pattern is to queue the work, assert that it has not run yet, step frames
 * or seconds, and assert the result. Any thread may queue a next-frame call, but the agent that
 * runs the queue can only be created on the main thread.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/do_smooth_instruction.h"
#include "framework/core/exceptions.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/service_container.h"
#include "tests/support/test_engine.h"

using namespace Vexo;
using engine::testing::TestEngine;

namespace {
// Plain functions are used because their addresses can be compared, which lets a one-time call
// recognise an equal entry in the queue.
int g_runs = 0, g_once = 0;
void CountRun() { ++g_runs; }
void CountOnce() { ++g_once; }
}  // namespace

TEST(NextFrameCallTest, SavePrefsFromTwoThreadsMergesIntoOneSave) {
  TestEngine te;
  // Empties whatever is already queued, so that the later count can be exactly 1.
  NextFrameCall::RunQueued();
  std::filesystem::remove(engine::Prefs::file_path());
  engine::Prefs::SetInt("k", 5);
  std::thread a([] {
    for (int i = 0; i < 50; ++i) NextFrameCall::SavePrefs();
  });
  std::thread b([] {
    for (int i = 0; i < 50; ++i) NextFrameCall::SavePrefs();
  });
  a.join();
  b.join();
  NextFrameCall::SavePrefs();  // the main thread also makes sure the agent exists
  // The threads made 2 x 50 requests and the main thread one more; all 101 merge into a single
  // entry, and no file is written before a frame runs.
  EXPECT_EQ(NextFrameCall::Count(), 1u);
  EXPECT_FALSE(std::filesystem::exists(engine::Prefs::file_path()));
  te.Step(2);
  EXPECT_EQ(NextFrameCall::Count(), 0u);
  EXPECT_TRUE(std::filesystem::exists(engine::Prefs::file_path()));
}

TEST(NextFrameCallTest, AddRunsEachTimeOneTimeCallOnceAndAThrowerDoesNotStopTheRest) {
  TestEngine te;
  // The counters are globals and outlive a test, so they start from zero here.
  g_runs = g_once = 0;
  NextFrameCall::Add(&CountRun);
  NextFrameCall::Add(&CountRun);
  NextFrameCall::AddOneTimeCall(&CountOnce);
  // The exception is caught by the queue and shows up below as a log line instead of escaping from
  // Step.
  NextFrameCall::Add(NextFrameCall::Action(nullptr, [] { throw InvalidOperationException("Empty"); }));
  NextFrameCall::AddOneTimeCall(&CountOnce);
  NextFrameCall::AddOneTimeCall(&CountRun);  // equal to a queued one
  // An empty action is refused at once: the message is in the log before any frame is stepped.
  NextFrameCall::Add(NextFrameCall::Action());
  EXPECT_TRUE(te.HasLog("NextFrameCall Please remove call to empty Action"));
  EXPECT_EQ(g_runs, 0);
  te.Step(2);
  // The two Add calls give 2, since Add does not merge. The one-time CountRun matched them and
  // added no third run, and the two one-time CountOnce calls became one.
  EXPECT_EQ(g_runs, 2);
  EXPECT_EQ(g_once, 1);
  EXPECT_TRUE(te.HasLog("CatchedException: NextFrameCall InvalidOperationException - Empty"));
}

TEST(DelayedCalls, InvokeZeroGoesToTheNextFrameAndRealtimeRunsWhilePaused) {
  TestEngine te;
  te.Step(1);
  int n = 0;
  // With a zero delay the result tests false, unlike the real timer below.
  EXPECT_FALSE(DelayedCallHandler::Invoke(
      nullptr, [&n] { ++n; }, 0));
  EXPECT_EQ(n, 0);
  te.Step(2);
  EXPECT_EQ(n, 1);

  engine::Time::set_time_scale(0);
  int real = 0, scaled = 0;
  EXPECT_TRUE(DelayedCallHandler::Invoke(
      nullptr, [&real] { ++real; }, 2, true));
  DelayedCallHandler::DelayedCallScaled([&scaled] { ++scaled; }, 2);
  // 1.9 s falls short of the 2 s delay, and 0.2 s more passes it at 2.1 s. The scaled timer gains
  // nothing in that time because the time scale is 0.
  te.StepSeconds(1.9f);
  EXPECT_EQ(real, 0);
  te.StepSeconds(0.2f);
  EXPECT_EQ(real, 1);
  EXPECT_EQ(scaled, 0);
}

TEST(DelayedCalls, BadArgumentsFailAtTheCall) {
  TestEngine te;
  try {
    // A bad rate is reported to the caller at once, not later from inside a frame. The message and
    // the parameter name are kept apart, so what() holds only the text.
    DelayedCallHandler::InvokeRepeating(
        nullptr, [] {}, 0);
    FAIL() << "no throw";
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "cannot be zero");
    EXPECT_EQ(e.param_name(), "repeat_rate");
  }
  try {
    DelayedCallHandler::Invoke(nullptr, nullptr, 1);
    FAIL() << "no throw";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.param_name(), "callback");
  }
}

TEST(DelayedCalls, RepeatingAndSceneBoundTimers) {
  TestEngine te;
  te.LoadSceneJson(R"({"objects": []})", "One");
  int rep = 0, bound = 0, kept = 0;
  auto h = DelayedCallHandler::InvokeRepeating(
      nullptr, [&rep] { ++rep; }, 0.5f);
  // The last argument decides what a scene change does to the timer: false ties it to the current
  // scene, true lets it outlive that scene.
  DelayedCallHandler::DelayedCallScaled([&bound] { ++bound; }, 1, false);
  DelayedCallHandler::DelayedCallScaled([&kept] { ++kept; }, 1, true);
  te.StepSeconds(1.1f);
  // The first run comes after one full interval, so 1.1 s holds the runs at 0.5 s and 1.0 s.
  EXPECT_EQ(rep, 2);
  EXPECT_EQ(bound, 1);
  // Left running, this timer would fire about three more times in the 1.5 s below; rep staying at
  // 2 proves the stop.
  DelayedCallHandler::StopDelayedCall(h);
  DelayedCallHandler::DelayedCallScaled([&bound] { ++bound; }, 1, false);
  DelayedCallHandler::DelayedCallScaled([&kept] { ++kept; }, 1, true);
  te.LoadSceneJson(R"({"objects": []})", "Two");  // the scene-bound timer dies with its scene
  te.StepSeconds(1.5f);
  EXPECT_EQ(rep, 2);
  EXPECT_EQ(bound, 1);
  EXPECT_EQ(kept, 2);
}

TEST(DoSmooth, MovesAtTheDurationsSpeedLoopsAndCompletesOnce) {
  TestEngine te;
  // A loop count of 0 means SetLoop is not called and there is a single pass. With yoyo every
  // second pass runs backwards, so two loops go 0 to 10 to 0 and end at 0.
  struct Case {
    float from, to, duration;
    int loops;
    bool yoyo, from_swap;
    std::vector<float> must_visit;  // in order
    float end;
  } cases[] = {
      {0, 10, 2, 0, false, false, {5, 10}, 10},
      {0, 10, 2, 2, true, false, {10, 0}, 0},
      {0, 10, 0, 3, false, false, {10}, 10},  // zero duration: each pass jumps to its end
      {0, 10, 0, 2, true, false, {10, 0}, 0},
      {0, 10, 1, 2, false, true, {0, 9.8f, 0}, 0},  // From: runs 10 -> 0, twice
  };
  for (auto& c : cases) {
    std::vector<float> seen;
    int completes = 0;
    auto s = std::make_shared<DoSmoothInstruction>(c.from, c.to, c.duration, [&seen](float v) { seen.push_back(v); });
    s->OnComplete([&completes] { ++completes; });
    if (c.loops) s->SetLoop(c.loops, c.yoyo);
    if (c.from_swap) s->From();
    int steps = 0;
    // MoveNext is driven by hand while Step supplies the frame time. The step limit turns a run
    // that never ends into a failure instead of a hang.
    while (s->MoveNext() && steps < 10000) {
      te.Step(1);
      ++steps;
    }
    ASSERT_LT(steps, 10000) << "never completed";
    EXPECT_EQ(completes, 1);
    ASSERT_FALSE(seen.empty());
    EXPECT_FLOAT_EQ(seen.back(), c.end);
    // Counts how many wanted values turn up in order, each within 0.2. At 10 units per second a
    // frame of 1/60 s moves about 0.17, so no wanted value is jumped over. The second From pass is
    // first seen near 9.83, one frame below 10, which is why that case asks for 9.8.
    size_t at = 0;
    for (float v : seen)
      if (at < c.must_visit.size() && std::abs(v - c.must_visit[at]) < 0.2f) ++at;
    EXPECT_EQ(at, c.must_visit.size()) << c.from << "->" << c.to << " loops " << c.loops;
  }
  // Speed: 10 units in 2 s is 5 per second.
  float last = 0;
  DoSmoothInstruction s(0, 10, 2, [&last](float v) { last = v; });
  te.StepSeconds(1);
  // No frame is stepped between these calls, so each one uses the same frame time: 60 times 1/60 s
  // is one second, half of the way.
  for (int i = 0; i < 60; ++i) s.MoveNext();
  EXPECT_NEAR(last, 5, 0.01f);
}

namespace {
// The class passes itself as the template argument, which gives each agent type its own
// Instance().
class TestAgent : public AgentObject<TestAgent> {};
VEXO_REGISTER(TestAgent, engine::Behaviour) {}
}  // namespace

TEST(Agents, OneInstanceOnThePersistentContainer) {
  TestEngine te;
  TestAgent::CheckAgent();
  TestAgent::CheckAgent();
  TestAgent* first = TestAgent::Instance();
  ASSERT_TRUE(first);
  EXPECT_EQ(ServiceContainer::gameObject()->GetComponents<TestAgent>().size(), 1u);
  EXPECT_EQ(first->scene_object()->scene(), engine::Scene::Persistent());
  // A second one added by hand removes its own component and leaves the object.
  auto* other = engine::SceneObject::Create("Other");
  other->AddComponent<TestAgent>();
  te.Step(1);
  EXPECT_EQ(TestAgent::Instance(), first);
  EXPECT_TRUE(other->GetComponents<TestAgent>().empty());
  EXPECT_FALSE(other->is_destroying());

  // The container is shared by the agents, so destroying it is refused with a log line.
  TestAgent::Destroy(ServiceContainer::gameObject());
  EXPECT_TRUE(te.HasLog("It is impossible to destroy a service container!"));
  EXPECT_TRUE(TestAgent::CheckAgent("NoSuchPrefab"));  // true at once while it exists
  engine::Destroy(first);
  // The instance is gone only after a frame has been stepped.
  te.Step(1);
  EXPECT_EQ(TestAgent::Instance(), nullptr);
  // A named prefab that cannot be found creates no agent; the call without a name below does
  // create one.
  EXPECT_FALSE(TestAgent::CheckAgent("NoSuchPrefab"));
  EXPECT_TRUE(te.HasLogContaining(": Prefab not found to path NoSuchPrefab"));
  TestAgent::CheckAgent();
  EXPECT_TRUE(TestAgent::Instance());
  // The service canvas sits on the container, above every scene canvas.
  EXPECT_EQ(ServiceContainer::canvas()->parent(), ServiceContainer::gameObject()->transform());
}

TEST(NextFrameCallTest, ActionFromAnotherThreadWaitsForTheAgentOfTheMainThread) {
  TestEngine te;
  // Removes any existing agent, so the thread below finds a queue that nobody runs.
  if (NextFrameCall* agent = NextFrameCall::Instance()) engine::Destroy(agent);
  te.Step(1);
  ASSERT_EQ(NextFrameCall::Instance(), nullptr);
  int from_thread = 0, from_main = 0;
  // The failed creation is caught and logged inside Add. An exception leaving the thread function
  // would end the whole process.
  std::thread t(
      [&from_thread] { NextFrameCall::Add(NextFrameCall::Action(&from_thread, [&from_thread] { ++from_thread; })); });
  t.join();
  EXPECT_TRUE(
      te.HasLog("CatchedException: NextFrameCall InvalidOperationException - NextFrameCall agent can only be created "
                "on the main thread"));
  te.Step(2);
  EXPECT_EQ(from_thread, 0);  // queued, with nobody to run it yet
  // This call comes from the main thread, so it can create the agent, which then runs the waiting
  // action as well as the new one.
  NextFrameCall::Add(NextFrameCall::Action(&from_main, [&from_main] { ++from_main; }));
  te.Step(2);
  EXPECT_EQ(from_thread, 1);
  EXPECT_EQ(from_main, 1);
}
