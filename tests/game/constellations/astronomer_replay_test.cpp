#include <gtest/gtest.h>

#include "engine/platform/ads_sdk.h"
#include "engine/scene/find.h"
#include "game/constellations/astronomer_master.h"
#include "game/foundation/progress/game_progress.h"
#include "services/ads/ads_manager.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

using engine::AdsSdk;

// The real scene on a device: the replay button comes with the cut scene;
// its rewarded video plays over it, and when watched the game starts again
// instead of going to the hub, without raising the hub's counter.
TEST(AstronomerReplay, TheWatchedVideoPlaysTheGameAgainInsteadOfTheHub) {
  engine::testing::TestEngine te(day_test::DeviceOptions());
  ASSERT_TRUE(game_test::Settle(te));
  Vexo::ADS::AdsManager::CreateManager();
  AdsSdk::SetAutoLoad(false);
  day_test::SetAds(true);
  day_test::LoadedScenes loaded;
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::Astronomer));
  AstronomerMaster* m = AstronomerMaster::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(engine::FindObject("Replay Button"), nullptr);  // not before the cut scene
  const int counter = GameProgress::GetCounter();

  while (m->PlacedStars() < m->NeededStarsNumber()) m->StarPlaced();
  engine::SceneObject* button = nullptr;
  ASSERT_TRUE(te.StepUntil([&] { return (button = engine::FindObject("Replay Button")) != nullptr; }, 300));
  te.StepSeconds(1);
  day_test::Shot("astronomer_replay_button", "astronomer-replay");

  AdsSdk::SetReady(engine::AdType::Rewarded, true);
  engine::AdShowScript watched;
  watched.frames = 60 * 12;  // longer than the cut scene's wait
  AdsSdk::Script(engine::AdType::Rewarded, watched);
  day_test::Press("Replay Button");
  day_test::Press("Replay Button");  // a second tap asks for nothing more
  te.StepSeconds(1);
  EXPECT_EQ(AdsSdk::overlay().fullscreen, engine::AdType::Rewarded);
  day_test::Shot("astronomer_rewarded_video", "astronomer-replay");
  te.StepSeconds(9);
  EXPECT_EQ(day_test::SceneNow(), "Astronomer") << "the hub waits for the video's answer";
  ASSERT_TRUE(te.StepUntil([&] { return game_test::Idle() && loaded.names.size() >= 2; }, 1200))
      << loaded.names.size() << " " << day_test::SceneNow();
  EXPECT_EQ(loaded.names, (std::vector<std::string>{"Astronomer", "Astronomer"}));
  EXPECT_EQ(GameProgress::GetCounter(), counter);
  ASSERT_NE(AstronomerMaster::Instance(), nullptr);
  EXPECT_FALSE(AstronomerMaster::Instance()->Ended());
}

}  // namespace
