/*
 * Checks simulated transitions, which fade the screen out and back around a callback without
 * loading a scene, and the back key component that starts a real one. The tests use a bare
 * TestEngine with a scene given as JSON, so no start transition has to be waited out. A simulation
 * may take an ad action; it then stays dark, subscribed to the ad visibility event, until the ad
 * closes or Stop is called.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/input.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/vexo_debug.h"
#include "framework/scene_management/scene_loader_base.h"
#include "framework/scene_management/simulation_transitions.h"
#include "framework/ui/service_fade.h"
#include "services/ads/ads_interop.h"
#include "tests/support/test_engine.h"

namespace Vexo::SceneManagement {
namespace {

TEST(SimulatedTransition, FadesOutAndBackWithoutChangingTheScene) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "Keeper"}]})", "Game");
  engine::Scene* before = engine::Scene::Active();
  int called = 0;
  bool idle_when_called = false;
  auto h = SceneLoaderBase::SimulateTransition(
      [&] {
        ++called;
        idle_when_called = !SceneLoaderBase::IsLoadingLevel();
      },
      nullptr, 0.2f);
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->target_scene, "Simulation-Scene");

  // One transition at a time: a second request is refused with the busy error.
  te.ClearLog();
  EXPECT_EQ(SceneLoaderBase::SimulateTransition("Offers", nullptr, 0.2f), h);
  EXPECT_TRUE(te.HasLog(Utility::VexoDebugExtensions::GetTag(Utility::VexoDebug::SceneLoader) +
                        "There is still a transition to the scene, so the next transition is impossible!"));

  float darkest = 0;
  // Samples the alpha on every check up to the callback, which must not come before the screen has
  // been fully dark.
  ASSERT_TRUE(te.StepUntil(
      [&] {
        darkest = std::max(darkest, ServiceFade::alpha());
        return called > 0;
      },
      600));
  EXPECT_EQ(called, 1);
  EXPECT_TRUE(idle_when_called);  // the callback may start a transition of its own
  EXPECT_FLOAT_EQ(darkest, 1);
  te.StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(ServiceFade::alpha(), 0);
  EXPECT_EQ(engine::Scene::Active(), before);
  EXPECT_NE(engine::FindObject("Keeper"), nullptr);
  // Checked again after the fade has lifted, in case the callback were repeated on the way back.
  EXPECT_EQ(called, 1);
}

// With an ad action the transition waits, dark, until the ad closes.
TEST(SimulatedTransition, WaitsForTheAdToClose) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": []})", "Game");
  auto& visibility = ADS::Core::AdsInterop::OnFullscreenAdVisibilityChanged();
  int called = 0;
  SceneLoaderBase::SimulateTransition([&] { ++called; }, [] { ADS::Core::AdsInterop::set_isFullscreenAdVisible(true); },
                                      0.2f);
  // Two seconds is far longer than the 0.2 second fade, so only the ad can still be holding the
  // callback back.
  te.StepSeconds(2);
  EXPECT_EQ(called, 0);
  EXPECT_FLOAT_EQ(ServiceFade::alpha(), 1);
  // Counted while waiting: the fade's views subscribe on their first use, which may be this one.
  const int waiting = visibility.Count();
  ADS::Core::AdsInterop::set_isFullscreenAdVisible(false);
  ASSERT_TRUE(te.StepUntil([&] { return called > 0; }, 600));
  // Just the transition's own subscription goes; those of the fade's views stay.
  EXPECT_EQ(visibility.Count(), waiting - 1);
}

// Stopped while the ad is up, it lets go of the ad's visibility event.
TEST(SimulatedTransition, StopDuringTheAdDropsTheAdHandler) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": []})", "Game");
  auto& visibility = ADS::Core::AdsInterop::OnFullscreenAdVisibilityChanged();
  const int before = visibility.Count();
  int called = 0;
  SceneLoaderBase::SimulateTransition([&] { ++called; }, [] { ADS::Core::AdsInterop::set_isFullscreenAdVisible(true); },
                                      0.2f);
  te.StepSeconds(1);
  // The fade's views may subscribe too, on their first use.
  const int waiting = visibility.Count();
  // At least one more, not exactly one, because of the views' own subscriptions. The exact check
  // is the drop by one after Stop.
  ASSERT_GE(waiting, before + 1);
  TransitionHandler::Stop();
  EXPECT_EQ(visibility.Count(), waiting - 1);
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
}

// The second press arrives while the transition started by the first is still running, so it must
// not cause another load of MainMenu.
TEST(SwitchBackToScene, BackKeyTwiceStartsOneTransition) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "Back", "components": [
    {"type": "SwitchBackToScene", "sceneName": "MainMenu"}]}]})",
                   "Game");
  int main_menu_loads = 0;
  // Adds 1 for each load of MainMenu and 0 for other scenes, so a repeated load would show as 2
  // even though the active scene looks right.
  engine::SceneManager::scene_loaded() += engine::Delegate<void(engine::Scene*, engine::LoadSceneMode)>(
      &main_menu_loads, [&](engine::Scene* s, engine::LoadSceneMode) { main_menu_loads += s->name() == "MainMenu"; });
  // Press and release each get a frame of their own, so the engine sees two separate key presses
  // and not one held key.
  for (int i = 0; i < 2; ++i) {
    engine::Input::InjectKeyDown(engine::KeyCode::Escape);
    te.Step(1);
    engine::Input::InjectKeyUp(engine::KeyCode::Escape);
    te.Step(1);
  }
  ASSERT_TRUE(te.StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 600));
  EXPECT_EQ(engine::Scene::Active()->name(), "MainMenu");
  EXPECT_EQ(main_menu_loads, 1);
}

}  // namespace
}  // namespace Vexo::SceneManagement
