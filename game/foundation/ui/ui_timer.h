#pragma once
// Named deadline timers and the first-launch date, kept in the preference
// store ("Timer_" + name, "DateInitialized") as ISO 8601 UTC text
// ("2026-12-26T15:04:05Z"), so they read back whatever the device's region.
// A text that does not parse counts as missing.
#include <chrono>
#include <optional>
#include <string>

#include "engine/core/wall_clock.h"

class UITimer {
 public:
  using TimePoint = engine::WallClock::TimePoint;
  using Seconds = std::chrono::duration<double>;

  static void AddTimerFromNow(const std::string& timer_name, double sec);
  static void RemoveTimer(const std::string& timer_name);
  static bool IsTimerCreated(const std::string& timer_name);
  // Negative once the deadline has passed; about zero for a missing timer.
  static Seconds TimeRemains(const std::string& timer_name);
  // The first call ever records now; later calls (and later runs) read it back.
  static void SetStartDate();
  // Days since the start date, with the fraction.
  static double GetDaysPassed();

  static std::optional<TimePoint> startDate;
  static std::optional<TimePoint> today;

  static std::string FormatDate(TimePoint t);
  static std::optional<TimePoint> ParseDate(const std::string& text);
  static void Reset();
};
