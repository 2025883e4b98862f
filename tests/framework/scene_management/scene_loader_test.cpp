/*
 * Drives SceneLoaderBase through whole transitions and checks what can be seen from outside: the
 * active scene, the fade's alpha, the progress values, the events and the order of log lines. A
 * test usually lets the start transition finish with Settle, calls SwitchToScene, adjusts the
 * handler it returns and steps frames until IsLoadingLevel is false. The loader, the fade and the
 * settings are reached through static calls, so each test builds its own Flow to start from a
 * fresh engine. Refused, failed, stopped and redirected-through-empty transitions are covered
 * beside the normal one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "flow_fixture.h"
#include "framework/core/vexo_debug.h"
#include "framework/scene_management/scene_loader_base.h"
#include "framework/ui/service_fade.h"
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

// Passed as the before_start hook, so the lines of the very first transition are in the log too.
void ChannelOn() { VexoDebugExtensions::SetEnabled(VexoDebug::SceneLoader, true); }

// Finds the first line that matches exactly, or -1. The caller checks that the first index is at
// least 0 and that each later one is greater, which also proves that none of the later lines is
// missing.
int IndexOf(engine::testing::TestEngine& te, const std::string& line) {
  auto& log = te.log();
  for (size_t i = 0; i < log.size(); ++i)
    if (log[i].text == line) return static_cast<int>(i);
  return -1;
}

// No fade instance counts as inactive, so the check also holds before the fade has been created.
bool FadeObjectActive() {
  ServiceFade* f = ServiceFade::Instance();
  return f && f->scene_object()->active_self();
}
}  // namespace

// Follows the automatic switch from InitScene to MainMenu from its first frame to the clear
// screen. The listeners are added before the first step, while the switch is only scheduled, so
// they miss none of its reports.
TEST(SceneLoader, StartSceneSwitchesToFirstSceneBehindTheFade) {
  std::vector<float> progress;
  int obscured = 0;
  Flow f({"InitScene", "MainMenu"}, true, ChannelOn);
  // The hook only schedules the switch for the end of the first frame.
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  SceneLoaderBase::OnLoadProgressChange().Add(
      engine::Delegate<void(float)>(&progress, [&progress](float p) { progress.push_back(p); }));
  SceneLoaderBase::OnScreenObscured() += engine::Delegate<void()>(&obscured, [&obscured] { ++obscured; });

  f->Step(1);
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "MainMenu");
  EXPECT_TRUE(SceneLoaderBase::IsSceneActive("None"));  // the start scene counts as no scene
  ASSERT_TRUE(f->StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 400));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
  EXPECT_EQ(obscured, 1);
  ASSERT_FALSE(progress.empty());
  EXPECT_FLOAT_EQ(progress.front(), 0.01f);
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
  // Progress must never run backwards, though equal neighbours are allowed.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));

  // The order matters: the screen has to be dark, and listeners told so, before the target load
  // begins, or the player would see the scene being swapped.
  int apply = IndexOf(*f, kTag + "Apply TransitionHandlerMain: MainMenu");
  int prepare = IndexOf(*f, kTag + "Prepare default transition");
  int dark = IndexOf(*f, kTag + "Call Screen Obscured event");
  int load = IndexOf(*f, kTag + "Load target scene: MainMenu");
  int done = IndexOf(*f, kTag + "Complete TransitionHandlerMain: MainMenu");
  EXPECT_GE(apply, 0);
  EXPECT_LT(apply, prepare);
  EXPECT_LT(prepare, dark);
  EXPECT_LT(dark, load);
  EXPECT_LT(load, done);
  EXPECT_TRUE(f->HasLog(kTag + "Not found waiting respurces for target scene"));

  // The loader is free at once; the fade lifts afterwards.
  EXPECT_GT(ServiceFade::alpha(), 0.5f);
  f->StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(ServiceFade::alpha(), 0.0f);
  EXPECT_FALSE(FadeObjectActive());
}

// Game time stands still at scale 0, so a fade or a wait measured in it would never end and the
// step limit would be hit. The transition must therefore run on unscaled time.
TEST(SceneLoader, WholeTransitionRunsAtTimeScaleZero) {
  Flow f({"InitScene", "MainMenu"});
  engine::Time::set_time_scale(0);
  ASSERT_TRUE(f->StepUntil(
      [] { return SceneLoaderBase::GetCurrentSceneName() == "MainMenu" && !SceneLoaderBase::IsLoadingLevel(); }, 400));
  f->StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(ServiceFade::alpha(), 0.0f);
}

TEST(SceneLoader, SecondSwitchInAFrameIsRefusedAndItsSettersActOnTheRunningOne) {
  std::vector<float> progress;
  Flow f;
  Settle(f);
  // The second call returns the handler already running instead of null, so its caller can still
  // chain setters, but they affect the change to Shop and RateMeScene is dropped.
  auto first = SceneLoaderBase::SwitchToScene("Shop");
  auto second = SceneLoaderBase::SwitchToScene("RateMeScene");
  ASSERT_TRUE(first);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(f->HasLog(kTag + "There is still a transition to the scene, so the next transition is impossible!"));

  SceneLoaderBase::OnLoadProgressChange().Add(
      engine::Delegate<void(float)>(&progress, [&progress](float p) { progress.push_back(p); }));
  // Holds the transition at the point before activation: 200 frames later the screen is fully
  // dark, the old scene is still active and progress stays below 1.
  second->AllowSceneActivation(false);
  f->Step(200);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_FLOAT_EQ(ServiceFade::alpha(), 1.0f);
  ASSERT_FALSE(progress.empty());
  EXPECT_LT(*std::max_element(progress.begin(), progress.end()), 1.0f);

  // Released through the other pointer, which works because both refer to one handler.
  first->AllowSceneActivation(true);
  ASSERT_TRUE(f->StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 50));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Shop");
  EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

// "None" is the name reported when no real scene is active, so it cannot be a target; an empty
// name is treated the same way. Each call logs the refusal, hence the count of 2, and returns
// null, so a result must be checked before setters are chained on it.
TEST(SceneLoader, TargetNoneIsRefusedAndTheLoaderStaysIdle) {
  Flow f;
  Settle(f);
  EXPECT_EQ(SceneLoaderBase::SwitchToScene("None"), nullptr);
  EXPECT_EQ(SceneLoaderBase::SwitchToScene(""), nullptr);
  EXPECT_EQ(f->CountLog(kTag + "Switch to Null scene is impossible!"), 2);
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  // Outside a transition there is no target to replace, so the call only logs, and the 60 frames
  // that follow show that nothing was started.
  SceneLoaderBase::SetTargetScene("Shop");
  EXPECT_TRUE(f->HasLog(kTag + "You can set the target scene only when switching the scene transition."));
  f->Step(60);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
}

// TransitionMethod::None overrides the duration passed in, turning 2 into 0. Default defers to the
// settings and so keeps the 2, for the fade out as well as the fade in.
TEST(SceneLoader, TransitionMethodDecidesTheFadeDuration) {
  Flow f;
  Settle(f);
  auto h = SceneLoaderBase::SwitchToScene("Shop", TransitionMethod::None, 2);
  ASSERT_TRUE(h);
  EXPECT_FLOAT_EQ(h->fade_in_duration, 0);
  ASSERT_TRUE(f->StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 50));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Shop");
  auto d = SceneLoaderBase::SwitchToScene("MainMenu", TransitionMethod::Default, 2);
  ASSERT_TRUE(d);
  EXPECT_FLOAT_EQ(d->fade_in_duration, 2);  // the settings' method is Tween
  auto s = SceneLoaderBase::GetTransitionHandler();
  EXPECT_FLOAT_EQ(s->fade_out_duration, 2);
}

TEST(SceneLoader, MissingTargetFallsBackToTheFirstScene) {
  Flow f;
  Settle(f);
  // Leaves MainMenu first, because falling back to MainMenu while already there would prove
  // nothing.
  SceneLoaderBase::SwitchToScene("Shop", 0);
  ASSERT_TRUE(f->StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 60));
  ASSERT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Shop");
  SceneLoaderBase::SwitchToScene("Nowhere", 0);
  ASSERT_TRUE(f->StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 60));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
}

TEST(SceneLoader, NeitherTargetNorFirstSceneEndsTheTransitionLikeStop) {
  // The first scene's name is replaced before the engine starts, so the start transition itself
  // has neither a target nor a fallback to load.
  Flow f({"InitScene", "MainMenu", "Shop"}, true, [] {
    auto s = std::make_unique<VexoSettingsData>();
    s->first_scene_name = "Lost";
    VexoSettings::Use(std::move(s));
  });
  ASSERT_TRUE(f->StepUntil([&] { return f->HasLog(kTag + "First scene Lost are not found."); }, 200));
  // The loader is free again, the screen clear over the scene still loaded, the warning on top.
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "InitScene");
  EXPECT_FLOAT_EQ(ServiceFade::alpha(), 0.0f);
  EXPECT_FALSE(FadeObjectActive());
  EXPECT_EQ(WarningPanel::open_count(), 1);
  // A failed transition must leave nothing behind that would block the next one.
  ASSERT_TRUE(SceneLoaderBase::SwitchToScene("Shop", 0));
  ASSERT_TRUE(f->StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 60));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Shop");
}

TEST(SceneLoader, StopClearsTheScreenAtOnceAndFreesTheLoader) {
  Flow f;
  Settle(f);
  auto h = SceneLoaderBase::SwitchToScene("Shop");
  // Keeps the transition from finishing, so Stop is sure to meet one that is still in progress
  // after 60 frames.
  h->AllowSceneActivation(false);
  f->Step(60);
  ASSERT_TRUE(SceneLoaderBase::IsLoadingLevel());
  TransitionHandler::Stop();
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_FLOAT_EQ(ServiceFade::alpha(), 0.0f);
  // Gives the abandoned load time to come through late; the scene must not change after Stop.
  f->Step(30);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
}

// The switch for the event belongs to the handler of one transition. The first change leaves the
// counter at 0, and the next, with a new handler, raises the event again and brings it to 1.
TEST(SceneLoader, ScreenObscuredEventCanBeSuppressedForOneTransition) {
  int obscured = 0;
  Flow f;
  // Settling before subscribing keeps the start transition's own event out of the count.
  Settle(f);
  SceneLoaderBase::OnScreenObscured() += engine::Delegate<void()>(&obscured, [&obscured] { ++obscured; });
  SceneLoaderBase::SwitchToScene("Shop", 0.1f)->AllowScreenObscuredEvent(false);
  ASSERT_TRUE(f->StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 100));
  EXPECT_EQ(obscured, 0);
  SceneLoaderBase::SwitchToScene("MainMenu", 0.1f);
  ASSERT_TRUE(f->StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 100));
  EXPECT_EQ(obscured, 1);
}

// With MainMenu first in the build list the engine does not begin in the start scene, so the
// automatic switch has no reason to run and the loader stays idle.
TEST(SceneLoader, HookOutsideTheStartSceneDoesNotSwitch) {
  Flow f({"MainMenu", "Shop"});
  f->Step(60);
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
}

TEST(SceneLoader, ViaEmptyPassesThroughTheEmptyScene) {
  std::vector<std::string> actives;
  Flow f;
  Settle(f);
  int key = 0;
  // Records each scene as it becomes active, with an empty string for null, so an extra or missing
  // stop on the way would show up in the list.
  engine::SceneManager::active_scene_changed().Add(engine::Delegate<void(engine::Scene*, engine::Scene*)>(
      &key, [&actives](engine::Scene*, engine::Scene* s) { actives.push_back(s ? s->name() : ""); }));
  // The loader counts as busy across both hops, so one wait covers the passage through the empty
  // scene and the load of Shop.
  ASSERT_TRUE(SceneLoaderBase::SwitchViaEmpty("Shop"));
  ASSERT_TRUE(f->StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 300));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Shop");
  EXPECT_EQ(actives, (std::vector<std::string>{"None", "Shop"}));
  f->StepSeconds(0.6f);
  EXPECT_FLOAT_EQ(ServiceFade::alpha(), 0.0f);
}
