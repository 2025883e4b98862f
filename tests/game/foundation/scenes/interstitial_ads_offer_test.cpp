#include "game/foundation/scenes/interstitial_ads_offer.h"

#include <gtest/gtest.h>

#include "engine/platform/ads_sdk.h"
#include "engine/scene/scene_manager.h"
#include "framework/scene_management/scene_loader_base.h"
#include "framework/scene_management/transition_handler.h"
#include "services/ads/ads_manager.h"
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
  ASSERT_TRUE(SceneLoaderBase::FindOffer<SceneManagement::InterstitialAdsOffer>());
  te.LoadSceneJson(R"({"objects": []})", "Parking");
  AdsSdk::SetReady(engine::AdType::Interstitial, true);
  AdsSdk::Script(engine::AdType::Interstitial, ads_test::Scripted(AdShowScript::Outcome::Complete, 120));
  int shown = 0;
  ADS::AdsManager::OnInterstitialShown() += engine::Delegate<void()>(&shown, [&shown] { ++shown; });
  SceneLoaderBase::SwitchToScene("MainMenu", 0.2f);
  ASSERT_TRUE(te.StepUntil([] { return AdsSdk::overlay().fullscreen == engine::AdType::Interstitial; }, 120));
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
  EXPECT_EQ(shown, 1);
}

// An ad that never ends holds the change for a bounded time only.
TEST(InterstitialAdsOfferTest, WaitForAnAdThatNeverEndsIsBounded) {
  TestEngine te(ads_test::Android());
  ADS::AdsManager::CreateManager();
  te.LoadSceneJson(R"({"objects": []})", "Parking");
  AdsSdk::SetReady(engine::AdType::Interstitial, true);
  AdsSdk::Script(engine::AdType::Interstitial, ads_test::Scripted(AdShowScript::Outcome::NeverClose, 1));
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
