// Seven days from the main menu on one data folder, as a child plays them:
// each day the clock hub's slots by taps on their icons, visits to the
// button-row hub (which presses its current activity by itself) and every
// activity played to its end. Each scene loaded, the button pressed and the
// day's number are printed as "Week: ..." lines (scripts/week-run.sh checks
// them); a screenshot of each scene is kept ($VEXO_TEST_SHOTS, else the
// temporary folder's vexo-week) at the size $VEXO_TEST_SIZE names (WxH).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/scene.h"
#include "engine/scene/scene_manager.h"
#include "game/day_cycle/clock_hub/clock_scene_controller.h"
#include "game/day_cycle/common/my_clock_master.h"
#include "game/day_cycle/selections/pro_selection.h"
#include "tests/game/day_cycle/week_players.h"
#include "tests/game/shop_story/shop_day_players.h"

namespace {

using day_test::SceneNow;
using L = C_Enums::LevelsNums;

constexpr int kDays = 7;

void Note(const std::string& line) {
  std::printf("Week: %s\n", line.c_str());
  std::fflush(stdout);
}

struct WeekPlayer {
  engine::testing::TestEngine& te;
  int day = 0;
  int shot = 0;
  int rowVisits = 0;         // today's visits to the button-row hub
  int counterAtRow = 0;      // "MNClock" when the last one opened
  bool rowCounted = false;   // the last visit's activity raised the counter
  bool starsCaught = false;  // the book's star catching played
  bool taxPlayed = false;
  int rowButtons = 7;        // read at the first visit
  std::set<int> rowReached;  // the button-row hub's activities pressed so far
  std::vector<std::string> loads;

  explicit WeekPlayer(engine::testing::TestEngine& t) : te(t) {
    engine::SceneManager::scene_loaded().Add({this, [this](engine::Scene* s, engine::LoadSceneMode) {
                                                loads.push_back(s->name());
                                                Note("day " + std::to_string(day) + " scene " + s->name());
                                              }});
  }
  ~WeekPlayer() { engine::SceneManager::scene_loaded().Remove({this, nullptr}); }

  // The game's own lines the run checks, and any error or warning, as they come.
  size_t logSeen = 0;
  void EchoLog() {
    const auto& lines = te.log();
    for (; logSeen < lines.size(); ++logSeen) {
      const auto& l = lines[logSeen];
      bool milestone = l.text.rfind("Button-row hub: activity", 0) == 0 || l.text.rfind("AstronomerNew: hit", 0) == 0 ||
                       l.text.rfind("Constellation shown", 0) == 0;
      if (milestone || l.type != engine::LogType::Info)
        Note("day " + std::to_string(day) + " log [" + engine::LogTypeName(l.type) + "] " + l.text);
    }
  }

  void Shot(const std::string& name) {
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "day%d_%02d_", day, ++shot);
    day_test::Shot(prefix + name, "vexo-week");
  }

  void ClockHub() {
    auto* hub = engine::FindObjectOfType<ClockSceneController>();
    ASSERT_NE(hub, nullptr);
    te.StepSeconds(2);  // the hand turns to the slot
    Shot("clock");
    int counter = MyClockMaster::GetCounter();
    if (rowVisits > 0 && !rowCounted) rowCounted = counter > counterAtRow;
    const bool odd = day % 2 == 1;
    // The icons the child would tap, in order of liking; the first that takes a tap is tapped.
    std::vector<const char*> icons;
    switch (hub->nextLevel) {
      case L::Start_day:
        icons = {"Start Icon"};
        break;
      case L::Game1:
        // The button-row hub first; again (up to four visits a day) while its
        // current activity is one not played yet, when the last raised no
        // counter (the book), or when it opens the profession selection with
        // the teacher's cloud (an even counter) and the book not seen yet.
        if (rowVisits == 0 || (rowVisits < 4 && (!rowCounted || !rowReached.count(counter % rowButtons) ||
                                                 (!starsCaught && counter % (2 * rowButtons) == 0)))) {
          ++rowVisits;
          counterAtRow = counter;
          rowCounted = false;
          icons = {"Professions Link"};
        } else {
          icons = odd ? std::vector<const char*>{"Shop Icon", "Warehouse Icon"}
                      : std::vector<const char*>{"Warehouse Icon", "Shop Icon"};
        }
        break;
      case L::Lunch:
        icons = {"Lunch Icon"};
        break;
      case L::Game2:
        // Game 2 stays locked until its lock is broken; on day one the hand goes on to the end of the day.
        icons = taxPlayed ? std::vector<const char*>{"Action Shop Icon", "Tax Icon", "Home Icon"}
                          : std::vector<const char*>{"Tax Icon", "Action Shop Icon", "Home Icon"};
        break;
      case L::End_day:
        icons = {"Home Icon"};
        break;
    }
    const char* icon = nullptr;
    ASSERT_TRUE(te.StepUntil(
        [&] {
          for (const char* n : icons) {
            auto* b = day_test::ButtonOf(n);
            if (!b || b->interactable) {  // the links are always on
              icon = n;
              return true;
            }
          }
          return false;
        },
        60 * 30))
        << "day " << day << ": no icon of the hub's slot takes a tap";
    if (icon == std::string("Tax Icon")) taxPlayed = true;
    Note("day " + std::to_string(day) + " clock hub taps " + icon);
    day_test::TapUi(te, icon);
  }

