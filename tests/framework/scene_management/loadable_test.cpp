/*
 * Checks loadables, the units of work that a scene transition runs one after another before it
 * finishes. TestLoadable pairs a fixed progress figure with a coroutine that writes to the shared
 * g_trace, so a test can compare both the order of execution and the percentages sent to
 * OnLoadProgressChange. Tests queue loadables or register them as offers, start a switch and step
 * the engine until the loader is idle. The last two check byte formatting and the wrapper around a
 * null async operation, without a transition.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "flow_fixture.h"
#include "framework/core/exceptions.h"
#include "framework/core/vexo_debug.h"
#include "framework/scene_management/scene_loader_base.h"
#include "framework/ui/service_panels.h"

using namespace Vexo;
using namespace Vexo::SceneManagement;
using flow_test::Flow;
using flow_test::Idle;
using flow_test::kTag;
using flow_test::Settle;
using Vexo::Utility::VexoDebug;
using Vexo::Utility::VexoDebugExtensions;

namespace {
// Shared by all the routines here and kept between tests, so a test that compares it must clear it
// first.
std::vector<std::string> g_trace;

// Yields once before throwing, so the exception comes up on a later resume, when Middle is already
// waiting on this routine.
engine::Routine Inner() {
  g_trace.push_back("inner");
  co_yield nullptr;
  throw std::runtime_error("nested");
}
// Yielding a routine hands control to it; "after inner" is written only if this one is resumed
// despite the failure of Inner.
engine::Routine Middle() {
  g_trace.push_back("middle");
  co_yield Inner();
  g_trace.push_back("after inner");
}
// The id is taken by value because the coroutine frame lives on across frames, long after the
// caller's argument is gone. With frames 0 and nested false it would run from start to end without
// a pause.
engine::Routine Work(std::string id, int frames, bool nested) {
  g_trace.push_back("start " + id);
  for (int i = 0; i < frames; ++i) co_yield nullptr;
  if (nested) co_yield Middle();
  g_trace.push_back("end " + id);
}

// Progress is a constant, not tied to how far the routine has run, so the combined percentage can
// be worked out by hand.
class TestLoadable : public LoadableObject {
 public:
  TestLoadable(std::string id, float p, int frames, bool nested = false)
      : LoadableObject(std::move(id)), p_(p), frames_(frames), nested_(nested) {}
  float progress() const override { return p_; }
  engine::Routine GetInstruction() override { return Work(identifier(), frames_, nested_); }
  float p_;
  int frames_;
  bool nested_;
};

// The tolerance absorbs float rounding from dividing by the number of loadables.
bool Reported(const std::vector<float>& v, float x) {
  return std::any_of(v.begin(), v.end(), [x](float p) { return std::abs(p - x) < 1e-4f; });
}
}  // namespace

// Three loadables are queued, but the trace starts with "start second": the first is disposed
// before its turn, so its routine never runs and its third counts as complete.
TEST(Loadables, QueueRunsInTurnWithNestedEnumeratorsAndACombinedPercentage) {
  g_trace.clear();
  // Declared before the Flow so that it is destroyed after the engine, since the delegate below
  // keeps a reference to it.
  std::vector<float> progress;
  Flow f({"InitScene", "MainMenu", "Shop"}, true,
         [] { VexoDebugExtensions::SetEnabled(VexoDebug::SceneLoader, true); });
  Settle(f);
  auto first = std::make_shared<TestLoadable>("first", 1, 0);
  auto second = std::make_shared<TestLoadable>("second", 0.5f, 60, true);
  auto third = std::make_shared<TestLoadable>("third", 1, 60);
  first->LoadForNextScene();
  second->LoadForNextScene();
  third->LoadForNextScene();
  first->Dispose();  // done before the transition reaches it
  SceneLoaderBase::OnLoadProgressChange().Add(
      engine::Delegate<void(float)>(&progress, [&progress](float p) { progress.push_back(p); }));

  SceneLoaderBase::SwitchToScene("Shop", 0.1f);
  ASSERT_TRUE(f->StepUntil(Idle, 600));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Shop");
  // The failing innermost routine ends alone; the ones that started it go on, and the loadable is done.
  EXPECT_EQ(g_trace, (std::vector<std::string>{"start second", "middle", "inner", "after inner", "end second",
                                               "start third", "end third"}));
  EXPECT_TRUE(f->HasLog("CatchedException: Loadable runtime_error - nested"));
  EXPECT_TRUE(second->isDone());
  EXPECT_TRUE(third->isDone());
  EXPECT_TRUE(SceneLoaderBase::loaddable_list().empty());
  EXPECT_TRUE(f->HasLog("Vexo SceneLoader \u25BA Load resources for scene count: 3"));
  EXPECT_TRUE(f->HasLog("Vexo SceneLoader \u25BA Load resources for scene: second"));
  // The disposed loadable is still included in the count of 3 logged above, yet gets no load line
  // of its own.
  EXPECT_FALSE(f->HasLog("Vexo SceneLoader \u25BA Load resources for scene: first"));
  EXPECT_TRUE(f->HasLog("Vexo SceneLoader \u25BA Load resources for scene done!"));
  // 1/3 done + half of the second's third; then all three thirds.
  EXPECT_TRUE(Reported(progress, 0.5f));
  EXPECT_TRUE(Reported(progress, 1.0f));
  // The listener hears a small non-zero value first, before any share of the loadables is added.
  EXPECT_FLOAT_EQ(progress.front(), 0.01f);
  // A loadable that is done refuses to be queued again.
  second->LoadForNextScene();
  EXPECT_TRUE(f->HasLog("Vexo SceneLoader \u25BA LoadableObject already loaded, but you try call LoadForNextScene()."));
  EXPECT_TRUE(SceneLoaderBase::loaddable_list().empty());
}

// The combined percentage stays within 0..100% however far a loadable's own figure strays.
TEST(Loadables, TheCombinedPercentageNeverPassesAHundred) {
  std::vector<float> progress;
  // The figures 3 and -2 are chosen to break a plain average: with under running first the sum
  // would be -2 / 2 = -1, and with over running after it (1 + 3) / 2 = 2. Both must be cut to the
  // range 0 to 1 before listeners see them.
  Flow f({"InitScene", "MainMenu", "Shop"});
  Settle(f);
  auto over = std::make_shared<TestLoadable>("over", 3, 90);
  auto under = std::make_shared<TestLoadable>("under", -2, 30);
  under->LoadForNextScene();
  over->LoadForNextScene();
  SceneLoaderBase::OnLoadProgressChange().Add(
      engine::Delegate<void(float)>(&progress, [&progress](float p) { progress.push_back(p); }));
  SceneLoaderBase::SwitchToScene("Shop", 0.1f);
  ASSERT_TRUE(f->StepUntil(Idle, 600));
  // Without this check the loop below would pass on an empty list.
  ASSERT_FALSE(progress.empty());
  for (float p : progress) {
    EXPECT_GE(p, 0);
    EXPECT_LE(p, 1);
  }
  EXPECT_TRUE(Reported(progress, 1.0f));
}

// The text comes from the loadable's progress and its content_length: 0.5 of 3145728 bytes is
// 1572864, shown as 1.5 of 3 Mb.
TEST(Loadables, ByteTextAppearsUnderTheLoadingScreenAndHidesWhenEmpty) {
  Flow f({"InitScene", "MainMenu", "Shop"});
  Settle(f);
  auto l = std::make_shared<TestLoadable>("bytes", 0.5f, 30);
  l->content_length = 3 * 1024 * 1024;
  l->LoadForNextScene();
  SceneLoaderBase::SwitchToScene("Shop", 0.1f);
  ASSERT_TRUE(f->StepUntil([] { return ServiceMessage::IsShown(); }, 100));
  EXPECT_EQ(ServiceMessage::text(), "1.5/3 Mb Please wait, the update is downloading.");
  // Changing the length on a queued loadable is enough to hide the message within ten frames, so
  // the value is read again during the load and not just at the start.
  l->content_length = 0;
  ASSERT_TRUE(f->StepUntil([] { return !ServiceMessage::IsShown(); }, 10));
  ASSERT_TRUE(f->StepUntil(Idle, 200));
}

// Covers two ways in besides LoadForNextScene: LoadOnZeroScene, whose work is picked up by the
// transition out of the start scene, and SetNecessaryFor, which registers the loadable as an offer
// that joins the queue when a switch happens.
TEST(Loadables, OfferForNamedScenesQueuesItselfAndZeroSceneLoadsOnlyQueue) {
  g_trace.clear();
  Flow f({"InitScene", "MainMenu", "Shop"});
  // Called while the start scene is active, as a start-up hook would: only queued.
  auto zero = std::make_shared<TestLoadable>("zero", 1, 2);
  zero->LoadOnZeroScene();
  EXPECT_FALSE(zero->loadPrepared);
  Settle(f);
  EXPECT_TRUE(zero->isDone());

  auto later = std::make_shared<TestLoadable>("later", 1, 2);
  // An empty set of scenes does not make the offer invalid; it still applies to the later switch
  // to Shop.
  later->SetNecessaryFor({});
  EXPECT_TRUE(later->IsValid());
  EXPECT_EQ(SceneLoaderBase::FindOffer<TestLoadable>(), later);
  // Idle frames alone must not run an offer, as only a transition asks for it.
  f->Step(10);
  EXPECT_FALSE(later->isDone());
  SceneLoaderBase::SwitchToScene("Shop", 0.1f);
  ASSERT_TRUE(f->StepUntil(Idle, 200));
  EXPECT_TRUE(later->isDone());
  EXPECT_EQ(g_trace, (std::vector<std::string>{"start zero", "end zero", "start later", "end later"}));
}

// The total picks the unit and the current value follows it: 3145728 is 3 Mb, so 1536 bytes read
// as 0 and not as 1.5 Kb. A unit is taken from exactly 1024 upwards, so 1023 stays in bytes. Gb is
// the largest, which is why a total of 3 TB reads as 3072 Gb.
TEST(Loadables, BytesToStringPicksTheUnitWithIntegers) {
  const int64_t KB = 1024, MB = KB * KB, GB = MB * KB, TB = GB * KB;
  struct Case {
    double current;
    int64_t total;
    const char* text;
  } cases[] = {
      {1536, 3145728, "0/3 Mb"},
      {512, 1000, "512/1000 b"},
      {0, 0, "0/0 b"},
      {1023, 1023, "1023/1023 b"},
      {1024, 1024, "1/1 Kb"},
      {1.5 * MB, static_cast<int64_t>(3.25 * MB), "1.5/3.25 Mb"},
      {static_cast<double>(GB), GB, "1/1 Gb"},
      {512.0 * GB, TB, "512/1024 Gb"},
      {static_cast<double>(TB), 3 * TB, "1024/3072 Gb"},
  };
  for (auto& c : cases) EXPECT_EQ(LoadableObject::BytesToString(c.current, c.total), c.text) << c.total;
}

// A wrapper around no operation counts as finished, so OnComplete calls back at once, before it
// returns, and callers need no special case for null.
TEST(Loadables, AsyncOperationWrapperWithoutOperation) {
  Flow f({"MainMenu"});
  LoadableAsyncOperation none(nullptr);
  EXPECT_TRUE(none.isDone());
  EXPECT_EQ(none.identifier(), "");
  bool called = false;
  none.OnComplete([&called](engine::AsyncOperation*) { called = true; });
  EXPECT_TRUE(called);
  try {
    // An empty callback is rejected even though there is no operation to wait for, and the
    // exception names the parameter.
    none.OnComplete(nullptr);
    FAIL() << "no throw";
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.param_name(), "onComplete");
  }
}
