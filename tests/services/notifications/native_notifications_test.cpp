#include "services/notifications/native_notifications.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/application.h"
#include "engine/core/scene_object.h"
#include "engine/core/wall_clock.h"
#include "engine/platform/plugin_doubles.h"
#include "engine/prefs/prefs.h"
#include "services/notifications/notification_builder.h"
#include "tests/support/test_engine.h"

using engine::WallClock;
using engine::testing::TestEngine;
using Vexo::NativeNotifications;
using Vexo::NotificationBuilder;
using Builder = NativeNotifications::Builder;

namespace {

engine::testing::TestEngineOptions Android(const std::string& data_dir = {}, const std::string& lang = {}) {
  engine::testing::TestEngineOptions o;
  o.platform = "android";
  o.data_dir = data_dir;
  o.language = lang;
  return o;
}

// Wednesday 23 December 2026, 10:00 local time.
WallClock::TimePoint Local(int mday, int hour, int min) {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = mday;
  t.tm_hour = hour;
  t.tm_min = min;
  return WallClock::FromLocal(t);
}
int64_t Ms(WallClock::TimePoint t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

struct FixedClock {
  explicit FixedClock(WallClock::TimePoint t) {
    WallClock::SetSource([t] { return t; });
  }
  ~FixedClock() { WallClock::Reset(); }
};

}  // namespace

// The plug-in gets the builder's record as JSON, its fields in their order.
TEST(NativeNotificationsTest, ThePluginGetsTheRecordAsJson) {
  TestEngine te(Android());
  engine::AndroidPluginDoubles android;
  FixedClock clock(Local(23, 10, 0));
  Builder b(42, "Shop \"Sun\"", "Line one\nline two", true);
  b.DelaySeconds(60).RepeatDays(1).OpenIntent("open:shop").Sound(false).OpenUrl("https://example.org/a?b=1");
  ASSERT_TRUE(b.Build());
  auto scheduled = android.notification.scheduled();
  ASSERT_EQ(scheduled.count(42), 1u);
  auto j = nlohmann::ordered_json::parse(scheduled[42]);
  std::vector<std::string> keys;
  for (auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"id", "title", "message", "targetTime", "repeatRate", "intentInfo", "sound",
                                            "visibleIcon", "url", "backgroundName", "smallIconName", "styleName",
                                            "isCustomNotification"}));
  EXPECT_EQ(j["title"], "Shop \"Sun\"");
  EXPECT_EQ(j["message"], "Line one\nline two");
  EXPECT_EQ(j["targetTime"], Ms(Local(23, 10, 1)));
  EXPECT_EQ(j["repeatRate"], int64_t{86400000});
  EXPECT_EQ(j["sound"], 0);
  EXPECT_EQ(j["visibleIcon"], 1);
  EXPECT_EQ(j["backgroundName"], "vexo_style_1");
  EXPECT_EQ(j["smallIconName"], "ic_notify_small_gamepad");
  EXPECT_EQ(j["styleName"], "vexo_notification_default");
  EXPECT_EQ(j["isCustomNotification"], true);
  EXPECT_EQ(Builder().RepeatDays(1).repeatRate, Builder().RepeatSeconds(24 * 60 * 60).repeatRate);

  // No time: refused. A one-shot without an id gets a random one in 50 ... 1499.
  EXPECT_FALSE(Builder().Build());
  EXPECT_TRUE(te.HasLog("NativeNotifications: Unable to build a notification without target time."));
  Builder once("Hi", "there");
  EXPECT_GE(once.id, 50);
  EXPECT_LE(once.id, 1499);
}

