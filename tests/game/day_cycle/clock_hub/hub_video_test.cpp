#include <gtest/gtest.h>

#include "engine/platform/ads_sdk.h"
#include "game/day_cycle/clock_hub/clock_scene_controller.h"
#include "game/foundation/behaviours/ads_button_effects.h"
#include "services/ads/ads_manager.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

using L = C_Enums::LevelsNums;
using engine::AdsSdk;

// The hub's video button on a device: the lock offers it with its effects, the video
// plays over the hub and pays the star; once the interval has run, the next scene
// change brings an interstitial and the banner where the scene's rules put it. Screenshots of each in $VEXO_TEST_SHOTS.
TEST(HubVideo, LockOffersTheVideoThatPaysTheStarThenAnInterstitial) {
  engine::testing::TestEngine te(day_test::DeviceOptions());
  ASSERT_TRUE(game_test::Settle(te));
  Vexo::ADS::AdsManager::CreateManager();
  AdsSdk::SetAutoLoad(false);
  auto* gc = C_GameController::Instance();
  gc->numberOfDay = 3;  // two stars earned: the video's is the third, which opens game 2
  gc->daySetted = true;
  gc->nextLevel = L::Game2;
  gc->levelGame2Activated = false;
  gc->countFilledStars = 2;
  day_test::SetAds(true);
  Vexo::ADS::Core::AdsInterop::set_enabledAds(Vexo::ADS::AdTypeFlags::Everything);
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::Clock));
  te.StepSeconds(1.2f);

  day_test::Press("Lock");
  te.StepSeconds(1.5f);
  auto* button = engine::FindObject("Rewarded Video");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->GetComponent<ADSButtonEffects>()->enabled());
  day_test::Shot("hub_video_button", "hub-video");

  AdsSdk::SetReady(engine::AdType::Rewarded, true);
  engine::AdShowScript watched;
  watched.frames = 120;
  AdsSdk::Script(engine::AdType::Rewarded, watched);
  int unlocked = 0;
  engine::Delegate<void()> count(&unlocked, [&unlocked] { ++unlocked; });
  ClockSceneController::level2ActivatedFromRewarded() += count;
  day_test::Press("Rewarded Video");
  te.StepSeconds(1);
  EXPECT_EQ(AdsSdk::overlay().fullscreen, engine::AdType::Rewarded);
  day_test::Shot("hub_rewarded_video", "hub-video");
  ASSERT_TRUE(te.StepUntil([&] { return unlocked > 0; }, 600));
  te.StepSeconds(3);
  EXPECT_FALSE(button->GetComponent<ADSButtonEffects>()->enabled()) << "the button hid with its effects";
  EXPECT_TRUE(gc->levelGame2Activated);
  day_test::Shot("hub_after_video", "hub-video");
  ClockSceneController::level2ActivatedFromRewarded() -= count;

  te.StepSeconds(66);  // a closed video restarts the interstitial interval
  AdsSdk::SetReady(engine::AdType::Interstitial, true);
  engine::AdShowScript between;
  between.frames = 120;
  AdsSdk::Script(engine::AdType::Interstitial, between);
  AdsSdk::SetBannerLoaded(true);
  Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::Parking);
  ASSERT_TRUE(te.StepUntil([] { return AdsSdk::overlay().fullscreen == engine::AdType::Interstitial; }, 600));
  te.StepSeconds(0.5f);
  EXPECT_EQ(day_test::SceneNow(), "Clock") << "the change waits for the ad";
  day_test::Shot("interstitial_between_scenes", "hub-video");
  ASSERT_TRUE(te.StepUntil([] { return game_test::Idle() && day_test::SceneNow() == "Parking"; }, 900));
  te.StepSeconds(1);
  EXPECT_TRUE(AdsSdk::overlay().banner_visible);
  EXPECT_EQ(Vexo::ADS::AdsManager::GetAdPos(), engine::AdPosition::BottomCenter);
  day_test::Shot("parking_banner", "hub-video");
}

}  // namespace
