/*
 * Stores moments as text in the preferences and measures them against the wall clock. FormatDate
 * writes what ParseDate reads, so a change to one format needs the same change in the other.
 * Timers are read from the store on each query, whereas the start date is cached in a static until
 * Reset runs at shutdown.
 */
#include "game/foundation/ui/ui_timer.h"

#include <cstdio>
#include <ctime>

#include "engine/core/log.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/startup.h"

std::optional<UITimer::TimePoint> UITimer::startDate;
std::optional<UITimer::TimePoint> UITimer::today;

namespace {

constexpr const char* kDateKey = "DateInitialized";
std::string TimerKey(const std::string& name) { return "Timer_" + name; }

// A missing or unreadable timer is read as a deadline of this very moment, so TimeRemains needs no
// special case. IsTimerCreated looks only for the key, not at its text.
UITimer::TimePoint ReadTimer(const std::string& name) {
  std::string key = TimerKey(name);
  if (!engine::Prefs::HasKey(key)) return engine::WallClock::Now();
  if (auto t = UITimer::ParseDate(engine::Prefs::GetString(key))) return *t;
  engine::Log::Warning("UITimer: unreadable date under " + key + "; the timer counts as missing");
  return engine::WallClock::Now();
}

}  // namespace

std::string UITimer::FormatDate(TimePoint t) {
  std::tm utc = engine::WallClock::ToUtc(t);
  // Six ints of at most 11 characters, six separators and the terminator need 73 bytes.
  char text[80];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::optional<UITimer::TimePoint> UITimer::ParseDate(const std::string& text) {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, used = 0;
  // The %n count is stored only once the final Z has matched and is not among the six results.
  // Comparing it with the length therefore rejects both a missing Z and trailing text.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ%n", &y, &mo, &d, &h, &mi, &s, &used) != 6 ||
      used != static_cast<int>(text.size()))
    return std::nullopt;
  // Second 60 is let through for leap seconds; timegm carries it into the next minute.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || s > 60) return std::nullopt;
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  std::time_t seconds = ::timegm(&tm);
  // -1 is timegm's error value, so the one real moment it also stands for, 1969-12-31T23:59:59Z,
  // counts as unreadable.
  if (seconds == static_cast<std::time_t>(-1)) return std::nullopt;
  return std::chrono::time_point_cast<TimePoint::duration>(std::chrono::system_clock::from_time_t(seconds));
}

void UITimer::AddTimerFromNow(const std::string& timer_name, double sec) {
  // The text holds whole seconds, so the fraction of the deadline is lost. An existing timer of
  // the same name is replaced.
  auto deadline = engine::WallClock::Now() + std::chrono::duration_cast<TimePoint::duration>(Seconds(sec));
  engine::Prefs::SetString(TimerKey(timer_name), FormatDate(deadline));
}

void UITimer::RemoveTimer(const std::string& timer_name) { engine::Prefs::DeleteKey(TimerKey(timer_name)); }

bool UITimer::IsTimerCreated(const std::string& timer_name) { return engine::Prefs::HasKey(TimerKey(timer_name)); }

UITimer::Seconds UITimer::TimeRemains(const std::string& timer_name) {
  return std::chrono::duration_cast<Seconds>(ReadTimer(timer_name) - engine::WallClock::Now());
}

void UITimer::SetStartDate() {
  if (engine::Prefs::HasKey(kDateKey)) {
    if (auto t = ParseDate(engine::Prefs::GetString(kDateKey))) {
      startDate = *t;
      return;
    }
    // Control falls through to the code below, which overwrites the bad text, so the warning does
    // not return on the next run.
    engine::Log::Warning(std::string("UITimer: unreadable ") + kDateKey + "; counting days from now");
  }
  startDate = engine::WallClock::Now();
  engine::Prefs::SetString(kDateKey, FormatDate(*startDate));
}

double UITimer::GetDaysPassed() {
  if (!startDate) SetStartDate();
  today = engine::WallClock::Now();
  // 86400 seconds make a day: 36 hours are 129600 seconds and give 1.5. The result is negative if
  // the device clock is set back before the start date.
  return std::chrono::duration_cast<Seconds>(*today - *startDate).count() / 86400.0;
}

void UITimer::Reset() {
  startDate.reset();
  today.reset();
}

VEXO_ON_SHUTDOWN(UITimer::Reset);
