/*
 * Checks the analytics hub from the logging call to the recorded event: name limits, the compact
 * text form, delivery to the SDK and engine sinks, and screen views on scene changes. Each test
 * starts its own engine first, since the platform chosen there decides whether events go out.
 * Tests that read the shared record clear it before the step they check, so earlier entries do not
 * count.
 */
#include "engine/platform/analytics.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/platform/remote_settings.h"
#include "framework/core/exceptions.h"
#include "services/analytics/analytics_manager.h"
#include "tests/support/test_engine.h"

using namespace Vexo;
using engine::testing::TestEngine;

namespace {
// Copies each event it receives, so a test can inspect them after the logging call has returned.
struct Sink {
  std::vector<std::pair<std::string, AnalyticsFields>> events;
  void Log(const std::string& n, const AnalyticsFields& f) { events.emplace_back(n, f); }
};
engine::testing::TestEngineOptions Android() {
  engine::testing::TestEngineOptions o;
  o.platform = "android";
  return o;
}
}  // namespace

// The 40-character name passes the length check, so its silence comes from the platform alone. The
// 41-character and empty names are both refused with a logged error even on desktop, which makes
// two lines; a third would mean that 40 was refused as well.
TEST(AnalyticsHub, NameLimitsAndDesktopSendsNothing) {
  TestEngine te;
  Sink sink;
  AnalyticsManager::OnLogEvent().Add(AnalyticsManager::LogHandler::Bind<&Sink::Log>(&sink));
  AnalyticsManager::Log(std::string(40, 'a'), "x");
  EXPECT_TRUE(sink.events.empty());  // the Linux player is not a mobile platform
  AnalyticsManager::Log(std::string(41, 'a'), "x");
  AnalyticsManager::Log("", "x");
  EXPECT_EQ(te.CountLog("Vexo Analytics \u25BA Invalid parameter name: Param names can be 1..40 characters long!"), 2);
}

// Pieces are split at semicolons and typed by their value: "3" becomes an int, "2.5" a double, and
// anything else trimmed text. A piece without a colon is stored under the key "message".
TEST(AnalyticsHub, CompactTextFormIsTypedInOrder) {
  TestEngine te;
  auto f = AnalyticsManager::ConvertStringToFieldss("level:3;time:2.5;note: ok ;done");
  ASSERT_EQ(f.size(), 4u);
  EXPECT_EQ(f[0].first, "level");
  EXPECT_EQ(std::get<int>(f[0].second), 3);
  EXPECT_DOUBLE_EQ(std::get<double>(f[1].second), 2.5);
  EXPECT_EQ(std::get<std::string>(f[2].second), "ok");
  EXPECT_EQ(f[3].first, "message");
  EXPECT_EQ(std::get<std::string>(f[3].second), "done");
  // These look numeric but stay text: a minus sign, two dots, a dot without digits, and a value
  // beyond the int range.
  for (const char* text : {"x:-1", "x:1.2.3", "x:.", "x:99999999999"})
    EXPECT_TRUE(std::holds_alternative<std::string>(AnalyticsManager::ConvertStringToFieldss(text)[0].second)) << text;
  // One piece without a key is accepted, but two of them throw.
  EXPECT_THROW(AnalyticsManager::ConvertStringToFieldss("a;b"), ArgumentException);
  // Going back to text is not an exact round trip: the spaces around "ok" are gone and "message"
  // is written out.
  EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(&f), "level:3;time:2.5;note:ok;message:done");
}

