/*
 * Checks the switches shared by the ads code: which ad types are enabled, whether a fullscreen ad
 * is visible and whether sounds are muted, with the events that writing them fires. The enabled
 * types are also stored in the preferences, so the tests prepare or read those keys around
 * InitAndGetAd, which restores the types and limits them to a preset. The last test covers the
 * single instance of the rewarded controller and its answer when no video is ready.
 */
#include "services/ads/ads_interop.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "services/ads/ads_manager.h"
#include "tests/support/test_engine.h"

using namespace Vexo::ADS;
using engine::testing::TestEngine;
using Vexo::ADS::Core::AdsInterop;

namespace {
// These three bits add up to 7, the number the first test finds in the preferences.
constexpr AdTypeFlags kPreset = AdTypeFlags::Small | AdTypeFlags::Interstitial | AdTypeFlags::Rewarded;
}

TEST(AdsInteropTest, FreshInstallEnablesEverythingThenThePresetMasksAndSaves) {
  TestEngine te;
  std::vector<AdTypeFlags> changes;
  AdsInterop::OnEnabledAdsChanged() +=
      engine::Delegate<void(AdTypeFlags)>(&changes, [&changes](AdTypeFlags f) { changes.push_back(f); });
  EXPECT_EQ(AdsInterop::enabledAds(), AdTypeFlags::Everything);
  EXPECT_FALSE(engine::Prefs::HasKey("typesadsavailable"));
  // The call returns the types as they were before the preset is applied, hence Everything here
  // and kPreset on the next line.
  EXPECT_EQ(AdsInterop::InitAndGetAd(kPreset), AdTypeFlags::Everything);
  EXPECT_EQ(AdsInterop::enabledAds(), kPreset);
  EXPECT_EQ(engine::Prefs::GetInt("typesadsavailable"), 7);
  EXPECT_EQ(changes, (std::vector<AdTypeFlags>{kPreset}));
  // Outside the supported types only the supported bits stay; the same value again does nothing.
  AdsInterop::set_enabledAds(AdTypeFlags::Native | AdTypeFlags::Small);
  EXPECT_EQ(AdsInterop::enabledAds(), AdTypeFlags::Small);
  AdsInterop::set_enabledAds(AdTypeFlags::Small);
  EXPECT_EQ(changes.size(), 2u);
  // A desktop player allows no extra ads even with types enabled.
  EXPECT_FALSE(AdsInterop::AllowAdditionalAd());
  EXPECT_FALSE(AdsManager::IsAdsEnabled());
  EXPECT_TRUE(AdsManager::IsAdsEnabled(AdTypeFlags::Small));
  EXPECT_FALSE(AdsManager::IsAdsEnabled(AdTypeFlags::Interstitial));
}

TEST(AdsInteropTest, AWriteBeforeAnyReadIsKeptAndSaved) {
  TestEngine te;
  AdsInterop::set_enabledAds(AdTypeFlags::None);
  EXPECT_EQ(AdsInterop::enabledAds(), AdTypeFlags::None);
  // The default of -1 tells a saved 0 from a missing key.
  EXPECT_EQ(engine::Prefs::GetInt("typesadsavailable", -1), 0);
}

// The saved value is an on/off switch: a subset comes back as every type the
// preset allows.
TEST(AdsInteropTest, SavedSubsetRestoresEverySupportedType) {
  TestEngine te;
  struct Case {
    // A value of -1 leaves the key unwritten.
    int saved;
    bool legacy_off;
    AdTypeFlags expected;
  } cases[] = {
      {1, false, kPreset},           {6, false, kPreset},
      {16, false, kPreset},  // a type outside the preset still switches the preset's on
      {0, false, AdTypeFlags::None}, {-1, true, AdTypeFlags::None},  // only the legacy "AdmobDisabled"
  };
  for (auto& c : cases) {
    // Reset drops the value held in memory, so the preferences are read again; DeleteAll removes
    // the keys left by the row before. A saved 6, for example, lacks one bit of the preset's 7 and
    // still comes back as 7.
    AdsInterop::Reset();
    engine::Prefs::DeleteAll();
    if (c.saved >= 0) engine::Prefs::SetInt("typesadsavailable", c.saved);
    if (c.legacy_off) engine::Prefs::SetInt("AdmobDisabled", 1);
    AdsInterop::InitAndGetAd(AdTypeFlags::Everything);
    AdsInterop::InitAndGetAd(kPreset);
    EXPECT_EQ(AdsInterop::enabledAds(), c.expected) << c.saved;
  }
  EXPECT_TRUE(engine::Prefs::HasKey("AdmobDisabled"));  // nothing written while the types are None
}

TEST(AdsInteropTest, VisibilityFiresOnEveryWriteMuteOnlyOnChange) {
  TestEngine te;
  int visible = 0, mute = 0;
  AdsInterop::OnFullscreenAdVisibilityChanged() +=
      engine::Delegate<void(bool)>(&visible, [&visible](bool) { ++visible; });
  AdsInterop::OnMuteSoundsChanged() += engine::Delegate<void(bool)>(&mute, [&mute](bool) { ++mute; });
  AdsInterop::set_isFullscreenAdVisible(false);
  AdsInterop::set_isFullscreenAdVisible(false);
  EXPECT_EQ(visible, 2);
  // False is already the starting value, so of these three writes only the change to true fires.
  AdsInterop::set_muteSounds(false);
  AdsInterop::set_muteSounds(true);
  AdsInterop::set_muteSounds(true);
  EXPECT_EQ(mute, 1);
}

#include "services/ads/rewarded_show_controller.h"

TEST(RewardedShowControllerTest, OneInstanceAndNotReadyWithoutAVideo) {
  TestEngine te;
  auto* o = engine::SceneObject::Create("Rewarded");
  auto* first = o->AddComponent<RewardedShowController>();
  auto* second = engine::SceneObject::Create("Other")->AddComponent<RewardedShowController>();
  EXPECT_EQ(RewardedShowController::Instance(), first);
  EXPECT_TRUE(second->is_destroying());
  int not_ready = 0, success = 0;
  RewardedShowController::rewardedNotRady() += engine::Delegate<void()>(&not_ready, [&not_ready] { ++not_ready; });
  RewardedShowController::rewardedSuccess() += engine::Delegate<void()>(&success, [&success] { ++success; });
  // The answer arrives inside the call: no frame is stepped before the counters are read.
  first->Show("Clock");
  EXPECT_EQ(not_ready, 1);
  EXPECT_EQ(success, 0);
}
