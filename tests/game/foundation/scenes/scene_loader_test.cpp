/*
 * Checks how the loader reports scene changes to its listeners as pairs of Scenes values, and how
 * a banner override passes through it to the small banner's lifecycle.
 */
#include "game/foundation/scenes/scene_loader.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/scene/scene_manager.h"
#include "services/ads/ads_manager.h"
#include "services/ads/banner_lifecycle.h"
#include "tests/support/test_engine.h"

namespace {

using Vexo::SceneLoader;
using Vexo::Scenes;

TEST(GameSceneLoader, ReportsChangesAsScenesValuesAndOnlyWhileSomeoneListens) {
  engine::testing::TestEngine te;
  engine::SceneManager::LoadSceneNow("InitScene");
  EXPECT_EQ(SceneLoader::GetCurrentScene(), Scenes::InitScene);

  std::vector<std::pair<Scenes, Scenes>> changes;
  int key = 0;
  // Kept in a variable because the removal below has to be given the same handler that was added.
  Vexo::OnSceneLoadedDelegate handler(&key, [&changes](Scenes from, Scenes to) { changes.emplace_back(from, to); });
  SceneLoader::AddOnSceneLoaded(handler);
  engine::SceneManager::LoadSceneNow("MainMenu");
  te.LoadSceneJson(R"({"objects": []})", "Backyard");  // not a Scenes value
  EXPECT_EQ(SceneLoader::GetCurrentScene(), Scenes::None);
  SceneLoader::RemoveOnSceneLoaded(handler);
  EXPECT_EQ(SceneLoader::OnSceneLoadedCount(), 0u);
  // Loaded after the removal, so it must add no third pair. Backyard shows up in the second pair
  // as None.
  engine::SceneManager::LoadSceneNow("MainMenu");
  ASSERT_EQ(changes.size(), 2u);
  EXPECT_EQ(changes[0], std::make_pair(Scenes::InitScene, Scenes::MainMenu));
  EXPECT_EQ(changes[1], std::make_pair(Scenes::MainMenu, Scenes::None));
}

// An empty visibility leaves visibleByAPI at 0, no request, while false turns it into 2. The field
// therefore tells "not asked" from "asked to hide", and the position is taken over in both cases.
TEST(GameSceneLoader, BannerOverrideWithoutVisibilityOnlyMovesIt) {
  engine::testing::TestEngine te;
  using Vexo::ADS::AdsManager;
  using Vexo::ADS::BannerPosition;
  auto* lifecycle = AdsManager::smallBannerLifecycle();
  SceneLoader::OverrideBannerSettings(std::nullopt, BannerPosition::TopLeft);
  EXPECT_EQ(lifecycle->positionByAPI, BannerPosition::TopLeft);
  EXPECT_EQ(lifecycle->visibleByAPI, 0);
  SceneLoader::OverrideBannerSettings(false, BannerPosition::BottomRight);
  EXPECT_EQ(lifecycle->positionByAPI, BannerPosition::BottomRight);
  EXPECT_EQ(lifecycle->visibleByAPI, 2);
}

}  // namespace
