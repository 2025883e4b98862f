/*
 * Drives the hub that turns a hand to one activity button and presses it without a tap, first in a
 * three-button scene built from JSON, then in the game's "MyClock" scene. The hub picks its button
 * from the saved "MNClock" counter, so a test that needs a certain button writes that key before
 * the scene loads. Time is then stepped to just before and just after the automatic press, and the
 * result is read from recorded events or from the scene being loaded. Each case runs in a fresh
 * engine, so saved keys and static hub state are set up anew.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/math.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/find.h"
#include "framework/scene_management/scene_loader_base.h"
#include "game/day_cycle/common/my_clock_master.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

using E = PersonEventType;

// Three activity buttons in a row above the hand; each posts its own event.
std::string HubScene() {
  // Ids 1 to 4 are fixed here, the buttons take 10 to 12 and the hub 20; the refs between them
  // rely on these numbers.
  std::string s = R"({"objects": [
    {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"id": 2, "name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}]},
    {"id": 3, "name": "Hand", "parent": 2, "rect": {"anchor_min": [0.5, 0.2], "anchor_max": [0.5, 0.2], "size_delta": [20, 200]}},
    {"id": 4, "name": "Day", "parent": 2, "components": [{"type": "Text"}]},)";
  // The position in this list is the button's index in the hub, so it decides which event a given
  // counter posts.
  const char* events[] = {"GO_TO_PARKING", "GO_TO_LUNCH", "GO_TO_SET_TOYS"};
  for (int i = 0; i < 3; ++i) {
    int id = 10 + i;
    // Each button starts closed, since opening it is the hub's job, and its click posts through
    // the component on the same object. The x offsets come out as -300, 0 and 300. The trailing
    // comma is valid JSON only because the hub object follows.
    s +=
        R"({"id": )" + std::to_string(id) + R"(, "name": "Button )" + std::to_string(i) +
        R"(", "parent": 2, "rect": {"anchor_min": [0.5, 0.8], "anchor_max": [0.5, 0.8], "size_delta": [100, 100], "anchored_position": [)" +
        std::to_string((i - 1) * 300) +
        R"(, 0]}, "components": [{"type": "Image"}, {"type": "PostNotification", "notification": ")" + events[i] +
        R"("}, {"type": "Button", "interactable": false, "on_click": [{"target": {"ref": )" + std::to_string(id) +
        R"(}, "component": "PostNotification", "method": "PostStoredNotification"}]}]},)";
  }
  // The order of the refs in "buttons" sets the index the counter selects.
  s +=
      R"({"id": 20, "name": "Hub", "components": [{"type": "MyClockMaster", "arrow": {"ref": 3}, "dayText": {"ref": 4, "component": "Text"},
      "buttons": [{"ref": 10, "component": "Button"}, {"ref": 11, "component": "Button"}, {"ref": 12, "component": "Button"}]}]}
  ]})";
  return s;
}

// A missing key counts as 1, which is why the first rise stores 2; the next one goes on from the
// stored value to 3. The default of 0 in the reads below tells a missing key from a stored one.
TEST(ActivityCounters, FreshInstallReadsOneAndTheFirstRiseStoresTwo) {
  engine::testing::TestEngine te(game_test::GameOptions());
  EXPECT_EQ(MyClockMaster::GetCounter(), 1);
  EXPECT_EQ(MyClockMaster::GetDayCounter(), 1);
  MyClockMaster::IncreaseGameCounter();
  MyClockMaster::IncreaseDayCounter();
  EXPECT_EQ(engine::Prefs::GetInt("MNClock", 0), 2);
  EXPECT_EQ(engine::Prefs::GetInt("MDay", 0), 2);
  MyClockMaster::IncreaseGameCounter();
  EXPECT_EQ(MyClockMaster::GetCounter(), 3);
}

// With three buttons a counter of 7 selects 7 % 3 = 1, the lunch event. A missing counter selects
// the first button, as 0 would, although GetCounter reads 1 then.
TEST(ButtonRowHub, PressesTheCurrentButtonByItselfAfterTheTurn) {
  struct Case {
    int saved;  // -1: missing
    E pressed;
  };
  // A counter past the last button goes round the row.
  for (const Case& c : {Case{-1, E::GO_TO_PARKING}, Case{2, E::GO_TO_SET_TOYS}, Case{7, E::GO_TO_LUNCH}}) {
    SCOPED_TRACE(c.saved);
    engine::testing::TestEngine te(game_test::GameOptions());
    ASSERT_TRUE(game_test::Settle(te));
    if (c.saved >= 0) engine::Prefs::SetInt("MNClock", c.saved);
    engine::Prefs::SetInt("MDay", 4);
    // Recording starts before the scene loads, so an event posted too early would be caught as
    // well.
    auto rec = day_test::Record();
    te.LoadSceneJson(HubScene());
    te.Step();
    auto* hub = MyClockMaster::Instance();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(MyClockMaster::buttonsAmount, 3);
    EXPECT_EQ(hub->dayText->text, "4");
    // Nothing may be posted by 4.3 s after the first step, and exactly one event must be there by
    // 4.7 s.
    te.StepSeconds(0.5f + 3.8f);
    EXPECT_TRUE(rec->events.empty());
    te.StepSeconds(0.4f);
    EXPECT_EQ(rec->events, std::vector<E>{c.pressed});
  }
}

TEST(ButtonRowHub, ReloadZeroesTheCounterAndAsksForTheHubAgain) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  engine::Prefs::SetInt("MNClock", 2);
  te.LoadSceneJson(HubScene());
  te.Step();
  // Recording starts only once the hub is up, so the list holds just what the reload posts. The
  // default of -1 below proves that a zero was really stored, not that the key was removed.
  auto rec = day_test::Record();
  MyClockMaster::Instance()->Button_Reload();
  EXPECT_EQ(engine::Prefs::GetInt("MNClock", -1), 0);
  EXPECT_EQ(rec->events, std::vector<E>{E::GO_TO_CLOCK});
}

// The game's own hub: the activities stand on an arch over the hand's hub,
// 25 degrees apart, the first at 165 degrees, the last at 15.
TEST(ButtonRowHub, TheRealHubTurnsFromThePreviousActivityAndOpensTheCurrentOne) {
  using Vexo::SceneManagement::SceneLoaderBase;
  struct Case {
    int saved;  // -1: missing
    float from, to;
    const char* opens;
  };
  // Button i stands at 165 - 25 * i degrees. Counter 3 turns from button 2 at 115 to 90; the first
  // button has no button before it, so its turn starts from the last one at 15.
  for (const Case& c : {Case{-1, 15, 165, "ProSelection"}, Case{3, 115, 90, "CatchPpl"}}) {
    SCOPED_TRACE(c.saved);
    engine::testing::TestEngine te(game_test::GameOptions());
    ASSERT_TRUE(game_test::Settle(te));
    if (c.saved >= 0) engine::Prefs::SetInt("MNClock", c.saved);
    SceneLoaderBase::SwitchToScene("MyClock");
    ASSERT_TRUE(
        te.StepUntil([] { return MyClockMaster::Instance() && MyClockMaster::Instance()->has_started(); }, 600));
    auto* hub = MyClockMaster::Instance();
    int current = c.saved < 0 ? 0 : c.saved;
    ASSERT_EQ(hub->buttons.size(), 7u);
    ASSERT_EQ(hub->buttonSounds.size(), 7u);
    engine::Transform* hand = engine::FindObject("Hand")->transform();
    auto angle = [&] { return hand->local_euler_angles().z; };
    // The hand may already have moved a little when the wait ends, so a quarter of the turn is
    // allowed: 37.5 degrees for the turn of 150, 6.25 for the turn of 25.
    float turn = std::fabs(engine::mathf::DeltaAngle(c.from, c.to));
    EXPECT_LT(std::fabs(engine::mathf::DeltaAngle(angle(), c.from)), turn / 4) << angle();
    te.StepSeconds(0.25f);
    // Both ends of the arch have a sine of about 0.26, so a hand on the arch stays above 0.2; a
    // turn the other way round would pass through negative values.
    EXPECT_GT(std::sin(angle() * 3.14159265f / 180), 0.2f) << "the hand turns over the top, not under the hub";
    te.StepSeconds(0.3f);
    EXPECT_NEAR(engine::mathf::DeltaAngle(angle(), c.to), 0, 0.5f) << angle();
    // Just the current button may be open and sound on a click; the other six stay closed.
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(hub->buttons[i]->interactable, i == current) << i;
      EXPECT_EQ(hub->buttonSounds[i]->playOnClick, i == current) << i;
    }
    // These steps bring the total to 4.25 s after the hub's start, still before the press; the
    // next 0.4 s must contain it.
    te.StepSeconds(3.7f);
    EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());
    te.StepSeconds(0.4f);
    EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
    EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), c.opens);
  }
}

// The counter rises with every activity and is never wrapped: the game's hub
// goes round its seven activities, so later days still reach the first ones.
TEST(ButtonRowHub, TheRealHubGoesRoundItsActivitiesAsTheCounterRises) {
  using Vexo::SceneManagement::SceneLoaderBase;
  const char* scenes[] = {"ProSelection", "DressMe", "TicketBooth", "CatchPpl", "Astronomer", "HideAndSeek", "School"};
  // Sixteen counters cover two full rounds and the start of a third: 14 gives index 0 again and 15
  // gives index 1, "DressMe".
  for (int counter = 0; counter <= 15; ++counter) {
    SCOPED_TRACE(counter);
    engine::testing::TestEngine te(game_test::GameOptions());
    ASSERT_TRUE(game_test::Settle(te));
    engine::Prefs::SetInt("MNClock", counter);
    SceneLoaderBase::SwitchToScene("MyClock");
    ASSERT_TRUE(
        te.StepUntil([] { return MyClockMaster::Instance() && MyClockMaster::Instance()->has_started(); }, 600));
    // The hub must have started before this wait, or the load of "MyClock" itself could end it.
    ASSERT_TRUE(te.StepUntil([] { return SceneLoaderBase::IsLoadingLevel(); }, 600));
    EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), scenes[counter % 7]);
    EXPECT_EQ(engine::Prefs::GetInt("MNClock", -1), counter) << "the hub reads the counter, never rewrites it";
  }
}

// Sounds and buttons are matched by index, so both lists must keep the same order and length.
TEST(ButtonRowHub, UnlockEverythingOpensEveryButtonWithItsSound) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  Vexo::SceneManagement::SceneLoaderBase::SwitchToScene("MyClock");
  ASSERT_TRUE(te.StepUntil([] { return MyClockMaster::Instance() && MyClockMaster::Instance()->has_started(); }, 600));
  auto* hub = MyClockMaster::Instance();
  hub->Button_UnlockEverything();
  for (size_t i = 0; i < hub->buttons.size(); ++i) {
    EXPECT_TRUE(hub->buttons[i]->interactable) << i;
    EXPECT_TRUE(hub->buttonSounds[i]->playOnClick) << i;
  }
}

}  // namespace
