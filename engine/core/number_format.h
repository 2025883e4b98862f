#pragma once
// Culture-free number text: '.' is always the decimal point, whatever the
// process locale says.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole text must be a number (leading/trailing blanks allowed); nullopt otherwise.
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
// As ParseFloat, refusing nan and the infinities (values of options and scripts).
std::optional<float> ParseFiniteFloat(std::string_view text);
std::optional<int64_t> ParseInt64(std::string_view text);
std::optional<int> ParseInt(std::string_view text);

// Shortest text that reads back as the same value ("0.1", "3", "1e+30").
std::string FormatNumber(double value);
// Fixed decimals, half away from zero: FormatFixed(2.345, 2) == "2.35" (a "0.00" format).
std::string FormatFixed(double value, int decimals);
// A .NET-style custom pattern made of '0' and '.', e.g. "0", "0.0", "0.00".
std::string FormatPattern(double value, std::string_view pattern);

}  // namespace engine
