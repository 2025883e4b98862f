/*
 * Sends events through the engine's and the SDK's analytics calls and checks that both leave the
 * same data in three places: the log as text, the records in memory, and a file with one JSON
 * object per line. The calls may come from several threads at once, and a service that is switched
 * off leaves nothing in records or file.
 */
#include "engine/platform/analytics.h"

#include <fstream>
#include <thread>

#include "platform_fixture.h"

namespace engine::testing {
namespace {

class AnalyticsTest : public PlatformTest {};

TEST_F(AnalyticsTest, EveryEventIsLoggedRecordedAndAppendedAsAJsonLine) {
  EngineAnalytics::CustomEvent("LogScreen", {{"screen", std::string("MainMenu")}});
  EngineAnalytics::CustomEvent("StartApplication");
  // The keys are not in alphabetical order, so a writer that sorts them would put alpha first and
  // fail the text check below. 5000000000 does not fit into 32 bits, so a narrowed integer would
  // show too.
  EngineAnalytics::CustomEvent("LevelComplete",
                               {{"zeta", 1}, {"alpha", 2.5f}, {"big", int64_t{5000000000}}, {"ok", true}});
  AnalyticsSdk::LogEvent(AnalyticsSdk::kEventScreenView, {{AnalyticsSdk::kParameterScreenClass, "game.scene"},
                                                          {AnalyticsSdk::kParameterScreenName, "MainMenu"},
                                                          {"level", int64_t{3}},
                                                          {"time", 0.5}});
  AnalyticsSdk::SetUserProperty("lang", "English");

  EXPECT_TRUE(HasLog("Log: Analytics event LogScreen {\"screen\":\"MainMenu\"}"));
  EXPECT_TRUE(HasLog("Log: Analytics event StartApplication {}"));
  EXPECT_TRUE(HasLog("Log: Analytics event LevelComplete {\"zeta\":1,\"alpha\":2.5,\"big\":5000000000,\"ok\":true}"))
      << "fields in the order given";
  EXPECT_TRUE(
      HasLog("Log: Analytics SDK event screen_view "
             "{\"screen_class\":\"game.scene\",\"screen_name\":\"MainMenu\",\"level\":3,\"time\":0.5}"));
  EXPECT_TRUE(HasLog("Log: Analytics SDK user property lang {\"value\":\"English\"}"));

  auto file = AnalyticsLog::ReadFile();
  // Three engine events, one SDK event and one user property make five lines. The checks below
  // index into them, hence the ASSERT.
  ASSERT_EQ(file.size(), 5u);
  // Comparing parsed JSON ignores the order of keys; the order is checked by the log texts above
  // and by dump() below.
  EXPECT_EQ(file[0],
            nlohmann::json::parse(R"({"source":"engine","event":"LogScreen","params":{"screen":"MainMenu"}})"));
  EXPECT_EQ(file[3]["source"], "sdk");
  EXPECT_EQ(file[3]["params"]["level"], 3);
  EXPECT_EQ(AnalyticsLog::RecordsOf("engine").size(), 3u);
  EXPECT_EQ(AnalyticsLog::Records()[3].params.dump(),
            R"({"screen_class":"game.scene","screen_name":"MainMenu","level":3,"time":0.5})");
}

TEST_F(AnalyticsTest, BrokenTextAndManyThreadsLoseNoEvent) {
  // The byte \xff cannot occur in valid UTF-8, and a strict JSON writer refuses such text. The
  // event must still end up as a line that can be parsed.
  AnalyticsSdk::LogEvent("Promo", "message", std::string("bad \xff byte"));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([t] {
      for (int i = 0; i < 25; ++i) EngineAnalytics::CustomEvent("Custom", {{"thread", t}, {"i", i}});
    });
  for (auto& th : threads) th.join();
  auto file = AnalyticsLog::ReadFile();
  // One Promo event plus 4 threads with 25 events each makes 101. Promo was sent before the
  // threads started, so it is the first line.
  ASSERT_EQ(file.size(), 101u) << "whole lines only";
  EXPECT_EQ(file[0]["event"], "Promo");
}

TEST_F(AnalyticsTest, SwitchedOffServicesDropEvents) {
  AnalyticsSdk::SetAnalyticsCollectionEnabled(false);
  AnalyticsSdk::LogEvent("Promo");
  // Each service has its own switch, so both are turned off. The engine's call also reports the
  // drop in its return value.
  EngineAnalytics::set_enabled(false);
  EXPECT_EQ(EngineAnalytics::CustomEvent("Promo"), AnalyticsResult::AnalyticsDisabled);
  EXPECT_TRUE(AnalyticsLog::Records().empty());
  EXPECT_TRUE(AnalyticsLog::ReadFile().empty());
}

}  // namespace
}  // namespace engine::testing