// What reaches the plug-in is bounded and checked as the store's links are:
// each hostile field is refused with a line naming it, and nothing is scheduled.
TEST(NativeNotificationsTest, HostileFieldsAreRefused) {
  TestEngine te(Android());
  engine::AndroidPluginDoubles android;
  FixedClock clock(Local(23, 10, 0));
  struct Row {
    const char* name;
    std::function<void(Builder&)> change;
    const char* line;  // null: scheduled
  } rows[] = {
      {"a good one", [](Builder& b) { b.OpenUrl("https://example.org/a?b=1").RepeatDays(1); }, nullptr},
      {"javascript link", [](Builder& b) { b.OpenUrl("javascript:alert(1)"); },
       R"("url" is not an https address: javascript:alert(1))"},
      {"plain http off loopback", [](Builder& b) { b.OpenUrl("http://example.org/"); },
       R"("url" is not an https address)"},
      {"quote in the link", [](Builder& b) { b.OpenUrl("https://example.org/\"x"); },
       R"("url" is not an https address)"},
      {"name with a path", [](Builder& b) { b.Background("../../etc/x"); },
       R"("backgroundName" is not a resource name)"},
      {"empty icon name", [](Builder& b) { b.SmallIcon(""); }, R"("smallIconName" is not a resource name)"},
      {"2 MB message", [](Builder& b) { b.message.assign(2 << 20, 'm'); },
       R"("message" has 2097152 bytes, more than 4096)"},
      {"long title", [](Builder& b) { b.title.assign(300, 't'); }, R"("title" has 300 bytes, more than 256)"},
      {"repeat of INT64_MAX", [](Builder& b) { b.RepeatMillis(INT64_MAX); },
       R"("repeatRate" 9223372036854775807 ms is not 0 or from 60000)"},
      {"negative repeat", [](Builder& b) { b.RepeatMillis(-5); }, R"("repeatRate" -5 ms)"},
      {"repeat in seconds past the range", [](Builder& b) { b.RepeatSeconds(INT64_MAX / 10); }, R"("repeatRate")"},
      {"delay past the range", [](Builder& b) { b.DelaySeconds(INT64_MAX); }, R"("targetTime")"},
      {"two years ahead", [](Builder& b) { b.DelaySeconds(2LL * 366 * 24 * 3600); }, R"("targetTime")"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    te.ClearLog();
    NativeNotifications::CancelAllNotifications();
    Builder b(42, "Title", "Message", false);
    b.DelaySeconds(60);
    row.change(b);
    EXPECT_EQ(b.Build(), row.line == nullptr);
    EXPECT_EQ(android.notification.scheduled().size(), row.line ? 0u : 1u);
    if (row.line) {
      EXPECT_TRUE(te.HasLogContaining(std::string("NativeNotifications: notification 42 refused: ") + row.line));
    }
  }
  // A designer's minutes that no day holds are refused before any time is made of them.
  auto* o = engine::SceneObject::Create("Notification");
  auto* nb = o->AddComponent<NotificationBuilder>();
  nb->info.targetTime = INT64_MAX;
  nb->localizedText = {{static_cast<int>(engine::SystemLanguage::English), "Hi", "Play"}};
  EXPECT_FALSE(nb->Build());
  EXPECT_TRUE(te.HasLogContaining(R"(NotificationBuilder: "info.targetTime" 9223372036854775807 is not minutes)"));
}

// A reminder asked for again replaces itself instead of piling up; a one-shot is new each time.
TEST(NativeNotificationsTest, RepeatingRemindersKeepOneId) {
  TestEngine te(Android());
  engine::AndroidPluginDoubles android;
  for (int run = 0; run < 3; ++run) ASSERT_TRUE(NativeNotifications::Notify("Come back", "Play again", 1000, 86400000));
  EXPECT_EQ(android.notification.scheduled().size(), 1u);
  ASSERT_TRUE(NativeNotifications::Notify("Once", "Only", 1000));
  EXPECT_EQ(android.notification.scheduled().size(), 2u);
}

// "ObsoleteNotifications" is marked once the plug-in took the clearing call,
// never on a failed one; after a failed call the bridge stays silent.
TEST(NativeNotificationsTest, ObsoleteNotificationsMarkedOnlyAfterSuccess) {
  struct Case {
    const char* name;
    const char* failing;  // nullptr: none; "" every method
    bool plugin;
    bool built;
    int obsolete_mark;
  } cases[] = {
      {"plug-in answers", nullptr, true, true, 1},
      {"clearing fails", "cancelObsoleteNotifications", true, false, 0},
      {"scheduling fails", "initNotification", true, false, 1},
      {"no plug-in", nullptr, false, false, 0},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine te(Android());
    std::optional<engine::AndroidPluginDoubles> android;
    if (c.plugin) android.emplace();
    if (c.failing) android->notification.FailCalls(c.failing);
    EXPECT_EQ(Builder(7, "T", "M", false).DelaySeconds(5).Build(), c.built);
    EXPECT_EQ(engine::Prefs::GetInt("ObsoleteNotifications", 0), c.obsolete_mark);
    if (c.plugin) {
      EXPECT_LE(android->notification.CallsOf("cancelObsoleteNotifications").size(), 1u);
      Builder(8, "T", "M", false).DelaySeconds(5).Build();
      EXPECT_LE(android->notification.CallsOf("cancelObsoleteNotifications").size(), 1u) << "once per installation";
    }
    if (c.failing) {
      EXPECT_TRUE(te.HasLogContaining(std::string("NativeNotifications: Exeption in method ") + c.failing));
      EXPECT_FALSE(NativeNotifications::GetAllNotifications().has_value());
    }
  }
  TestEngine desktop;
  EXPECT_FALSE(NativeNotifications::Notify("T", "M", 1000));
  EXPECT_FALSE(NativeNotifications::GetLaunchIntent().has_value());
}

// The next such weekday at the time plus a minute; a moment already past moves on a week.
TEST(NativeNotificationsTest, WeekdayTimes) {
  TestEngine te(Android());
  FixedClock clock(Local(23, 10, 0));  // a Wednesday
  struct Case {
    int weekday, hours, minutes;
    WallClock::TimePoint expected;
  } cases[] = {
      {3, 11, 0, Local(23, 11, 1)},  // later today
      {3, 9, 0, Local(30, 9, 1)},    // today, but past
      {4, 9, 0, Local(24, 9, 1)},    // tomorrow
      {2, 20, 30, Local(29, 20, 31)}, {0, 0, 0, Local(27, 0, 1)},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.weekday) + " " + std::to_string(c.hours) + ":" + std::to_string(c.minutes));
    EXPECT_EQ(Builder().TargetTime(c.weekday, c.hours, c.minutes).targetTime, Ms(c.expected));
  }
}

