/*
 * Starts the engine with the game's options and drives the game controller through posted events,
 * then checks the scene loads, the day's flags and counts, and what reaches the stored
 * preferences. Tests that use the controller wait for Settle before they fetch its instance, and
 * the route test waits for Idle after each load so that the next event meets no load in progress.
 * Live state and stored state are checked apart, because going home clears the first and keeps the
 * finished day in the second.
 */
#include "game/foundation/controller/game_controller.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/wall_clock.h"
#include "engine/prefs/prefs.h"
#include "tests/game/foundation/game_fixture.h"

namespace {

using game_test::Idle;
using game_test::Post;
using game_test::Settle;
using Vexo::SceneManagement::SceneLoaderBase;
using E = PersonEventType;

// The last argument turns exceptions off, so a missing or half-written file gives a discarded
// value that the caller can test for instead of a throw.
nlohmann::json SavedFile() {
  std::ifstream in(engine::Prefs::file_path());
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(GameController, TemplateBringsOneControllerAndTheBusThatRoutesEveryGoEvent) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(Settle(te));
  auto* gc = C_GameController::Instance();
  ASSERT_NE(gc, nullptr);
  // The bus is a component of the controller's own object, so the two live and die together.
  EXPECT_EQ(gc->GetComponent<EvenetManager>(), EvenetManager::Instance());
  EXPECT_TRUE(gc->dayStart);
  // The controller's 2 s is replaced at the first scene change, into the menu.
  EXPECT_EQ(engine::Screen::sleep_timeout(), -1);

  // A second controller component removes itself; its object stays.
  auto* other = engine::SceneObject::Create("Other");
  engine::Ref<engine::SceneObject> other_ref(other);
  other->AddComponent<C_GameController>();
  // Looked up again rather than kept from AddComponent, because the extra component has already
  // removed itself.
  EXPECT_EQ(other->GetComponent<C_GameController>(), nullptr);
  EXPECT_TRUE(other_ref);
  EXPECT_EQ(C_GameController::Instance(), gc);

  struct Route {
    E event;
    const char* target;
    // Tells whether the event puts indexLastGame back to 0 or leaves it alone.
    bool resets_index;
  };
  const Route routes[] = {
      {E::GO_TO_SHOP_START, "Loc1", true},
      {E::GO_TO_SHOP, "Loc2", true},
      {E::GO_TO_MYLT, "MyltScene", false},
      {E::GO_TO_WAREHOUSE, "Warehouse", true},
      {E::GO_TO_TAX_INSPECTOR, "TaxInspector", true},
      {E::GO_TO_SET_TOYS, "SetToysOnShelves", true},
      {E::GO_TO_CLOCK, "Clock", false},
      {E::GO_IN_SCHOOL_START, "InSchoolStart", true},
      {E::GO_HOME, "GoHome", true},
      {E::GO_TO_PARKING, "Parking", true},
      {E::GO_TO_LUNCH, "Lunch", true},
      {E::GO_TO_BEFORE_LUNCH, "BeforeLunch", true},
      {E::GO_TO_MAIN_MENU, "MainMenu", false},
  };
  for (const Route& r : routes) {
    // Set to 3 before each event, so a reset to 0 and an untouched value can be told apart.
    gc->indexLastGame = 3;
    Post(r.event);
    // No frame is stepped after Post: the load has to be under way when the event returns.
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel()) << r.target;
    EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), r.target);
    EXPECT_EQ(gc->indexLastGame, r.resets_index ? 0 : 3) << r.target;
    // Stops the test if a load does not finish, as the following routes would then be judged
    // against the wrong scene.
    ASSERT_TRUE(te.StepUntil(Idle, 600)) << r.target;
  }
  // Registered but ignored, and shop flags without a load.
  for (E e : {E::SCENE_SHOP_PLAYED, E::SOUNDS_OFF, E::SOUNDS_ON, E::GO_TO_RATE_ME, E::SCENE_WAREHOUSE_ACTIVATED}) {
    Post(e);
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
  }
  EXPECT_TRUE(gc->warehouse);
  EXPECT_TRUE(gc->raconActive);
}

// The third star turns levelGame2Activated on; a fourth still counts.
TEST(GameController, ClockStarsPorterLevelAndTheTaxInspectorLock) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(Settle(te));
  auto* gc = C_GameController::Instance();
  gc->SetClockStars();
  gc->SetClockStars();
  EXPECT_FALSE(gc->levelGame2Activated);
  gc->SetClockStars();
  EXPECT_TRUE(gc->levelGame2Activated);
  gc->SetClockStars();
  EXPECT_EQ(gc->GetFilledClockStars(), 4);
  // Posted six times to show that porterLevel holds at 4 instead of following the number of posts.
  for (int i = 0; i < 6; ++i) Post(E::SCENE_TAX_INSPECTOR_ACTIVATED);
  EXPECT_EQ(gc->porterLevel, 4);
  Post(E::GO_TO_TAX_INSPECTOR);
  // Going to the tax inspector takes back both the stars and the flag that the third one had
  // turned on.
  EXPECT_EQ(gc->countFilledStars, 0);
  EXPECT_FALSE(gc->levelGame2Activated);
}

