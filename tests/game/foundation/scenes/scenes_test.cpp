/*
 * Checks the conversion between Scenes values and their names in both directions, including text
 * that names no scene and numbers that have no name.
 */
#include "game/foundation/scenes/scenes.h"

#include <gtest/gtest.h>

#include <string>

using Vexo::ParseScene;
using Vexo::SceneName;
using Vexo::Scenes;

// Digits are read as a value, so "20" gives Clock, but the whole text has to match: "12abc" and
// "Clock " with its trailing space give None.
TEST(Scenes, NamesConvertIgnoringCaseAndEverythingElseIsNone) {
  struct Case {
    const char* text;
    Scenes expected;
  };
  const Case cases[] = {
      {"InitScene", Scenes::InitScene},
      {"mainmenu", Scenes::MainMenu},
      {"CLOCK", Scenes::Clock},
      {"SetToysOnShelves", Scenes::SetToysOnShelves},
      {"astronomernew", Scenes::AstronomerNew},
      {"Vexo_Splash", Scenes::Vexo_Splash},
      {"None", Scenes::None},
      {"20", Scenes::Clock},
      {"Clock ", Scenes::None},
      {"Clocks", Scenes::None},
      {"", Scenes::None},
      {"Simulation-Scene", Scenes::None},
      {"12abc", Scenes::None},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseScene(c.text), c.expected) << c.text;
}

// 0 to 43 are 44 values; the three gaps come back as their own digits, which leaves 41 names.
TEST(Scenes, EveryAssignedValueRoundTripsAndTheGapsHaveNoName) {
  int named = 0;
  for (int v = 0; v <= 43; ++v) {
    std::string name = SceneName(static_cast<Scenes>(v));
    if (v == 14 || v == 15 || v == 41) {
      EXPECT_EQ(name, std::to_string(v));
      continue;
    }
    ++named;
    EXPECT_EQ(ParseScene(name), static_cast<Scenes>(v)) << name;
  }
  EXPECT_EQ(named, 41);
}
