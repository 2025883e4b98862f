#include "services/ads/ads_manager.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/ads_settings.h"
#include "engine/platform/mediation_manager.h"
#include "engine/prefs/prefs.h"
#include "framework/core/vexo_debug.h"
#include "tests/services/ads/ads_fixture.h"
#include "tests/support/test_engine.h"

using namespace Vexo::ADS;
using engine::AdShowScript;
using engine::AdsSdk;
using engine::testing::TestEngine;
using Outcome = AdShowScript::Outcome;
using Vexo::ADS::Core::AdsInterop;
using Vexo::Utility::VexoDebug;
using Vexo::Utility::VexoDebugExtensions;

namespace {

struct Counts {
  int success = 0, fail = 0, closed = 0, shown = 0, visibility_false = 0;
};

// A built manager with the given formats ready, and counters on the facade's events.
struct AdsFixture {
  TestEngine te{ads_test::Android()};
  Counts c;
  AdsFixture() {
    VexoDebugExtensions::SetEnabled(VexoDebug::ADS, true);
    AdsSdk::SetAutoLoad(false);
    AdsManager::CreateManager();
    // The manager's own answers, not the SDK's pacing (tested on its own below).
    engine::AdsSettings::set_interstitial_interval(0);
    AdsManager::OnRewardedClosed() += engine::Delegate<void()>(&c, [this] { ++c.closed; });
    AdsManager::OnInterstitialClosed() += engine::Delegate<void()>(&c, [this] { ++c.closed; });
    AdsManager::OnRewardedShown() += engine::Delegate<void()>(&c, [this] { ++c.shown; });
    AdsManager::OnInterstitialShown() += engine::Delegate<void()>(&c, [this] { ++c.shown; });
    AdsInterop::OnFullscreenAdVisibilityChanged() += engine::Delegate<void(bool)>(&c, [this](bool v) {
      if (!v) ++c.visibility_false;
    });
  }
  AdsManager::Action Success() {
    return AdsManager::Action(&c.success, [this] { ++c.success; });
  }
  AdsManager::Action Fail() {
    return AdsManager::Action(&c.fail, [this] { ++c.fail; });
  }
};

}  // namespace

// Each outcome of the SDK, through a rewarded request: exactly one of the two actions, once,
// and the screen free again at the end.
TEST(AdsManagerTest, RewardedRequestOverEveryOutcome) {
  struct Case {
    const char* name;
    bool manager, ready;
    std::optional<Outcome> outcome;
    bool accepted;
    int success, fail;
  } cases[] = {
      {"no manager", false, false, {}, false, 0, 1},
      {"not ready", true, false, {}, false, 0, 1},
      {"fails to show", true, true, Outcome::FailToShow, true, 0, 1},
      {"closed early", true, true, Outcome::CloseEarly, true, 0, 1},
      {"watched", true, true, Outcome::Complete, true, 1, 0},
      {"never closes", true, true, Outcome::NeverClose, true, 0, 1},
      {"show throws", true, true, Outcome::Throw, true, 0, 1},
  };
  for (auto& k : cases) {
    SCOPED_TRACE(k.name);
    if (!k.manager) AdsSdk::FailNextInitialize("no SDK here");
    AdsFixture f;
    AdsManager::fullscreenAdGiveUpSeconds = 3;
    EXPECT_EQ(AdsManager::current() != nullptr, k.manager);
    if (k.ready) AdsSdk::SetReady(AdType::Rewarded, true);
    if (k.outcome) AdsSdk::Script(AdType::Rewarded, ads_test::Scripted(*k.outcome, 5));
    EXPECT_EQ(AdsManager::TryShowRewardedVideoAd(f.Success(), f.Fail()), k.accepted);
    EXPECT_EQ(f.c.fail, 0) << "never inside the request";
    f.te.StepSeconds(4);
    EXPECT_EQ(f.c.success, k.success);
    EXPECT_EQ(f.c.fail, k.fail);
    EXPECT_EQ(f.c.closed, 1);
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    EXPECT_GE(f.c.visibility_false, 1);
    if (!k.manager) {
      EXPECT_TRUE(f.te.HasLogContaining("Show Rewarded failed: Ads Manager bridge not created"));
    } else if (!k.ready) {
      EXPECT_TRUE(f.te.HasLogContaining("Show Rewarded failed. Ad not ready."));
    }
    AdsManager::fullscreenAdGiveUpSeconds = 90;
  }
}