  void ButtonRowHub() {
    auto* hub = engine::FindObjectOfType<MyClockMaster>();
    ASSERT_NE(hub, nullptr);
    int counter = MyClockMaster::GetCounter();
    rowButtons = static_cast<int>(hub->buttons.size());
    ASSERT_GT(rowButtons, 0);
    rowReached.insert(hub->ButtonIndex(counter));
    Note("day " + std::to_string(day) + " button-row hub MNClock " + std::to_string(counter) + " activity " +
         std::to_string(hub->ButtonIndex(counter)));
    te.StepSeconds(1.5f);
    Shot("button_row_hub");
    // It presses its current activity by itself.
  }

  void ProSelection() {
    auto* m = ProSelectionMaster::Instance();
    ASSERT_NE(m, nullptr);
    // The clouds come after the walk-in and the greeting.
    ASSERT_TRUE(week_test::UntilOrLeft(
        te, "ProSelection", [&] { return !m->Clouds().empty() && m->Clouds()[0]->scene_object()->active_self(); }, 60));
    te.StepSeconds(1.5f);
    Shot("profession_selection");
    // The book while its cloud shows (an even counter) and the stars are not caught yet, else the bus.
    // A cloud's buttons stay off until it opens, so they are found through the clouds.
    auto find = [m](const std::string& name) -> std::pair<ProSelectionCloud*, GoToTeacher*> {
      for (auto& c : m->Clouds())
        if (c && c->scene_object()->active_self())
          for (auto& b : c->Buttons())
            if (b && b->scene_object()->name() == name) return {c.get(), b.get()};
      return {nullptr, nullptr};
    };
    // The book while the teacher's cloud shows it (an even counter) and its stars are not caught yet, else the bus.
    auto [cloud, button] = find(starsCaught ? "Bus Button" : "Book Button");
    if (!button) std::tie(cloud, button) = find("Bus Button");
    ASSERT_NE(button, nullptr);
    Note("day " + std::to_string(day) + " profession selection chooses " + button->scene_object()->name());
    if (!cloud->IsOpen()) cloud->OnPointerDown();
    te.StepSeconds(1.5f);
    button->Button_GoToScene();
  }

