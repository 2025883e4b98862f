#pragma once
// The game's scenes by value; a value's name is its scene's name. 14, 15 and
// 41 name no scene. Conversions of anything that is no value give None.
#include <string>
#include <string_view>

namespace Vexo {

// The one list of values and names: the enum and the names table are both
// made from it, so a value cannot be added without its name.
#define VEXO_SCENES(X)    \
  X(InitScene, 0)         \
  X(Vexo_Splash, 1)       \
  X(Push, 2)              \
  X(MainMenu, 3)          \
  X(Sample, 4)            \
  X(Loc1, 5)              \
  X(Loc2, 6)              \
  X(MyltScene, 7)         \
  X(Warehouse, 8)         \
  X(TaxInspector, 9)      \
  X(Porter, 10)           \
  X(Kassa, 11)            \
  X(RateMeScene, 12)      \
  X(None, 13)             \
  X(SetToysOnShelves, 16) \
  X(Parking, 17)          \
  X(GoHome, 18)           \
  X(Lunch, 19)            \
  X(Clock, 20)            \
  X(InSchoolStart, 21)    \
  X(BeforeLunch, 22)      \
  X(ProSelection, 23)     \
  X(Astronomer, 24)       \
  X(DressMe, 25)          \
  X(HideAndSeek, 26)      \
  X(InsideBus, 27)        \
  X(School, 28)           \
  X(ShopSelection, 29)    \
  X(Teacher, 30)          \
  X(HearingTest, 31)      \
  X(Height, 32)           \
  X(Oculist, 33)          \
  X(Temperature, 34)      \
  X(Weight, 35)           \
  X(CatchPpl, 36)         \
  X(Hose, 37)             \
  X(SavePpl, 38)          \
  X(TestScene, 39)        \
  X(Book, 40)             \
  X(AstronomerNew, 42)    \
  X(TicketBooth, 43)

enum class Scenes : int {
#define VEXO_SCENE_VALUE(name, value) name = value,
  VEXO_SCENES(VEXO_SCENE_VALUE)
#undef VEXO_SCENE_VALUE
};

// The scene name of a value; a value without a name gives its number as text.
std::string SceneName(Scenes scene);
// The value whose name equals `name` ignoring case; a text holding a whole
// number gives that number; anything else gives None.
Scenes ParseScene(std::string_view name);

}  // namespace Vexo