TEST(AdsManagerTest, InterstitialAlwaysEndsWithAClose) {
  struct Case {
    bool ready;
    std::optional<Outcome> outcome;
    int shown;
  } cases[] = {{false, {}, 0},
               {true, Outcome::Complete, 1},
               {true, Outcome::FailToShow, 1},
               {true, Outcome::NeverClose, 1},
               {true, Outcome::Throw, 1}};
  for (auto& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.outcome.value_or(Outcome::Complete)) * 10 + k.ready);
    AdsFixture f;
    AdsManager::fullscreenAdGiveUpSeconds = 3;
    if (k.ready) AdsSdk::SetReady(AdType::Interstitial, true);
    if (k.outcome) AdsSdk::Script(AdType::Interstitial, ads_test::Scripted(*k.outcome, 5));
    AdsManager::ShowInterstitial();
    EXPECT_EQ(f.c.closed, 0);
    f.te.StepSeconds(4);
    EXPECT_EQ(f.c.shown, k.shown);
    EXPECT_EQ(f.c.closed, 1);
    EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
    AdsManager::fullscreenAdGiveUpSeconds = 90;
  }
}

// Behind an interstitial there is no video to join: the request fails in the next frame,
// and the interstitial's end pays nothing.
TEST(AdsManagerTest, RewardedBehindAnInterstitialFailsAtOnce) {
  AdsFixture f;
  AdsSdk::SetReady(AdType::Interstitial, true);
  AdsSdk::SetReady(AdType::Rewarded, true);
  AdsSdk::Script(AdType::Interstitial, ads_test::Scripted(Outcome::NeverClose));
  ASSERT_TRUE(AdsManager::ShowInterstitial(false));
  f.te.Step(2);
  EXPECT_FALSE(AdsManager::TryShowRewardedVideoAd(f.Success(), f.Fail()));
  f.te.Step(2);
  EXPECT_EQ(f.c.fail, 1);
  EXPECT_TRUE(AdsInterop::isFullscreenAdVisible()) << "the interstitial is still up";
  ASSERT_TRUE(AdsSdk::CloseShownAd());
  f.te.Step(3);
  EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
  EXPECT_EQ(f.c.success, 0);
  EXPECT_EQ(f.c.fail, 1);
}

// A second request while a video runs joins it; the same actions are not added twice.
TEST(AdsManagerTest, SecondRequestJoinsTheRunningVideo) {
  AdsFixture f;
  AdsSdk::SetReady(AdType::Rewarded, true);
  AdsSdk::Script(AdType::Rewarded, ads_test::Scripted(Outcome::Complete, 10));
  ASSERT_TRUE(AdsManager::TryShowRewardedVideoAd(f.Success(), f.Fail()));
  f.te.Step(2);
  EXPECT_TRUE(AdsManager::TryShowRewardedVideoAd(f.Success(), f.Fail()));
  EXPECT_TRUE(f.te.HasLogContaining("Rewarded video ad already displayed, subscribed to current shown."));
  f.te.Step(15);
  EXPECT_EQ(f.c.success, 1);
  EXPECT_EQ(f.c.fail, 0);
  EXPECT_EQ(f.c.shown, 1);
}