TEST(AnalyticsHub, SinksOnAMobilePlatform) {
  TestEngine te(Android());
  // Set before the scenes are loaded, as the checks further down expect screen views in the SDK's
  // record too.
  AnalyticsLog::AnalyticsSdkLog::collectScreenView = true;
  engine::AnalyticsLog::Clear();
  // A 64-bit value past the 32-bit range is an overflow for the SDK: its whole
  // event is dropped there (and logged); the engine's sink takes it as text.
  AnalyticsFields f{{"big", int64_t{5000000000}}, {"text", "  " + std::string(150, 'x') + "  "}, {"n", 3}};
  AnalyticsManager::Log("Custom", &f);
  EXPECT_TRUE(engine::AnalyticsLog::RecordsOf("sdk").empty());
  EXPECT_TRUE(te.HasLogContaining("too large or too small for an Int32"));
  auto eng = engine::AnalyticsLog::RecordsOf("engine");
  ASSERT_EQ(eng.size(), 1u);
  EXPECT_EQ(eng[0].params["big"].get<std::string>(), "5000000000");
  engine::AnalyticsLog::Clear();
  f[0].second = int64_t{-2147483648};  // the range's end still fits
  AnalyticsManager::Log("Custom", &f);
  auto sdk = engine::AnalyticsLog::RecordsOf("sdk");
  ASSERT_EQ(sdk.size(), 1u);
  EXPECT_EQ(sdk[0].params["big"].get<int64_t>(), -2147483648);
  // Text is trimmed before it is cut to 100 characters. Cutting first would count the two leading
  // spaces and leave only 98 x's.
  EXPECT_EQ(sdk[0].params["text"].get<std::string>(), std::string(100, 'x'));
  EXPECT_EQ(sdk[0].params["n"].get<int64_t>(), 3);

  // Screen views follow the active scene; "None" sends nothing.
  engine::AnalyticsLog::Clear();
  te.LoadSceneJson(R"({"objects": []})", "MainMenu");
  te.LoadSceneJson(R"({"objects": []})", "None");
  // A mode set between two loads affects only the later view: "MainMenu" went out plain, while
  // "Shop" gets the suffix "_2".
  AnalyticsManager::game_mode = 2;
  te.LoadSceneJson(R"({"objects": []})", "Shop");
  eng = engine::AnalyticsLog::RecordsOf("engine");
  ASSERT_EQ(eng.size(), 2u);
  EXPECT_EQ(eng[0].name, "LogScreen");
  EXPECT_EQ(eng[0].params["screen"].get<std::string>(), "MainMenu");
  EXPECT_EQ(eng[1].params["screen"].get<std::string>(), "Shop_2");
  sdk = engine::AnalyticsLog::RecordsOf("sdk");
  ASSERT_EQ(sdk.size(), 2u);
  EXPECT_EQ(sdk[0].name, engine::AnalyticsSdk::kEventScreenView);
  EXPECT_EQ(sdk[0].params[engine::AnalyticsSdk::kParameterScreenClass].get<std::string>(), "game.scene");
  EXPECT_EQ(sdk[0].params[engine::AnalyticsSdk::kParameterScreenName].get<std::string>(), "MainMenu");
  // A handler may blank the name and so suppress the view.
  engine::AnalyticsLog::Clear();
  int key = 0;
  // The handler receives the name by reference, so clearing it changes what the hub goes on to
  // send. The address of key only identifies the subscription.
  AnalyticsManager::OnScreenViewLog().Add(
      AnalyticsManager::ScreenViewHandler(&key, [](std::string& n, engine::Scene*) { n.clear(); }));
  te.LoadSceneJson(R"({"objects": []})", "Quiet");
  EXPECT_TRUE(engine::AnalyticsLog::Records().empty());
}

TEST(AnalyticsHub, ThrowingSinkIsLoggedAndLaterSinksMissThatEvent) {
  TestEngine te(Android());
  engine::AnalyticsLog::Clear();
  int key = 0;
  AnalyticsManager::OnLogEvent().Add(AnalyticsManager::LogHandler(
      &key, [](const std::string&, const AnalyticsFields&) { throw std::runtime_error("sink down"); }));
  AnalyticsManager::Log("FirstStartApplication", "");
  // The exception does not leave the logging call; it ends up in the log with its type and
  // message.
  EXPECT_TRUE(te.HasLog("CatchedException: Vexo Analytics \u25BA Log Event runtime_error - sink down"));
  // The two start-up sinks came first and got the event without fields.
  auto eng = engine::AnalyticsLog::RecordsOf("engine");
  ASSERT_EQ(eng.size(), 1u);
  EXPECT_EQ(eng[0].name, "FirstStartApplication");
}
