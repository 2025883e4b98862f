#include "services/ads/revenue_level_analytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/remote_config.h"
#include "engine/prefs/prefs.h"
#include "framework/scene_management/remote_config.h"
#include "services/analytics/analytics_manager.h"
#include "tests/services/ads/ads_fixture.h"
#include "tests/support/test_engine.h"

using Vexo::AnalyticsFields;
using Vexo::AnalyticsManager;
using Vexo::ADS::RevenueLevelAnalytics;

namespace {

// Frames until the remote values are applied, each after the worker threads
// started so far have finished, however slow the machine.
void StepUntilUpdated(engine::testing::TestEngine& te) {
  te.StepUntil(
      [] {
        engine::RemoteConfig::DefaultInstance().WaitIdle();
        return Vexo::Services::RemoteConfig::IsUpdated();
      },
      600);
}

// Levels from the remote values, applied; the events sent are recorded.
struct LevelsFixture {
  engine::testing::TestEngine& te;
  std::vector<std::string> sent;
  explicit LevelsFixture(engine::testing::TestEngine& engine, const std::string& levels,
                         const std::string& key = "VexoAdsDepthLevel")
      : te(engine) {
    std::ofstream(te.data_dir() + "/remote_config.json") << "{\"" << key << "\": " << levels << "}";
    AnalyticsManager::OnLogEvent() += engine::Delegate<void(const std::string&, const AnalyticsFields&)>(
        &sent, [this](auto& name, auto&) { sent.push_back(name); });
    RevenueLevelAnalytics::Init();
    StepUntilUpdated(te);
    te.Step(2);
  }
  void Impression(int depth, double revenue = -1) {
    engine::AdImpression imp;
    imp.type = engine::AdType::Interstitial;
    imp.depth = depth;
    imp.lifetime_revenue = revenue < 0 ? depth * 0.01 : revenue;
    RevenueLevelAnalytics::Collect(imp);
  }
};

}  // namespace

TEST(RevenueLevelAnalyticsTest, EachLevelOnceAtTheImpressionThatReachesIt) {
  engine::testing::TestEngine te(ads_test::Android());
  LevelsFixture f(te, R"({"d5": 5, "d10": 10, "d20": 20, "quoted": "5"})");
  EXPECT_EQ(RevenueLevelAnalytics::RemoteKey(), "VexoAdsDepthLevel");
  ASSERT_EQ(RevenueLevelAnalytics::config().size(), 3u) << "a number in quotes is no level";
  std::vector<std::pair<int, std::string>> at;
  for (int depth = 1; depth <= 25; ++depth) {
    size_t before = f.sent.size();
    f.Impression(depth);
    if (f.sent.size() > before) at.emplace_back(depth, f.sent.back());
  }
  EXPECT_EQ(at, (std::vector<std::pair<int, std::string>>{{5, "d5"}, {10, "d10"}, {20, "d20"}}));
  EXPECT_TRUE(RevenueLevelAnalytics::config().empty());
}

// The highest level reached goes first, the lower one at the next impression; none again
// after a restart, since the flags are saved at once.
TEST(RevenueLevelAnalyticsTest, HighestFirstAndNeverAgainAfterARestart) {
  std::string dir;
  {
    engine::testing::TestEngine te(ads_test::Android());
    LevelsFixture f(te, R"({"d5": 5, "d10": 10, "d20": 20})");
    f.Impression(12);
    f.Impression(13);
    EXPECT_EQ(f.sent, (std::vector<std::string>{"d10", "d5"}));
    dir = te.data_dir();
    // Kept for the second run: a data folder of our own.
    std::filesystem::copy(dir, dir + "-kept", std::filesystem::copy_options::recursive);
    dir += "-kept";
  }
  {
    engine::testing::TestEngine te(ads_test::Android(dir));
    LevelsFixture f(te, R"({"d5": 5, "d10": 10, "d20": 20})");
    f.Impression(14);
    f.Impression(21);
    EXPECT_EQ(f.sent, (std::vector<std::string>{"d20"}));
  }
  std::filesystem::remove_all(dir);
}

// A name the analytics hub refuses is not marked as sent.
TEST(RevenueLevelAnalyticsTest, RefusedNameStaysUnmarked) {
  engine::testing::TestEngine te(ads_test::Android());
  const std::string long_name(41, 'L');
  LevelsFixture f(te, "{\"" + long_name + "\": 1}");
  f.Impression(1);
  EXPECT_TRUE(f.sent.empty());
  EXPECT_TRUE(te.HasLogContaining("Invalid parameter name: Param names can be 1..40 characters long!"));
  EXPECT_EQ(engine::Prefs::GetInt("vexoAdsAnalytic" + long_name, 0), 0);
}

TEST(RevenueLevelAnalyticsTest, NoRemoteKeyNoLevels) {
  engine::testing::TestEngine te(ads_test::Android());
  RevenueLevelAnalytics::Init();
  StepUntilUpdated(te);
  te.Step(2);
  EXPECT_TRUE(RevenueLevelAnalytics::config().empty());
}

// On the iPhone the levels are lifetime revenues, real numbers: each is sent
// at the impression whose revenue reaches it.
TEST(RevenueLevelAnalyticsTest, RealValuedRevenueLevelsOnTheIPhone) {
  auto o = ads_test::Android();
  o.platform = "ios";
  engine::testing::TestEngine te(o);
  LevelsFixture f(te, R"({"r_low": 0.015, "r_mid": 0.1, "r_one": 1})", "VexoAdsRevenueLevel");
  EXPECT_EQ(RevenueLevelAnalytics::RemoteKey(), "VexoAdsRevenueLevel");
  ASSERT_EQ(RevenueLevelAnalytics::config().size(), 3u);
  std::vector<std::string> at;
  for (double revenue : {0.01, 0.0149, 0.0151, 0.09, 0.1, 0.99, 1.2}) {
    size_t before = f.sent.size();
    f.Impression(1, revenue);
    at.push_back(f.sent.size() > before ? f.sent.back() : "-");
  }
  EXPECT_EQ(at, (std::vector<std::string>{"-", "-", "r_low", "-", "r_mid", "-", "r_one"}));
}
