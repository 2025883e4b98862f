#include "game/bus_trip/inside_bus/bus_stops.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Plays a ride: at each stop those collected get off. Gives the stops shown
// with who got off, as "sign:passengers" ("2:0,3").
std::vector<std::string> Ride(int stopCount, int every, std::vector<int> stops, int maxStops = 20) {
  BusStops rule(stopCount, every);
  std::vector<int> names;
  for (int i = 0; i < static_cast<int>(stops.size()); ++i) names.push_back(i);
  std::vector<std::string> out;
  while (!stops.empty() && maxStops-- > 0) {
    std::vector<int> off = rule.Collect(stops);
    std::string line = std::to_string(rule.SignIndex()) + ":";
    for (int k = static_cast<int>(off.size()) - 1; k >= 0; --k) {
      line += std::to_string(names[off[k]]) + (k ? "," : "");
      stops.erase(stops.begin() + off[k]);
      names.erase(names.begin() + off[k]);
    }
    out.push_back(line);
    rule.Advance();
  }
  return out;
}

TEST(BusStops, StopsInOrderWithTheForcedStopSkippingAheadToSomeone) {
  struct Case {
    const char* what;
    int stopCount, every;
    std::vector<int> stops;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      // Stop 0 has nobody; the second stop in a row must have someone, so 1 and 2 are skipped.
      {"skip ahead", 6, 2, {3, 5}, {"0:", "3:0", "4:", "5:1"}},
      {"rule off: every stop", 6, 0, {3, 5}, {"0:", "1:", "2:", "3:0", "4:", "5:1"}},
      {"all at one stop leave together", 4, 2, {2, 2, 2}, {"0:", "2:2,1,0"}},
      {"somebody at each stop", 3, 2, {0, 1, 2}, {"0:0", "1:1", "2:2"}},
      // A stop past the route: the last stop lets everybody left off.
      {"unknown stop", 3, 2, {1, 9}, {"0:", "1:0", "2:1"}},
      {"unknown stop, rule off", 3, 0, {-1}, {"0:", "1:", "2:0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Ride(c.stopCount, c.every, c.stops), c.expected) << c.what;
}

TEST(BusStops, TheSignNeverRunsPastTheLastStop) {
  BusStops rule(2, 2);
  std::vector<int> never{7};
  for (int i = 0; i < 5; ++i) {
    rule.Collect(never);
    EXPECT_LE(rule.SignIndex(), 1);
    rule.Advance();
  }
}

}  // namespace
