/*
 * Supplies the current time from a replaceable source and converts it to and from calendar fields.
 * AddDays and Parse fill in local fields and return through FromLocal, so mktime settles overflow
 * and clock changes in one place. Calendar conversions work in whole seconds, so AddDays drops any
 * fraction.
 */
#include "engine/core/wall_clock.h"

#include <cstdio>

namespace engine {
namespace {
std::function<WallClock::TimePoint()> g_source;
}

WallClock::TimePoint WallClock::Now() { return g_source ? g_source() : std::chrono::system_clock::now(); }
void WallClock::SetSource(std::function<TimePoint()> source) { g_source = std::move(source); }

std::tm WallClock::ToLocal(TimePoint t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm out{};
  localtime_r(&tt, &out);
  return out;
}

std::tm WallClock::ToUtc(TimePoint t) {
  std::time_t tt = std::chrono::system_clock::to_time_t(t);
  std::tm out{};
  gmtime_r(&tt, &out);
  return out;
}

WallClock::TimePoint WallClock::FromLocal(std::tm local) {
  // Minus one lets mktime decide whether daylight saving applies on that date.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

WallClock::TimePoint WallClock::AddDays(TimePoint t, int days) {
  std::tm l = ToLocal(t);
  // The day may leave the month: January 31 plus 1 becomes January 32, which mktime turns into
  // February 1.
  l.tm_mday += days;
  return FromLocal(l);
}

std::string WallClock::Format(TimePoint t) {
  std::tm l = ToLocal(t);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", l.tm_year + 1900, l.tm_mon + 1, l.tm_mday, l.tm_hour,
                l.tm_min, l.tm_sec);
  return buf;
}

bool WallClock::Parse(const std::string& text, TimePoint& out) {
  std::tm l{};
  if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d", &l.tm_year, &l.tm_mon, &l.tm_mday, &l.tm_hour, &l.tm_min,
                  &l.tm_sec) != 6)
    return false;
  // Checked before the fields are rebased, because mktime would fold month 13 into the next year.
  if (l.tm_mon < 1 || l.tm_mon > 12 || l.tm_mday < 1 || l.tm_mday > 31) return false;
  l.tm_year -= 1900;
  l.tm_mon -= 1;
  out = FromLocal(l);
  return true;
}

}  // namespace engine
