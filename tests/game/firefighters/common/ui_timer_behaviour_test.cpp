/*
 * Checks how whole seconds are turned into timer text.
 */
#include "game/firefighters/common/ui_timer_behaviour.h"

#include <gtest/gtest.h>

namespace {

TEST(UITimerBehaviour, ShowsMinutesAndSecondsWithTwoDigitsEach) {
  struct Case {
    int seconds;
    const char* shown;
  };
  // Minutes never wrap into hours: 6000 / 60 gives 100, three digits.
  const Case cases[] = {{0, "00:00"}, {7, "00:07"}, {65, "01:05"}, {125, "02:05"}, {3599, "59:59"}, {6000, "100:00"}};
  for (const Case& c : cases) EXPECT_EQ(UITimerBehaviour::Format(c.seconds), c.shown) << c.seconds;
}

}  // namespace
