/*
 * Taps the rewarded-ad controller in four situations and counts the success, fail and not-ready
 * events it raises. Each case builds a fresh Android engine and manager, subscribes the counters,
 * prepares the ads and then calls Show. The counts are checked twice, straight after the call and
 * again after sixty steps, because some outcomes arrive only while the engine runs.
 */
#include "services/ads/rewarded_show_controller.h"

#include <gtest/gtest.h>

#include "engine/platform/ads_sdk.h"
#include "services/ads/ads_manager.h"
#include "tests/services/ads/ads_fixture.h"
#include "tests/support/test_engine.h"

using namespace Vexo::ADS;
using engine::AdShowScript;
using engine::AdsSdk;

// What the clock hub hears for each outcome: right after the tap, and once it is all over.
TEST(RewardedShowControllerTest, OutcomesAsTheHubHearsThem) {
  enum class Setup { NotReady, BehindInterstitial, Watched, ClosedEarly };
  struct Case {
    Setup setup;
    int not_ready_now, success, fail, not_ready;
  } cases[] = {
      {Setup::NotReady, 1, 0, 0, 1},
      {Setup::BehindInterstitial, 1, 0, 1, 1},
      {Setup::Watched, 0, 1, 0, 0},
      {Setup::ClosedEarly, 0, 0, 1, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.setup));
    engine::testing::TestEngineOptions o;
    o.platform = "android";
    engine::testing::TestEngine te(o);
    // With automatic loading off, an ad is ready only where the case says so, which the NotReady
    // case depends on.
    AdsSdk::SetAutoLoad(false);
    AdsManager::CreateManager();
    auto* controller = engine::SceneObject::Create("Rewarded")->AddComponent<RewardedShowController>();
    int success = 0, fail = 0, not_ready = 0;
    RewardedShowController::rewardedSuccess() += engine::Delegate<void()>(&success, [&success] { ++success; });
    RewardedShowController::rewardedFail() += engine::Delegate<void()>(&fail, [&fail] { ++fail; });
    RewardedShowController::rewardedNotRady() += engine::Delegate<void()>(&not_ready, [&not_ready] { ++not_ready; });
    if (c.setup != Setup::NotReady) AdsSdk::SetReady(engine::AdType::Rewarded, true);
    // The interstitial must already be showing when the tap comes. Although the video is ready,
    // the tap then counts as not ready at once, and one fail follows during the steps.
    if (c.setup == Setup::BehindInterstitial) {
      AdsSdk::SetReady(engine::AdType::Interstitial, true);
      AdsSdk::Script(engine::AdType::Interstitial, ads_test::Scripted(AdShowScript::Outcome::Complete, 30));
      ASSERT_TRUE(AdsManager::ShowInterstitial(false));
    }
    AdsSdk::Script(
        engine::AdType::Rewarded,
        ads_test::Scripted(
            c.setup == Setup::Watched ? AdShowScript::Outcome::Complete : AdShowScript::Outcome::CloseEarly, 10));
    controller->Show("Clock");
    EXPECT_EQ(not_ready, c.not_ready_now);
    // No case reports a failure inside Show itself.
    EXPECT_EQ(fail, 0);
    te.Step(60);
    EXPECT_EQ(success, c.success);
    EXPECT_EQ(fail, c.fail);
    EXPECT_EQ(not_ready, c.not_ready);
  }
}
