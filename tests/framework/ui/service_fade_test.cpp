/*
 * Runs ServiceFade inside a TestEngine whose clock moves by explicit steps, and has receivers
 * write what they hear into one shared log, so the order of notifications and callbacks can be
 * compared as a list. A fade either goes on over later steps, when FadeScreen returns true, or
 * ends inside the call and returns false. Receivers and the fade object are reached through static
 * calls, so list sizes are compared with a count taken beforehand.
 */
#include "framework/ui/service_fade.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "tests/support/test_engine.h"

using namespace Vexo;
using engine::testing::TestEngine;

namespace {
// The log is borrowed, not owned: the vector must outlive the receiver. Several receivers share
// one log, which makes their relative order visible.
struct Receiver : IFadeCallbackReceiver {
  std::vector<std::string>* log;
  std::string name;
  bool remove_self = false;
  Receiver(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void OnScreenBeganToGetDark() override {
    log->push_back(name + " dark");
    // Removes the receiver while the notification is still going round, so the list changes under
    // the loop that walks it.
    if (remove_self) ServiceFade::RemoveReceiver(this);
  }
  void OnScreenBecameFullyVisible() override { log->push_back(name + " visible"); }
};

// Instance() is null until a fade has created the object, so it is tested before the scene object
// is read.
bool FadeShown() { return ServiceFade::Instance() && ServiceFade::Instance()->scene_object()->active_self(); }
}  // namespace

TEST(ServiceFadeTest, FadesOnRealTimeWhilePausedAndTellsReceiversFirst) {
  TestEngine te;
  std::vector<std::string> log;
  auto a = std::make_shared<Receiver>(&log, "a");
  auto b = std::make_shared<Receiver>(&log, "b");
  a->remove_self = true;
  size_t before = ServiceFade::Receivers().size();  // the banner lifecycle is one
  ServiceFade::AddReceiver(a);
  // Adding the same receiver again must not count twice: a, a, b gives before + 2.
  ServiceFade::AddReceiver(a);
  ServiceFade::AddReceiver(b);
  EXPECT_EQ(ServiceFade::Receivers().size(), before + 2);
  ServiceFade::ShowLoadingUI();  // never creates the fade object
  EXPECT_EQ(ServiceFade::Instance(), nullptr);

  // With a scale of 0 no scaled time passes, so a fade that used it would never reach its end
  // below.
  engine::Time::set_time_scale(0);
  bool dark = false;
  EXPECT_TRUE(ServiceFade::FadeScreen(1, 0.5f, [&dark] { dark = true; }));
  EXPECT_TRUE(FadeShown());
  EXPECT_EQ(log, (std::vector<std::string>{"a dark", "b dark"}));  // a removed itself; b still told
  // 0.45 s of the 0.5 s leaves the fade running; the next 0.1 s makes 0.55 s and ends it.
  te.StepSeconds(0.45f);
  EXPECT_FALSE(dark);
  te.StepSeconds(0.1f);
  EXPECT_TRUE(dark);
  EXPECT_FLOAT_EQ(ServiceFade::alpha(), 1);

  bool clear = false;
  // The callback reads the log at the moment it runs, so clear becomes true only if b was told
  // before it. With no duration all this happens before FadeScreen returns.
  EXPECT_FALSE(ServiceFade::FadeScreen(0, 0, [&] { clear = log.back() == "b visible"; }));
  EXPECT_TRUE(clear);  // receivers first, then the caller
  EXPECT_FALSE(FadeShown());
  // Already clear with a duration: ends in its first step.
  bool again = false;
  EXPECT_FALSE(ServiceFade::FadeScreen(0, 0.5f, [&again] { again = true; }));
  EXPECT_TRUE(again);
}

TEST(ServiceFadeTest, AReceiverThatDiesWithoutRemovingItselfIsForgotten) {
  TestEngine te;
  std::vector<std::string> log;
  const size_t before = ServiceFade::Receivers().size();
  auto gone = std::make_shared<Receiver>(&log, "gone");
  auto kept = std::make_shared<Receiver>(&log, "kept");
  ServiceFade::AddReceiver(gone);
  ServiceFade::AddReceiver(kept);
  // Drops the last owning pointer without RemoveReceiver. The list must not keep the receiver
  // alive, and the next fade must pass over the dead entry and drop it, which leaves before + 1.
  gone.reset();
  ServiceFade::FadeScreen(1, 0, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"kept dark"}));
  EXPECT_EQ(ServiceFade::Receivers().size(), before + 1);
  ServiceFade::FadeScreen(0, 0, nullptr);
}

