/*
 * Converts between numbers and text with std::from_chars and std::to_chars, which ignore the
 * locale, so the decimal separator is a point everywhere. The parsers share one template and
 * return nullopt for text they can't read.
 */
#include "engine/core/number_format.h"

#include <charconv>
#include <cmath>

namespace engine {
namespace {
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
    s.remove_suffix(1);
  // from_chars accepts a minus sign but no plus.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  return s;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  T v{};
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  // The whole text must be used up, so "12px" fails, as does a number too large for T.
  if (ec != std::errc() || p != text.data() + text.size()) return std::nullopt;
  return v;
}
}  // namespace

std::optional<double> ParseDouble(std::string_view t) { return Parse<double>(t); }
std::optional<float> ParseFloat(std::string_view t) { return Parse<float>(t); }
std::optional<float> ParseFiniteFloat(std::string_view t) {
  auto f = Parse<float>(t);
  // from_chars also reads "inf" and "nan", which are refused here.
  if (!f || !std::isfinite(*f)) return std::nullopt;
  return f;
}
std::optional<int64_t> ParseInt64(std::string_view t) { return Parse<int64_t>(t); }
std::optional<int> ParseInt(std::string_view t) { return Parse<int>(t); }

// Gives the shortest text that reads back as the same double.
std::string FormatNumber(double value) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, value);
  return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

std::string FormatFixed(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  double scale = std::pow(10.0, decimals);
  // Rounding first matters for ties: 0.125 with two decimals becomes 0.13, where to_chars alone
  // would give 0.12.
  double rounded = std::round(value * scale) / scale;  // half away from zero
  if (rounded == 0) rounded = 0;                       // no "-0.00"
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, rounded, std::chars_format::fixed, decimals);
  return ec == std::errc() ? std::string(buf, p) : std::string("0");
}

// Only the number of characters after the first point counts: "0.00" gives 4 - 1 - 1 = 2 decimals.
std::string FormatPattern(double value, std::string_view pattern) {
  auto dot = pattern.find('.');
  int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
  return FormatFixed(value, decimals);
}

}  // namespace engine
