/*
 * Drives the back, skip and pause controls that scenes share, and the helpers that give out
 * parking places and shuffle cars. Most tests start a TestEngine, load a small scene from JSON and
 * call the components' methods directly, then step the engine so that delayed work can finish.
 * Results are read from engine-wide state: the time scale, the prefs, the Instance pointer and the
 * events a recorder hears on the bus.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/time.h"
#include "engine/prefs/prefs.h"
#include "game/day_cycle/trips/parking.h"
#include "game/foundation/controls/scene_links.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

using E = PersonEventType;

// BackEvent needs just the scene's name, so no engine is started. The empty name is covered too
// and gives the same event as Clock.
TEST(SceneControls, BackGoesWhereTheSceneBelongs) {
  struct Case {
    const char* scene;
    E event;
  };
  for (const Case& c : {Case{"Parking", E::GO_TO_MAIN_MENU}, Case{"InSchoolStart", E::GO_TO_MAIN_MENU},
                        Case{"Book", E::GO_TO_MAIN_MENU}, Case{"ProSelection", E::GO_HOME},
                        Case{"Clock", E::GO_TO_CLOCK}, Case{"Loc2", E::GO_TO_CLOCK}, Case{"", E::GO_TO_CLOCK}}) {
    SCOPED_TRACE(c.scene);
    EXPECT_EQ(ButtonBackClick::BackEvent(c.scene), c.event);
  }
}

// Pressed twice, or both in one frame: one post, one counted activity.
TEST(SceneControls, BackAndSkipPostOnceHoweverOftenPressed) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  te.LoadSceneJson(
      R"({"objects": [{"id": 1, "name": "Controls", "components": [{"type": "SkipScene"}, {"type": "ButtonBackClick"}]}]})",
      "Lunch");
  // Recording starts once the scene is in, so events posted while the game settles are not
  // counted.
  auto rec = day_test::Record();
  auto* controls = engine::FindObject("Controls");
  auto* skip = controls->GetComponent<SkipScene>();
  auto* back = controls->GetComponent<ButtonBackClick>();
  // The scale is set to 0 so that the check for 1 below proves a press restores it.
  engine::Time::set_time_scale(0);
  skip->Button_Skip();
  back->Action();
  skip->Button_Skip();
  back->Action();
  EXPECT_EQ(engine::Time::time_scale(), 1);
  EXPECT_EQ(engine::Prefs::GetInt("MNClock", 0), 2);  // counted at the press, before the click ends
  // Posted once the click has sounded.
  EXPECT_TRUE(te.StepUntil([&] { return rec->events.size() >= 2; }, 600));
  // The wait above ends at the second event; this extra second gives a late duplicate time to show
  // up.
  te.StepSeconds(1);
  EXPECT_EQ(rec->Count(E::GO_TO_CLOCK), 2);  // one from each control
  EXPECT_EQ(rec->events.size(), 2u);
}

TEST(SceneControls, PausePanelControllerFreezesTheGameAndNeverLeavesItFrozen) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  const char* scene = R"({"objects": [
    {"id": 1, "name": "Panel", "components": [{"type": "DialoguePanel"}]},
    {"id": 2, "name": "Pause", "components": [{"type": "PanelGameController", "panel": {"ref": 1, "component": "DialoguePanel"}}]},
    {"id": 3, "name": "Second", "components": [{"type": "PanelGameController", "panel": {"ref": 1, "component": "DialoguePanel"}}]}]})";
  te.LoadSceneJson(scene);
  // After one frame the surplus controller is gone from Second, while the object itself stays.
  te.Step();
  auto* first = engine::FindObject("Pause")->GetComponent<PanelGameController>();
  EXPECT_EQ(PanelGameController::Instance(), first);
  EXPECT_EQ(engine::FindObject("Second")->GetComponent<PanelGameController>(), nullptr);
  auto* panel = engine::FindObject("Panel")->GetComponent<Vexo::DialoguePanel>();
  panel->OnVisibleChanged(true);
  EXPECT_EQ(engine::Time::time_scale(), 0);
  panel->OnVisibleChanged(false);
  EXPECT_EQ(engine::Time::time_scale(), 1);
  // The scene changes under an open panel.
  panel->OnVisibleChanged(true);
  // The time scale outlives the scene, so a controller that goes while its panel is open has to
  // put it back to 1 and clear Instance.
  te.LoadSceneJson(R"({"objects": []})", "Next");
  te.Step();
  EXPECT_EQ(engine::Time::time_scale(), 1);
  EXPECT_EQ(PanelGameController::Instance(), nullptr);
}

TEST(CarPark, FreePlacesGoInOrderPerSideAndAFullSideGivesNone) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(
      R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "ParkingPlaseController", "parked": true}]},
    {"id": 2, "name": "B", "components": [{"type": "ParkingPlaseController"}]},
    {"id": 3, "name": "C", "components": [{"type": "ParkingPlaseController", "parked": true}]}]})");
  auto place = [](const char* n) {
    return engine::Ref<ParkingPlaseController>(engine::FindObject(n)->GetComponent<ParkingPlaseController>());
  };
  std::vector<engine::Ref<ParkingPlaseController>> left{place("A"), place("B")}, right{place("C")};
  // The last argument picks the side, true for left. A is taken, so the search moves on to B and
  // marks it parked, which leaves the next call on the left with nothing.
  EXPECT_EQ(CarPark::GetFreeParkingPlase(left, right, true), place("B").get());
  EXPECT_TRUE(place("B")->parked);
  EXPECT_EQ(CarPark::GetFreeParkingPlase(left, right, true), nullptr);
  EXPECT_EQ(CarPark::GetFreeParkingPlase(left, right, false), nullptr);
}

TEST(CarPark, ShuffleKeepsEveryCarOnceAndVariesTheOrder) {
  engine::RandomGenerator rng = engine::Random::Make();
  std::set<std::vector<int>> orders;
  for (int round = 0; round < 40; ++round) {
    std::vector<int> cars{1, 2, 3};
    CarPark::MixList(cars, rng);
    std::vector<int> sorted = cars;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3}));
    orders.insert(cars);
  }
  // Three cars have 6 orders. A fair shuffle shows at least 4 of them in 40 rounds with near
  // certainty, so this does not fail by chance.
  EXPECT_GT(orders.size(), 3u);
}

}  // namespace
