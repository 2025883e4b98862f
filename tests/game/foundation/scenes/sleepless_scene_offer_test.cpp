/*
 * Checks which scenes the offer covers and what screen time-out is in force after each scene
 * change. The first test reads the offer's set directly; the second goes through real changes,
 * where a covered target gives -1 and one outside the set gives 60.
 */
#include "game/foundation/scenes/sleepless_scene_offer.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "framework/scene_management/scene_loader_base.h"
#include "game/foundation/scenes/scene_loader.h"
#include "game/foundation/scenes/scenes.h"
#include "tests/game/foundation/game_fixture.h"

namespace {

using Vexo::Scenes;
using Vexo::SceneManagement::SceneLoaderBase;
using Vexo::SceneManagement::SleeplessSceneOffer;

// Waits for the loader to be idle as well as for the name, so the next switch starts only after
// this one has ended. False means 600 frames were not enough.
bool Open(engine::testing::TestEngine& te, Scenes scene) {
  Vexo::SceneLoader::SwitchToScene(scene);
  return te.StepUntil(
      [&] { return game_test::Idle() && SceneLoaderBase::GetCurrentSceneName() == Vexo::SceneName(scene); }, 600);
}

TEST(SleeplessSceneOffer, CoversTheGameScenesTwoToFortyOnly) {
  const auto scenes = SleeplessSceneOffer().slepless_scenes;
  for (const char* in : {"Push", "MainMenu", "None", "RateMeScene", "SetToysOnShelves", "Clock", "TestScene", "Book"})
    EXPECT_EQ(scenes.count(in), 1u) << in;
  for (const char* out : {"InitScene", "Vexo_Splash", "AstronomerNew", "TicketBooth", "14", "15"})
    EXPECT_EQ(scenes.count(out), 0u) << out;
  EXPECT_EQ(scenes.size(), 37u);  // 2..40 less the two unnamed values
}

// The controller's 2 s stands only until the first scene change (into the
// menu); then each change sets the time-out for its target, and a reload
// leaves it.
TEST(SleeplessSceneOffer, EachSceneChangeSetsTheTimeOutForItsTarget) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  ASSERT_NE(SceneLoaderBase::FindOffer<SleeplessSceneOffer>(), nullptr);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
  EXPECT_EQ(engine::Screen::sleep_timeout(), -1);
  ASSERT_TRUE(Open(te, Scenes::Clock));
  EXPECT_EQ(engine::Screen::sleep_timeout(), -1);
  ASSERT_TRUE(Open(te, Scenes::AstronomerNew));
  EXPECT_EQ(engine::Screen::sleep_timeout(), 60);
  // 5 is neither of the offer's values, so if the reload below set the time-out again, it would
  // show as 60.
  engine::Screen::set_sleep_timeout(5);
  ASSERT_TRUE(Open(te, Scenes::AstronomerNew));
  EXPECT_EQ(engine::Screen::sleep_timeout(), 5);
  ASSERT_TRUE(Open(te, Scenes::MainMenu));
  EXPECT_EQ(engine::Screen::sleep_timeout(), -1);
}

}  // namespace
