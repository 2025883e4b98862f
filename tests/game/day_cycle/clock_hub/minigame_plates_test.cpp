#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/prefs/prefs.h"
#include "framework/scene_management/scene_loader_base.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

// The button-row hub's hand opens the day's activity and presses it: from
// the sixth and seventh on, hide-and-seek and the school game.
TEST(MinigamePlates, TheHubsSixthAndSeventhActivitiesOpenHideAndSeekAndSchool) {
  for (auto [saved, name] : {std::pair{5, "HideAndSeek"}, std::pair{6, "School"}}) {
    std::string scene = name;  // a copy the lambda can capture
    SCOPED_TRACE(scene);
    engine::testing::TestEngine te(game_test::GameOptions());
    ASSERT_TRUE(game_test::Settle(te));
    engine::Prefs::SetInt("MNClock", saved);
    Vexo::SceneManagement::SceneLoaderBase::SwitchToScene("MyClock");
    ASSERT_TRUE(te.StepUntil([&] { return day_test::SceneNow() == scene && game_test::Idle(); }, 60 * 15));
  }
}

}  // namespace