namespace {
NotificationBuilder* MakeBuilder(int id, std::vector<NotificationBuilder::LocalizedNotify> texts) {
  auto* o = engine::SceneObject::Create("Notification");
  o->SetActive(false);
  auto* nb = o->AddComponent<NotificationBuilder>();
  nb->info.id = id;
  nb->info.targetTime = 600;  // 10:00
  nb->info.repeatRate = 86400000;
  nb->localizedText = std::move(texts);
  o->SetActive(true);
  return nb;
}
}  // namespace

// A designer's daily reminder is scheduled for 10:00 tomorrow in the device's
// language, a few seconds after its scene starts, and once per installation
// (also without an id); a failed call is tried again on the next run.
TEST(NotificationBuilderTest, DailyReminderForTomorrowOnce) {
  const std::vector<NotificationBuilder::LocalizedNotify> texts = {
      {static_cast<int>(engine::SystemLanguage::German), "Hallo", "Komm spielen"},
      {static_cast<int>(engine::SystemLanguage::English), "Hello", "Come and play"},
      {static_cast<int>(engine::SystemLanguage::Russian), "Привет", "Давай играть"}};
  struct Case {
    const char* lang;
    int id;
    std::vector<NotificationBuilder::LocalizedNotify> texts;
    const char* title;
  } cases[] = {
      {"Russian", 777, texts, "Привет"},
      {"French", 777, texts, "Hello"},
      {"French", -1, {texts[2], texts[0]}, "Привет"},
      // Two entries of one language: the first is taken.
      {"German", 777, {texts[1], texts[0], {texts[0].lang, "Zweiter", "Nein"}}, "Hallo"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(std::string(c.lang) + " " + std::to_string(c.id));
    FixedClock clock(Local(23, 18, 45));
    std::string dir;
    int id = 0;
    {
      TestEngine te(Android({}, c.lang));
      dir = te.data_dir();
      engine::AndroidPluginDoubles android;
      MakeBuilder(c.id, c.texts);
      te.StepSeconds(2.5f);
      EXPECT_TRUE(android.notification.scheduled().empty()) << "three seconds after the start";
      te.StepSeconds(1);
      auto scheduled = android.notification.scheduled();
      ASSERT_EQ(scheduled.size(), 1u);
      id = scheduled.begin()->first;
      // Without an id, the one fixed by its first text: the same on every run and device.
      EXPECT_EQ(id, c.id != -1 ? c.id
                               : NativeNotifications::Builder::FixedId(c.texts.front().title + "\n" +
                                                                       c.texts.front().message));
      auto j = nlohmann::json::parse(scheduled.begin()->second);
      EXPECT_EQ(j["title"], c.title);
      EXPECT_EQ(j["targetTime"], Ms(Local(24, 10, 0)));
      EXPECT_EQ(j["repeatRate"], int64_t{86400000});
      EXPECT_EQ(engine::Prefs::GetString("BuildNotify_" + std::to_string(id)), "1");

      te.Restart();
      engine::AndroidPluginDoubles again;
      MakeBuilder(c.id, c.texts);
      te.StepSeconds(4);
      EXPECT_TRUE(again.notification.scheduled().empty()) << "not scheduled again";
    }
  }

  // A failed call leaves no mark, so the next run schedules it.
  TestEngine te(Android());
  {
    engine::AndroidPluginDoubles android;
    android.notification.FailCalls("initNotification");
    EXPECT_FALSE(MakeBuilder(5, texts)->Build());
    EXPECT_FALSE(engine::Prefs::HasKey("BuildNotify_5"));
  }
  te.Restart();
  engine::AndroidPluginDoubles android;
  EXPECT_TRUE(MakeBuilder(5, texts)->Build());
  EXPECT_EQ(android.notification.scheduled().count(5), 1u);

  // Without texts nothing is built.
  EXPECT_FALSE(MakeBuilder(6, {})->Build());
  EXPECT_TRUE(te.HasLog("NotificationBuilder: localized text for not found."));
}