TEST(GameController, DayStateIsFlushedOnGoHomeAndSurvivesARestart) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(Settle(te));
  auto* gc = C_GameController::Instance();
  gc->GetPlayerPrefs();  // first launch
  EXPECT_FALSE(gc->warehouse || gc->taxInspector || gc->warehouse2 || gc->levelGame2Activated);
  EXPECT_EQ(gc->countFilledStars, 0);
  EXPECT_EQ(gc->numberOfDay, 1);

  gc->numberOfDay = 3;
  gc->warehouse = true;
  gc->countFilledStars = 2;
  // Day 3 ends here: the number saved is 4, the live flags are cleared for the new day, and the
  // store keeps the flags and stars of the day just finished.
  Post(E::GO_HOME);
  EXPECT_FALSE(gc->warehouse);
  EXPECT_EQ(engine::Prefs::GetString("warehouse"), "True");  // the finished day's flag
  EXPECT_EQ(engine::Prefs::GetInt("numberOfDay"), 4);
  te.Step(2);  // the save asked for runs in the next frame, not only at quit
  nlohmann::json saved = SavedFile();
  ASSERT_FALSE(saved.is_discarded());
  // Searching the dumped text for the key keeps the check independent of how the file nests its
  // values.
  EXPECT_NE(saved.dump().find("numberOfDay"), std::string::npos);

  te.Restart();
  ASSERT_TRUE(Settle(te));
  // The restart replaces the controller, so the earlier pointer must not be used again.
  gc = C_GameController::Instance();
  EXPECT_EQ(gc->numberOfDay, 4);  // the main menu restores the saved day
  gc->GetPlayerPrefs();
  EXPECT_EQ(gc->numberOfDay, 4);
  // The live flag was false before the restart; true can only come from the stored copy of the
  // finished day.
  EXPECT_TRUE(gc->warehouse);
  EXPECT_EQ(gc->countFilledStars, 2);
  EXPECT_FALSE(gc->raconActive);  // saved, never read back
}

// Only the exact text "True" sets the flag. Stars are held between 0 and 3, so -5 gives 0 and 99
// gives 3. A day out of range goes back to 1 instead of to the nearest bound: 0, -2 and 100000 all
// give 1, while 101 is kept.
TEST(GameController, RestoreTakesOnlyExactTextsAndBoundsStoredCounts) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(Settle(te));
  auto* gc = C_GameController::Instance();
  struct Case {
    const char* flag;
    int stars, day;
    bool expect_flag;
    int expect_stars, expect_day;
  };
  const Case cases[] = {
      {"True", 3, 7, true, 3, 7},       {"true", 1, 0, false, 1, 1}, {"False", -5, -2, false, 0, 1},
      {"yes", 99, 100000, false, 3, 1}, {"", 0, 101, false, 0, 101},
  };
  for (const Case& c : cases) {
    gc->levelGame2Activated = false;
    // The key has to keep this spelling, which differs from the member's name, because it is the
    // one the controller reads.
    engine::Prefs::SetString("levelGame2Activted", c.flag);
    engine::Prefs::SetInt("countStars", c.stars);
    engine::Prefs::SetInt("numberOfDay", c.day);
    gc->GetPlayerPrefs();
    EXPECT_EQ(gc->levelGame2Activated, c.expect_flag) << c.flag;
    EXPECT_EQ(gc->countFilledStars, c.expect_stars) << c.stars;
    EXPECT_EQ(gc->numberOfDay, c.expect_day) << c.day;
  }
}

TEST(GameController, PlayDaysCountWholeDaysFromTheFirstLaunch) {
  auto now = engine::WallClock::TimePoint(std::chrono::seconds(1798000000));
  // The clock is set before the engine starts, so the first launch is recorded at this time. The
  // source reads now by reference, and adding to the variable moves the clock.
  engine::WallClock::SetSource([&now] { return now; });
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(Settle(te));
  EXPECT_EQ(C_GameController::Instance()->GetDay(), 0);
  // 47 hours are one whole day and 23 hours, and the part day is not counted.
  now += std::chrono::hours(47);
  EXPECT_EQ(C_GameController::Instance()->GetDay(), 1);
  // The source refers to a local variable, so it must be taken out before the test returns.
  engine::WallClock::Reset();
}

TEST(GameController, MixElementsKeepsEveryElement) {
  engine::testing::TestEngine te;
  std::vector<int> empty, items{1, 2, 3, 4, 5, 6};
  C_GameController::MixElements(empty);
  C_GameController::MixElements(items);
  // The mixed order is not predictable; sorting first checks only that nothing was lost or
  // doubled.
  std::sort(items.begin(), items.end());
  EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
