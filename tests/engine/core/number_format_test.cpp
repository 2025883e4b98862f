/*
 * Checks that number parsing and formatting give the same text and values whatever the C locale,
 * and that malformed or out-of-range input yields no value.
 */
#include "engine/core/number_format.h"

#include <gtest/gtest.h>

#include <clocale>

namespace engine {
namespace {

TEST(NumberFormatTest, ParsingIsCultureFreeAndWholeText) {
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // a comma locale, if installed, must change nothing
  EXPECT_EQ(ParseDouble("1.5"), 1.5);
  EXPECT_EQ(ParseDouble(" -2.25 "), -2.25);
  EXPECT_EQ(ParseInt("+42"), 42);
  // This is 2^53 + 1, which a double cannot hold, so parsing by way of one would lose the last
  // digit.
  EXPECT_EQ(ParseInt64("9007199254740993"), 9007199254740993LL);
  for (const char* bad : {"", "1,5", "1.5x", "abc", "--1"}) EXPECT_FALSE(ParseDouble(bad)) << bad;
  EXPECT_FALSE(ParseInt("99999999999"));
  // The locale is process-wide, so it is reset for later tests.
  std::setlocale(LC_ALL, "C");
}

TEST(NumberFormatTest, PatternsRoundHalfAwayFromZero) {
  struct Case {
    double v;
    const char* pattern;
    const char* text;
  } cases[] = {{2.5, "0", "3"},       {2.345, "0.00", "2.35"}, {-0.004, "0.00", "0.00"},
               {36.6, "0.0", "36.6"}, {1234.5, "0", "1235"},   {0.1, "0.00", "0.10"}};
  for (auto& c : cases) EXPECT_EQ(FormatPattern(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
  EXPECT_EQ(FormatNumber(0.1), "0.1");
  EXPECT_EQ(FormatNumber(3), "3");
}

}  // namespace
}  // namespace engine
