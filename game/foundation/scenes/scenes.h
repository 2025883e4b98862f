#pragma once
// The game's scenes by value; a value's name is its scene's name. 14, 15 and
// 41 name no scene. Conversions of anything that is no value give None.
#include <string>
#include <string_view>

namespace Vexo {

enum class Scenes : int {
  InitScene = 0,
  Vexo_Splash = 1,
  Push = 2,
  MainMenu = 3,
  Sample = 4,
  Loc1 = 5,
  Loc2 = 6,
  MyltScene = 7,
  Warehouse = 8,
  TaxInspector = 9,
  Porter = 10,
  Kassa = 11,
  RateMeScene = 12,
  None = 13,
  SetToysOnShelves = 16,
  Parking = 17,
  GoHome = 18,
  Lunch = 19,
  Clock = 20,
  InSchoolStart = 21,
  BeforeLunch = 22,
  ProSelection = 23,
  Astronomer = 24,
  DressMe = 25,
  HideAndSeek = 26,
  InsideBus = 27,
  School = 28,
  ShopSelection = 29,
  Teacher = 30,
  HearingTest = 31,
  Height = 32,
  Oculist = 33,
  Temperature = 34,
  Weight = 35,
  CatchPpl = 36,
  Hose = 37,
  SavePpl = 38,
  TestScene = 39,
  Book = 40,
  AstronomerNew = 42,
  TicketBooth = 43,
};

// The scene name of a value; a value without a name gives its number as text.
std::string SceneName(Scenes scene);
// The value whose name equals `name` ignoring case; a text holding a whole
// number gives that number; anything else gives None.
Scenes ParseScene(std::string_view name);

}  // namespace Vexo