  // Plays the scene now shown to its end (or until it is left).
  void Play(const std::string& scene) {
    using namespace week_test;
    auto shot = [this](const std::string& n) { Shot(n); };
    if (scene == "MainMenu") {
      te.StepSeconds(1);
      Shot("main_menu");
      if (day == kDays) return;
      ++day;
      rowVisits = 0;
      rowCounted = false;
      Note("day " + std::to_string(day) + " MDay " + std::to_string(MyClockMaster::GetDayCounter()));
      EXPECT_EQ(MyClockMaster::GetDayCounter(), day) << "each day's number rises by one";
      day_test::TapUi(te, "PlayButton");
    } else if (scene == "Clock") {
      ClockHub();
    } else if (scene == "MyClock") {
      ButtonRowHub();
    } else if (scene == "Parking" || scene == "InSchoolStart" || scene == "GoHome" || scene == "BeforeLunch" ||
               scene == "Loc1" || scene == "Teacher" || scene == "Kassa") {
      te.StepSeconds(2.5f);  // a cartoon or a line: it goes on by itself
      Shot(scene);
    } else if (scene == "Loc2") {
      shop_test::ServeOne(te);
      Shot("counter_served");
    } else if (scene == "Warehouse") {
      shop_day::PlayWarehouse(te, shot);
    } else if (scene == "SetToysOnShelves") {
      shop_day::PlayToyShelves(te, shot);
    } else if (scene == "Lunch") {
      shop_day::PlayLunch(te, shot);
    } else if (scene == "TaxInspector") {
      shop_day::PlayTaxInspector(te, shot);
    } else if (scene == "ProSelection") {
      ProSelection();
    } else if (scene == "DressMe") {
      Shot(scene);
      PlayDressMe(te);
    } else if (scene == "TicketBooth") {
      Shot(scene);
      PlayTicketBooth(te);
    } else if (scene == "InsideBus") {
      Shot(scene);
      PlayInsideBus(te);
    } else if (scene == "HideAndSeek") {
      Shot(scene);
      PlayHideAndSeek(te);
    } else if (scene == "School") {
      Shot(scene);
      PlaySchool(te);
    } else if (scene == "CatchPpl") {
      Shot(scene);
      PlayCatchPpl(te);
    } else if (scene == "Astronomer") {
      te.StepSeconds(3);
      Shot(scene);
      PlayAstronomer(te);
    } else if (scene == "Book") {
      PlayBook(te, !starsCaught);
      Shot(scene);
    } else if (scene == "AstronomerNew") {
      Shot(scene);
      starsCaught = true;
      PlayStarCatching(te, shot);
    } else if (scene == "RateMeScene") {
      te.StepSeconds(1.5f);
      Shot(scene);
      Note("day " + std::to_string(day) + " rate-me offer closed");
      day_test::TapUi(te, "Close Button");  // a child goes on playing
    } else {
      FAIL() << "no player for the scene " << scene << " on day " << day;
    }
    // An activity's end, while it still shows (the hubs, cartoons and counter have theirs).
    static const std::set<std::string> kQuiet = {"MainMenu",      "Clock",  "MyClock",     "Parking",
                                                 "InSchoolStart", "GoHome", "BeforeLunch", "Loc1",
                                                 "Teacher",       "Kassa",  "Loc2",        "RateMeScene"};
    if (!kQuiet.count(scene) && In(scene.c_str())) {
      te.StepSeconds(0.5f);
      Shot(scene + "_end");
    }
  }
};

TEST(Week, SevenDaysFromTheMainMenuGoRoundBothHubs) {
  day_test::TempData data("vexo-week");
  // On a phone (the device stand-in): ads on, so the clock hub's stars fly and break game 2's lock.
  auto options = day_test::DeviceOptions(data.path);
  if (const char* size = std::getenv("VEXO_TEST_SIZE")) std::sscanf(size, "%dx%d", &options.width, &options.height);
  engine::testing::TestEngine te(options);
  WeekPlayer week(te);
  ASSERT_TRUE(te.StepUntil([] { return SceneNow() == "MainMenu" && game_test::Idle(); }, 60 * 30));
  size_t seen = week.loads.size();
  std::string scene = "MainMenu";
  for (;;) {
    int day = week.day;
    week.Play(scene);
    week.EchoLog();
    ASSERT_FALSE(::testing::Test::HasFailure()) << "day " << week.day << " stopped in " << scene;
    if (scene == "MainMenu" && day == kDays) break;
    // The latest scene, once its transition has ended.
    ASSERT_TRUE(te.StepUntil([&] { return week.loads.size() > seen && game_test::Idle(); }, 60 * 240))
        << "day " << week.day << ": nothing new after " << SceneNow();
    seen = week.loads.size();
    scene = SceneNow();
  }
  EXPECT_EQ(static_cast<int>(week.rowReached.size()), week.rowButtons) << "the button-row hub's activities pressed";
  EXPECT_TRUE(week.starsCaught);
  EXPECT_TRUE(week.taxPlayed);
  EXPECT_EQ(MyClockMaster::GetDayCounter(), kDays + 1);
  Note("week done: " + std::to_string(week.day) + " days, MDay " + std::to_string(MyClockMaster::GetDayCounter()) +
       ", MNClock " + std::to_string(MyClockMaster::GetCounter()));
}

}  // namespace
