#pragma once
// Wall-clock time, injectable in tests. Date arithmetic goes through the C
// library's local-time functions (days differ in length around clock changes).
#include <chrono>
#include <ctime>
#include <functional>
#include <string>

namespace engine {

class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint Now();
  static void SetSource(std::function<TimePoint()> source);  // null: the system clock
  static std::tm ToLocal(TimePoint t);
  static std::tm ToUtc(TimePoint t);
  static TimePoint FromLocal(std::tm local);
  static TimePoint AddDays(TimePoint t, int days);  // same local time of day
  // "yyyy-MM-dd HH:mm:ss" in local time, and back; false on bad text.
  static std::string Format(TimePoint t);
  static bool Parse(const std::string& text, TimePoint& out);
  static void Reset() { SetSource(nullptr); }
};

}  // namespace engine
