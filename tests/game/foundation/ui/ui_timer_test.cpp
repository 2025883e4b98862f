/*
 * Drives the start date and the named timers with a clock the test moves by hand. Both are kept as
 * text in the prefs, so they outlive an engine restart and can be overwritten here with unreadable
 * text.
 */
#include "game/foundation/ui/ui_timer.h"

#include <gtest/gtest.h>

#include "engine/core/wall_clock.h"
#include "engine/prefs/prefs.h"
#include "tests/support/test_engine.h"

namespace {

using namespace std::chrono_literals;
using engine::WallClock;

// Declared before the engine in each test, so it is destroyed after it.
struct Clock {
  WallClock::TimePoint now = WallClock::TimePoint(std::chrono::seconds(1798000000));
  Clock() { Install(); }
  // The engine puts the system clock back when it shuts down.
  void Install() {
    // Captures this, so a change to now is seen at once without installing again.
    WallClock::SetSource([this] { return now; });
  }
  // The source points into this object and must not outlive it.
  ~Clock() { WallClock::Reset(); }
};

TEST(UITimer, StartDateIsWrittenOnceAndDaysCountWithTheirFraction) {
  Clock clock;
  engine::testing::TestEngine te;
  UITimer::SetStartDate();
  std::string first = engine::Prefs::GetString("DateInitialized");
  EXPECT_EQ(first, "2026-12-23T04:26:40Z");
  clock.now += 36h;
  // 36 h / 24 = 1.5 days.
  EXPECT_DOUBLE_EQ(UITimer::GetDaysPassed(), 1.5);
  engine::Prefs::Save();

  te.Restart();
  clock.Install();
  // A readable date is already stored, so this call keeps it; a rewrite would bring the days back
  // to 0.
  UITimer::SetStartDate();
  EXPECT_EQ(engine::Prefs::GetString("DateInitialized"), first);
  EXPECT_DOUBLE_EQ(UITimer::GetDaysPassed(), 1.5);
}

TEST(UITimer, TimersCountDownAndUnreadableTextsCountAsMissing) {
  Clock clock;
  engine::testing::TestEngine te;
  UITimer::AddTimerFromNow("gift", 60);
  EXPECT_TRUE(UITimer::IsTimerCreated("gift"));
  EXPECT_NEAR(UITimer::TimeRemains("gift").count(), 60, 1e-6);
  clock.now += 121s;
  // 60 - 121 = -61: an expired timer goes on below zero rather than stopping there.
  EXPECT_NEAR(UITimer::TimeRemains("gift").count(), -61, 1e-6);
  // A missing timer also reads 0, so IsTimerCreated is what tells it from one that has just run
  // out.
  EXPECT_NEAR(UITimer::TimeRemains("never").count(), 0, 1e-6);
  UITimer::RemoveTimer("gift");
  EXPECT_FALSE(UITimer::IsTimerCreated("gift"));

  // A date written in a culture's own form (or anything else) does not parse.
  for (const char* bad : {"12/23/2026 9:46:40 AM", "23.12.2026 09:46:40", "2026-13-01T00:00:00Z", ""}) {
    engine::Prefs::SetString("Timer_old", bad);
    EXPECT_NEAR(UITimer::TimeRemains("old").count(), 0, 1e-6) << bad;
  }
  engine::Prefs::SetString("DateInitialized", "12/23/2026 9:46:40 AM");
  // Unreadable text does not count as a start date, so the current time replaces it and the days
  // begin again at 0.
  UITimer::SetStartDate();
  EXPECT_EQ(engine::Prefs::GetString("DateInitialized"), UITimer::FormatDate(clock.now));
  EXPECT_DOUBLE_EQ(UITimer::GetDaysPassed(), 0);
}

}  // namespace