// A refused show's close, queued for the next frame, leaves an ad started since alone.
TEST(AdsManagerTest, RefusedCloseDoesNotEndALaterAd) {
  AdsFixture f;
  AdsManager::ShowInterstitial();  // not ready: a close is queued
  AdsSdk::SetReady(AdType::Interstitial, true);
  AdsSdk::Script(AdType::Interstitial, ads_test::Scripted(Outcome::Complete, 20));
  ASSERT_TRUE(AdsManager::ShowInterstitial(false));
  f.te.Step(3);
  EXPECT_TRUE(AdsInterop::isFullscreenAdVisible());
  EXPECT_EQ(f.c.closed, 0);
  f.te.Step(25);
  EXPECT_FALSE(AdsInterop::isFullscreenAdVisible());
  EXPECT_EQ(f.c.closed, 1);
}

// The shared state reaches the SDK; impressions record their network.
TEST(AdsManagerTest, SwitchesMuteAndLastNetwork) {
  AdsFixture f;
  auto m = AdsManager::current();
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->IsEnabledAd(AdType::Interstitial));
  AdsInterop::set_enabledAds(AdTypeFlags::Small | AdTypeFlags::Rewarded);
  EXPECT_FALSE(m->IsEnabledAd(AdType::Interstitial));
  EXPECT_TRUE(m->IsEnabledAd(AdType::Rewarded));
  EXPECT_TRUE(f.te.HasLogContaining("Call Enabled Ads Changed to Small, Rewarded"));
  AdsInterop::set_muteSounds(true);
  EXPECT_TRUE(engine::AdsSettings::is_muted_ad_sounds());

  AdsSdk::SetReady(AdType::Rewarded, true);
  AdShowScript with_creative = ads_test::Scripted(Outcome::Complete, 2);
  with_creative.impression.network = "Bunny";
  with_creative.impression.creative_id = "c42";
  AdsSdk::Script(AdType::Rewarded, with_creative);
  ASSERT_TRUE(AdsManager::ShowRewardedVideoAd());
  f.te.Step(6);
  EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdType::Rewarded), "Bunny(c42)");
  EXPECT_EQ(engine::Prefs::GetString("LastActiveNetworkRewarded", ""), "Bunny(c42)");
  AdsSdk::SetReady(AdType::Rewarded, true);
  AdShowScript plain = ads_test::Scripted(Outcome::Complete, 2);
  plain.impression.network = "Otter";
  AdsSdk::Script(AdType::Rewarded, plain);
  ASSERT_TRUE(AdsManager::ShowRewardedVideoAd());
  f.te.Step(6);
  EXPECT_EQ(AdsManager::GetInfoLastActiveAd(AdType::Rewarded), "Otter");
}

// Built 5 s of game time after start, on devices only; a pause holds it back.
TEST(AdsManagerTest, ManagerBuiltAfterFiveSecondsOfGameTime) {
  {
    TestEngine te(ads_test::Android());
    te.StepSeconds(4.5f);
    EXPECT_EQ(AdsManager::current(), nullptr);
    engine::Time::set_time_scale(0);
    te.StepSeconds(3);
    EXPECT_EQ(AdsManager::current(), nullptr);
    engine::Time::set_time_scale(1);
    te.StepSeconds(1);
    EXPECT_NE(AdsManager::current(), nullptr);
  }
  TestEngine desktop;
  desktop.StepSeconds(7);
  EXPECT_EQ(AdsManager::current(), nullptr);
  EXPECT_FALSE(AdsManager::ShowInternal(AdType::Interstitial));
}

// Tracking only with a consent given in so many words: an unknown state counts as refused.
TEST(AdsManagerTest, TrackingExtraOnlyWithGrantedConsent) {
  using engine::ConsentStatus;
  for (auto [consent, tracking] : {std::pair{ConsentStatus::Accepted, "1"}, std::pair{ConsentStatus::Undefined, "0"},
                                   std::pair{ConsentStatus::Denied, "0"}}) {
    TestEngine te(ads_test::Android());
    engine::AdsSettings::set_user_consent(consent);
    AdsManager::CreateManager();
    auto extras = AdsSdk::last_mediation_extras();
    EXPECT_EQ(extras, (std::vector<std::pair<std::string, std::string>>{{"data_processing_options", "LDU"},
                                                                        {"advertiser_tracking_enabled", tracking}}))
        << engine::ConsentStatusName(consent);
  }
}

