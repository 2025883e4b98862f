/*
 * Runs whole scene changes against a scripted ads SDK to check when a full-screen ad comes between
 * two scenes, how long the change waits for it and how often one appears. A test makes an ad
 * ready, asks the loader for a scene, then steps frames while it watches the SDK overlay and the
 * active scene. One test asks the offer directly, without a change, and the last one plays several
 * minutes on the game's own content to measure the gaps between ads.
 */
#include "game/foundation/scenes/interstitial_ads_offer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/time.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/ads_settings.h"
#include "engine/scene/scene_manager.h"
#include "framework/scene_management/scene_loader_base.h"
#include "framework/scene_management/transition_handler.h"
#include "services/ads/ads_interop.h"
#include "services/ads/ads_manager.h"
#include "tests/game/foundation/game_fixture.h"
#include "tests/services/ads/ads_fixture.h"
#include "tests/support/test_engine.h"

using namespace Vexo;
using engine::AdShowScript;
using engine::AdsSdk;
using engine::testing::TestEngine;
using SceneManagement::SceneLoaderBase;
using SceneManagement::TransitionHandler;

namespace {

std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }

}  // namespace

// Asked while the screen is dark; the next scene loads only once the ad has closed.
TEST(InterstitialAdsOfferTest, SceneChangeWaitsForTheAd) {
  TestEngine te(ads_test::Android());
  ADS::AdsManager::CreateManager();
  engine::AdsSettings::set_interstitial_interval(0);  // pacing is the SDK's
  ASSERT_TRUE(SceneLoaderBase::FindOffer<SceneManagement::InterstitialAdsOffer>());
  te.LoadSceneJson(R"({"objects": []})", "Parking");
  AdsSdk::SetReady(engine::AdType::Interstitial, true);
  AdsSdk::Script(engine::AdType::Interstitial, ads_test::Scripted(AdShowScript::Outcome::Complete, 120));
  int shown = 0;
  ADS::AdsManager::OnInterstitialShown() += engine::Delegate<void()>(&shown, [&shown] { ++shown; });
  SceneLoaderBase::SwitchToScene("MainMenu", 0.2f);
  ASSERT_TRUE(te.StepUntil([] { return AdsSdk::overlay().fullscreen == engine::AdType::Interstitial; }, 120));
  // The overlay is already up, so the fade to dark is over. Sixty more frames are one second, time
  // enough for a change that did not wait to have loaded the menu.
  te.Step(60);
  EXPECT_EQ(Active(), "Parking") << "still waiting for the ad";
  ASSERT_TRUE(te.StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 600));
  EXPECT_EQ(Active(), "MainMenu");
  EXPECT_EQ(shown, 1);

  // Leaving the main menu never shows one, even with an ad ready.
  AdsSdk::SetReady(engine::AdType::Interstitial, true);
  SceneLoaderBase::SwitchToScene("Parking", 0.2f);
  ASSERT_TRUE(te.StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 600));
  EXPECT_EQ(Active(), "Parking");
  // The count is still the 1 from the first change; an ad on the way out of the menu would have
  // made it 2.
  EXPECT_EQ(shown, 1);
}

// An ad that never ends holds the change for a bounded time only.
TEST(InterstitialAdsOfferTest, WaitForAnAdThatNeverEndsIsBounded) {
  TestEngine te(ads_test::Android());
  ADS::AdsManager::CreateManager();
  engine::AdsSettings::set_interstitial_interval(0);
  te.LoadSceneJson(R"({"objects": []})", "Parking");
  AdsSdk::SetReady(engine::AdType::Interstitial, true);
  AdsSdk::Script(engine::AdType::Interstitial, ads_test::Scripted(AdShowScript::Outcome::NeverClose, 1));
  // The limit is static and so shared with other transitions, which is why the old value is kept
  // for the last line. With 2 s in force the old scene must still be active at 1.5 s, and the
  // loader must be idle within the 600 frames that follow.
  const float limit = TransitionHandler::ads_wait_limit;
  TransitionHandler::ads_wait_limit = 2;
  SceneLoaderBase::SwitchToScene("MainMenu", 0.2f);
  te.StepSeconds(1.5f);
  EXPECT_EQ(Active(), "Parking");
  ASSERT_TRUE(te.StepUntil([] { return !SceneLoaderBase::IsLoadingLevel(); }, 600));
  EXPECT_EQ(Active(), "MainMenu");
  EXPECT_TRUE(te.HasLogContaining("The full-screen ad did not close in time: transition goes on"));
  TransitionHandler::ads_wait_limit = limit;
}

// The first argument is the scene being left. InitScene and Clock both lead to MainMenu here, yet
// only Clock gets an ad, so the scene left decides. The ad is made ready once, so the two skipped
// calls must leave it unused for the third. The inner block ends the Android engine before the
// desktop one is built.
TEST(InterstitialAdsOfferTest, NeverAfterInitSceneOrOnTheDesktop) {
  SceneManagement::InterstitialAdsOffer offer;
  {
    TestEngine te(ads_test::Android());
    ADS::AdsManager::CreateManager();
    AdsSdk::SetReady(engine::AdType::Interstitial, true);
    EXPECT_EQ(offer.TryShow("InitScene", "MainMenu"), OfferReply::Skipped);
    EXPECT_EQ(offer.TryShow("RateMeScene", "Clock"), OfferReply::Skipped);
    EXPECT_EQ(offer.TryShow("Clock", "MainMenu"), OfferReply::ShowWithAds);
  }
  TestEngine desktop;
  EXPECT_EQ(offer.TryShow("Clock", "MainMenu"), OfferReply::Skipped);
}

// A device run on the game's content, a scene change every 5 s with an ad always
// ready: the SDK's pacing lets at most one interstitial through in any 65 s.
TEST(InterstitialAdsOfferTest, ADeviceRunShowsAtMostOneInterstitialInAny65Seconds) {
  auto options = game_test::GameOptions();
  options.platform = "android";
  TestEngine te(options);
  ASSERT_TRUE(game_test::Settle(te));
  ADS::Core::AdsInterop::set_enabledAds(ADS::AdTypeFlags::Everything);
  std::vector<float> shown;  // when the SDK put one on screen
  bool up = false;
  const char* scenes[] = {"Clock", "ShopSelection"};
  for (int change = 0; change < 70; ++change) {
    // Made ready again before each change, so a missing ad can only come from pacing and not from
    // an empty stock.
    AdsSdk::SetReady(engine::AdType::Interstitial, true);
    SceneLoaderBase::SwitchToScene(scenes[change % 2]);
    for (int frame = 0; frame < 5 * 60; ++frame) {
      te.Step();
      bool now = AdsSdk::overlay().fullscreen == engine::AdType::Interstitial;
      // Only the frame on which the overlay appears is recorded. The flag outlives the inner loop,
      // so an ad still up when the next change starts is not counted twice.
      if (now && !up) shown.push_back(engine::Time::realtime_since_startup());
      up = now;
    }
  }
  // 70 changes of 5 s make 350 s, room for about five ads 65 s apart. Without this check an empty
  // list would pass the loop below. That loop allows 0.05 s, three frames, for start times that
  // are only seen at frame steps.
  ASSERT_GE(shown.size(), 4u) << "the run shows interstitials at all";
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i] - shown[i - 1], 65 - 0.05f) << i;
}