TEST(ServiceFadeTest, NewFadeInterruptsTheRunningOneAndThresholds) {
  TestEngine te;
  std::vector<std::string> log;
  auto r = std::make_shared<Receiver>(&log, "r");
  ServiceFade::AddReceiver(r);
  std::vector<std::string> order;
  // Half of a one-second fade brings alpha to about 0.5; the tolerance allows for time moving in
  // whole steps.
  ServiceFade::FadeScreen(1, 1, [&order] { order.push_back("first done"); });
  te.StepSeconds(0.5f);
  float reached = ServiceFade::alpha();
  EXPECT_NEAR(reached, 0.5f, 0.05f);
  // Starting a new fade runs the interrupted one's callback at once, so a caller waiting on the
  // first fade is not left hanging. The second callback waits for its own end.
  ServiceFade::FadeScreen(0.5f, 1, [&order] { order.push_back("second done"); });
  EXPECT_TRUE(te.HasLog(
      "Vexo SceneLoader \u25BA ServieFade \u25BA The current dimming operation is interrupted to start a new one."));
  EXPECT_EQ(order, (std::vector<std::string>{"first done"}));
  EXPECT_FLOAT_EQ(ServiceFade::alpha(), reached);  // the interrupted fade leaves the alpha where it was
  te.StepSeconds(1.1f);
  EXPECT_EQ(order, (std::vector<std::string>{"first done", "second done"}));
  EXPECT_EQ(log, (std::vector<std::string>{"r dark"}));  // 0.5 tells nobody

  // Back to a hidden fade first; the log is cleared after it because reaching 0 also notifies the
  // receiver.
  ServiceFade::FadeScreen(0, 0, nullptr);
  log.clear();
  ServiceFade::FadeScreen(0.5f, 0, nullptr);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(FadeShown());  // a fade below 0.9 does not show a hidden fade
  // 0.95 lies above the 0.9 threshold, so it both tells the receiver and shows the object, where
  // 0.5 did neither.
  ServiceFade::FadeScreen(0.95f, 0, nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"r dark"}));
  EXPECT_TRUE(FadeShown());
  ServiceFade::RemoveReceiver(r.get());
}

TEST(ServiceFadeTest, WithoutTemplateOnlyReceiversAndCallbacksRun) {
  engine::testing::TestEngineOptions o;
  // The engine must not start yet: the content folder is swapped first, and Restart() then brings
  // it up with the new one.
  o.start = false;
  TestEngine te(o);
  te.options().content_dir = te.data_dir();  // a content folder without templates
  te.Restart();
  std::vector<std::string> log;
  auto r = std::make_shared<Receiver>(&log, "r");
  ServiceFade::AddReceiver(r);
  int calls = 0;
  // No step is taken between these calls, so all three callbacks must run inside FadeScreen
  // despite the 0.5 s durations. The targets 1, 0.5 and 0 log dark, nothing and visible.
  EXPECT_FALSE(ServiceFade::FadeScreen(1, 0.5f, [&calls] { ++calls; }));
  EXPECT_FALSE(ServiceFade::FadeScreen(0.5f, 0.5f, [&calls] { ++calls; }));
  EXPECT_FALSE(ServiceFade::FadeScreen(0, 0.5f, [&calls] { ++calls; }));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"r dark", "r visible"}));
  EXPECT_TRUE(te.HasLogContaining(": Prefab not found to path FadeScreen"));
  ServiceFade::RemoveReceiver(r.get());
}