// The preset paces interstitials 65 s apart, counted from the manager's
// building, from the last interstitial shown and from a closed video.
TEST(AdsManagerTest, InterstitialsWaitTheIntervalAClosedVideoRestarts) {
  TestEngine te(ads_test::Android());
  AdsSdk::SetAutoLoad(false);
  AdsManager::CreateManager();
  EXPECT_EQ(engine::AdsSettings::interstitial_interval(), 65);
  int shown = 0;  // interstitials the SDK put on screen
  auto offer = [&](float after) {
    te.StepSeconds(after);
    AdsSdk::SetReady(AdType::Interstitial, true);
    AdsSdk::Script(AdType::Interstitial, ads_test::Scripted(Outcome::Complete, 2));
    AdsManager::ShowInterstitial(false);
    bool up = false;
    for (int frame = 0; frame < 6; ++frame, te.Step()) up = up || AdsSdk::overlay().fullscreen == AdType::Interstitial;
    return shown += up;
  };
  EXPECT_EQ(offer(60), 0) << "60 s after the manager was built";
  EXPECT_EQ(offer(6), 1);
  EXPECT_EQ(offer(30), 1) << "30 s after the last one";
  EXPECT_EQ(offer(36), 2);
  // A video closed 20 s later: 50 s after it, 70 s after the last interstitial, still too soon.
  te.StepSeconds(20);
  AdsSdk::SetReady(AdType::Rewarded, true);
  AdsSdk::Script(AdType::Rewarded, ads_test::Scripted(Outcome::Complete, 1));
  ASSERT_TRUE(AdsManager::ShowRewardedVideoAd(false));
  EXPECT_EQ(offer(50), 2);
  EXPECT_EQ(offer(16), 3);
}

// The house ad is started with the manager (its content restored or refreshed),
// never before it and never in the SDK's test-ad mode.
TEST(AdsManagerTest, TheHouseAdStartsWhenTheManagerIsBuilt) {
  for (bool test_ads : {false, true}) {
    SCOPED_TRACE(test_ads);
    TestEngine te(ads_test::Android());
    engine::AdsSdkConfig c;
    c.test_ads = test_ads;
    AdsSdk::Initialize(c);
    te.Step(2);
    EXPECT_FALSE(te.HasLogContaining("Last Page Ad init"));
    AdsManager::CreateManager();
    te.Step(2);
    EXPECT_EQ(te.HasLogContaining("Last Page Ad init"), !test_ads);
  }
}

// A listener added once the main manager exists gets a manager of its own,
// built like the main one: the consent's tracking extra, the enabled types
// ("ads off" stays off), no banner of the SDK's own; the main one stays main.
TEST(AdsManagerTest, ListenerAddedAfterInitGetsAManagerBuiltLikeTheMainOne) {
  TestEngine te(ads_test::Android());
  engine::AdsSettings::set_user_consent(engine::ConsentStatus::Denied);
  AdsManager::CreateManager();
  auto main = AdsManager::current();
  ASSERT_NE(main, nullptr);
  AdsInterop::set_enabledAds(AdTypeFlags::None);
  std::vector<int> called;
  AdsManager::AddMediationInitializedListener(
      [&called](const engine::AdsInitialization& r) { called.push_back(r.manager_index); });
  te.Step(2);
  ASSERT_EQ(called.size(), 1u);
  EXPECT_NE(called[0], main->index());
  EXPECT_EQ(AdsSdk::last_mediation_extras(),
            (std::vector<std::pair<std::string, std::string>>{{"data_processing_options", "LDU"},
                                                              {"advertiser_tracking_enabled", "0"}}));
  EXPECT_EQ(AdsSdk::main_manager(), main);
  AdsSdk::SetBannerLoaded(true);
  te.Step(2);
  EXPECT_FALSE(AdsSdk::overlay().banner_visible);
}
