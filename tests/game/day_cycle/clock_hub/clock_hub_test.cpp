#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "engine/render/backend.h"
#include "engine/ui/image.h"
#include "game/day_cycle/clock_hub/clock_scene_controller.h"
#include "game/foundation/audio/c_audio.h"
#include "services/ads/rewarded_show_controller.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

using day_test::Open;
using day_test::Press;
using E = PersonEventType;
using L = C_Enums::LevelsNums;
constexpr E kNothing = E::GO_TO_RATE_ME;  // stands for "no event"

struct Day {
  int number = 2;
  L next = L::Start_day;
  int resume = 0;  // indexLastGame
  bool ads = true;
  bool game2_open = false;
  int stars = 0;
};

// Sets the controller as the day plan left it and opens the hub; the slot opens 1 s later.
void OpenHub(engine::testing::TestEngine& te, const Day& d) {
  auto* gc = C_GameController::Instance();
  gc->numberOfDay = d.number;
  gc->daySetted = true;
  gc->dayStart = false;
  gc->nextLevel = d.next;
  gc->indexLastGame = d.resume;
  gc->levelGame2Activated = d.game2_open;
  gc->countFilledStars = d.stars;
  day_test::SetAds(d.ads);
  // As the main menu leaves it: the activities left between cases bring no rate-me dialogue.
  engine::Prefs::SetInt("RateMeLogic", -1);
  ASSERT_TRUE(Open(te, Vexo::Scenes::Clock));
  te.StepSeconds(1.2f);
}

engine::Color ColorOf(const char* icon) { return engine::FindObject(icon)->GetComponent<engine::Image>()->color; }

TEST(ClockHub, EachIconPostsItsSlotsEventWhenItsSlotIsOpen) {
  struct Case {
    const char* name;
    Day day;
    const char* icon;
    E posted;
  };
  const Case cases[] = {
      {"start of day", {1, L::Start_day}, "Start Icon", E::GO_TO_PARKING},
      {"shop", {2, L::Game1}, "Shop Icon", E::GO_TO_SHOP_START},
      {"warehouse from day two", {2, L::Game1}, "Warehouse Icon", E::GO_TO_WAREHOUSE},
      {"no warehouse on day one", {1, L::Game1}, "Warehouse Icon", kNothing},
      {"lunch", {3, L::Lunch}, "Lunch Icon", E::GO_TO_BEFORE_LUNCH},
      {"locked game 2: its first activity", {2, L::Game2}, "Action Shop Icon", E::GO_TO_SHOP},
      {"locked game 2: not the tax inspector", {2, L::Game2}, "Tax Icon", kNothing},
      {"game 2 open with ads off", {2, L::Game2, 0, false}, "Tax Icon", E::GO_TO_TAX_INSPECTOR},
      {"game 2 open after three stars", {2, L::Game2, 0, true, true, 3}, "Tax Icon", E::GO_TO_TAX_INSPECTOR},
      {"the slot to resume wins over the next one", {2, L::End_day, 3}, "Action Shop Icon", E::GO_TO_SHOP},
      {"a slot that is not open", {2, L::Lunch}, "Start Icon", kNothing},
      {"end of day with ads off", {2, L::End_day, 0, false}, "Home Icon", E::GO_HOME},
      {"end of day once game 2 is open", {2, L::End_day, 0, true, true, 3}, "Home Icon", E::GO_HOME},
      {"end of day resumed", {2, L::End_day, 4}, "Home Icon", E::GO_HOME},
  };
  engine::testing::TestEngine te(day_test::DeviceOptions());
  ASSERT_TRUE(game_test::Settle(te));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OpenHub(te, c.day);
    auto rec = day_test::Record();
    Press(c.icon);
    Press(c.icon);  // a second tap starts nothing more
    if (c.posted == kNothing) {
      EXPECT_TRUE(rec->events.empty());
    } else {
      ASSERT_EQ(rec->events.size(), 1u);
      EXPECT_EQ(rec->events[0], c.posted);
    }
    EvenetManager::Instance()->RemoveListener(rec.get());
    ASSERT_TRUE(te.StepUntil(game_test::Idle, 600));
  }
}

TEST(ClockHub, HandTurnsFromTheSlotBeforeAndFromTheEndOfDayAtTheStartOfADay) {
  engine::testing::TestEngine te(day_test::DeviceOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto angle_to = [](const char* slot) {
    auto* hub = engine::FindObjectOfType<ClockSceneController>();
    auto* target = engine::FindObject(slot)->transform();
    return ClockSceneController::ArrowAngle(hub->arrow->position(), target->position());
  };
  auto hand = [] { return engine::FindObjectOfType<ClockSceneController>()->arrow->euler_angles().z; };
  auto same = [](float a, float b) { return std::abs(std::remainder(a - b, 360.0f)) < 0.5f; };
  auto near = [](float a, float b) { return std::abs(std::remainder(a - b, 360.0f)) < 8; };  // one frame into the turn

  OpenHub(te, {2, L::Lunch});
  EXPECT_TRUE(same(hand(), angle_to("Lunch")));

  // Right after the trip home the turn starts at the end of day.
  C_GameController::Instance()->dayStart = true;
  C_GameController::Instance()->nextLevel = L::Start_day;
  engine::Ref<ClockSceneController> old(engine::FindObjectOfType<ClockSceneController>());
  Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::Clock);
  ASSERT_TRUE(te.StepUntil([&old] {
    auto* hub = engine::FindObjectOfType<ClockSceneController>();
    return hub && hub != old.get() && hub->has_started();
  }));
  EXPECT_TRUE(near(hand(), angle_to("End of Day"))) << hand() << " " << angle_to("End of Day");
  ASSERT_TRUE(te.StepUntil(game_test::Idle, 600));
  EXPECT_FALSE(C_GameController::Instance()->dayStart);
  te.StepSeconds(1.2f);
  EXPECT_TRUE(same(hand(), angle_to("Start of Day"))) << hand() << " " << angle_to("Start of Day");
}

// The scene's own clips and stars: the melody under the hub, the tick while the
// hand turns, then the day's start with its burst of stars as the slot opens.
TEST(ClockHub, TheHubIsHeardAndTheDayStartsWithStars) {
  engine::testing::TestEngine te(day_test::DeviceOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto* gc = C_GameController::Instance();
  gc->daySetted = false;
  gc->dayStart = false;
  gc->nextLevel = L::Start_day;
  gc->indexLastGame = 0;
  ASSERT_TRUE(Open(te, Vexo::Scenes::Clock));
  auto playing = [] {
    engine::AudioSource* s = C_Audio::Instance()->ma_Audio.get();
    return s->is_playing() && s->clip ? s->clip->name() + (s->loop ? " (loop)" : "") : std::string("nothing");
  };
  engine::AudioSource* music = gc->fonMelodyAudioSource.get();
  ASSERT_TRUE(music && music->clip);
  EXPECT_EQ(music->clip->name(), "Sounds/NonLanguage/clock-melody");
  EXPECT_EQ(playing(), "Sounds/NonLanguage/clock-tick (loop)");
  auto* hub = engine::FindObjectOfType<ClockSceneController>();
  ASSERT_NE(hub->particle.get(), nullptr);
  EXPECT_EQ(hub->particle->particle_count(), 0);

  te.StepSeconds(1.2f);
  EXPECT_EQ(playing(), "Sounds/NonLanguage/day-start");
  EXPECT_GT(hub->particle->particle_count(), 20);
  te.StepSeconds(2.5f);
  EXPECT_EQ(hub->particle->particle_count(), 0) << "one burst, not a loop";

  // Another slot: the hand's stop sounds once; the tick's loop does not carry over to it.
  OpenHub(te, {2, L::Lunch});
  EXPECT_EQ(playing(), "Sounds/NonLanguage/clock-stop");
  te.StepSeconds(1);
  EXPECT_EQ(playing(), "nothing");
}

TEST(ClockHub, DayNumberShowsYesterdayUntilTheDayStartsAndWrapsAfterNinetyNine) {
  engine::testing::TestEngine te(day_test::DeviceOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto* gc = C_GameController::Instance();
  auto digits = [] {
    auto* hub = engine::FindObjectOfType<ClockSceneController>();
    std::string shown;
    for (auto it = hub->numbersSpriteRenderers.rbegin(); it != hub->numbersSpriteRenderers.rend(); ++it)
      if ((*it)->color.a > 0 && (*it)->sprite) shown += (*it)->sprite->name().back();
    return shown;
  };
  struct Case {
    int stored;
    const char* before;
    const char* after;
    int day_after;
  };
  for (const Case& c : {Case{12, "11", "12", 12}, Case{100, "1", "1", 1}, Case{1, "", "1", 1}}) {
    SCOPED_TRACE(c.stored);
    gc->numberOfDay = c.stored;
    gc->daySetted = false;
    gc->dayStart = false;
    gc->nextLevel = L::Start_day;
    gc->indexLastGame = 0;
    ASSERT_TRUE(Open(te, Vexo::Scenes::Clock));
    EXPECT_EQ(digits(), c.before);
    te.StepSeconds(1.2f);
    EXPECT_EQ(digits(), c.after);
    EXPECT_TRUE(gc->daySetted);
    EXPECT_EQ(gc->numberOfDay, c.day_after);
  }
}

TEST(ClockHub, LockedGameTwoOnDayOneShowsTheLockAndMovesOnToTheEndOfDay) {
  engine::testing::TestEngine te(day_test::DeviceOptions());
  ASSERT_TRUE(game_test::Settle(te));
  OpenHub(te, {1, L::Game2});
  auto* lock = engine::FindObject("Lock");
  ASSERT_NE(lock, nullptr);
  EXPECT_EQ(day_test::ButtonOf("Action Shop Icon")->interactable, false);

  // A tap on the lock offers the video; no video is ready, so the 5 s wait starts again.
  Press("Lock");
  te.StepSeconds(1.2f);
  ASSERT_NE(engine::FindObject("Rewarded Video"), nullptr);
  if (const char* shot = std::getenv("VEXO_TEST_SHOTS"))
    if (auto* backend = engine::RenderBackend::current())
      backend->SaveScreenshot(std::string(shot) + "/clock_locked_game_2.png");
  Press("Lock");  // a second tap while the offer is up changes nothing
  Press("Rewarded Video");
  te.StepSeconds(4.5f);
  EXPECT_FALSE(day_test::ButtonOf("Home Icon")->interactable);
  te.StepSeconds(1 + 1.2f);
  EXPECT_TRUE(day_test::ButtonOf("Home Icon")->interactable);
  EXPECT_EQ(engine::FindObject("Lock"), nullptr);
}

// From day two the locked slot's first icon is played by a real tap: the lock
// sits on the icons still locked and takes the taps there.
TEST(ClockHub, LockedGameTwoLeavesItsFirstIconFreeToTap) {
  engine::testing::TestEngine te(day_test::DeviceOptions());
  ASSERT_TRUE(game_test::Settle(te));
  OpenHub(te, {2, L::Game2});
  te.StepSeconds(1);  // the lock has scaled in
  ASSERT_NE(engine::FindObject("Lock"), nullptr);
  auto rec = day_test::Record();
  day_test::TapUi(te, "Tax Icon");
  te.StepSeconds(1.2f);
  EXPECT_NE(engine::FindObject("Rewarded Video"), nullptr);
  EXPECT_TRUE(rec->events.empty());
  day_test::TapUi(te, "Action Shop Icon");
  EXPECT_EQ(rec->events, std::vector<E>{E::GO_TO_SHOP});
  EvenetManager::Instance()->RemoveListener(rec.get());
  ASSERT_TRUE(te.StepUntil(game_test::Idle, 600));
}

// Three finished days earn the three stars; the third opens game 2 for good.
TEST(ClockHub, EachDayEndedWhileLockedEarnsAStarAndTheThirdOpensGameTwo) {
  engine::testing::TestEngine te(day_test::DeviceOptions());
  ASSERT_TRUE(game_test::Settle(te));
  auto* gc = C_GameController::Instance();
  int stars = 0;
  for (int day = 1; day <= 3; ++day) {
    SCOPED_TRACE(day);
    OpenHub(te, {day, L::End_day, 0, true, false, stars});
    auto rec = day_test::Record();
    Press("Home Icon");
    te.StepSeconds(0.3f);
    EXPECT_TRUE(rec->events.empty());  // the star flies first
    ASSERT_TRUE(te.StepUntil([&] { return !rec->events.empty(); }, 600));
    EXPECT_EQ(rec->events, std::vector<E>{E::GO_HOME});
    stars = gc->countFilledStars;
    EXPECT_EQ(stars, day);
    EXPECT_EQ(gc->levelGame2Activated, day == 3);
    EvenetManager::Instance()->RemoveListener(rec.get());
    ASSERT_TRUE(te.StepUntil(game_test::Idle, 900));
  }
  // Stars saved by GO_HOME survive the menu's restore.
  EXPECT_EQ(engine::Prefs::GetInt("countStars", 0), 3);
  OpenHub(te, {4, L::Game2, 0, true, true, 3});
  EXPECT_FALSE(engine::FindObject("Star Place 1"));
  EXPECT_TRUE(day_test::ButtonOf("Tax Icon")->interactable);
  EXPECT_EQ(ColorOf("Tax Icon").a, 1);
}

TEST(ClockHub, ACompletedVideoAsTheThirdStarOpensEveryGameTwoIcon) {
  engine::testing::TestEngine te(day_test::DeviceOptions());
  ASSERT_TRUE(game_test::Settle(te));
  OpenHub(te, {3, L::Game2, 0, true, false, 2});
  EXPECT_FALSE(day_test::ButtonOf("Tax Icon")->interactable);
  int unlocked = 0;
  engine::Delegate<void()> count(&unlocked, [&unlocked] { ++unlocked; });
  ClockSceneController::level2ActivatedFromRewarded() += count;
  Vexo::ADS::RewardedShowController::rewardedSuccess().Invoke();
  te.StepSeconds(0.6f);
  EXPECT_EQ(unlocked, 1);
  EXPECT_TRUE(C_GameController::Instance()->levelGame2Activated);
  EXPECT_TRUE(day_test::ButtonOf("Tax Icon")->interactable);
  EXPECT_EQ(ColorOf("Tax Icon").r, 1);
  // Kept at once: the video's star does not wait for the end of the day.
  EXPECT_EQ(engine::Prefs::GetInt("countStars", 0), 3);
  te.StepSeconds(2.5f);
  EXPECT_TRUE(day_test::ButtonOf("Action Shop Icon")->interactable);
  ClockSceneController::level2ActivatedFromRewarded() -= count;
}

}  // namespace

namespace {

// The hub wakes before its slot here: the slot still settles its lock first.
// On a desktop build no ad runs and no star can fly, so game 2 is open too,
// though the interstitial flag stays on.
TEST(ClockHub, ASlotIsReadyBeforeTheHubReadsItWhateverTheWakeOrder) {
  for (bool device : {true, false}) {
    SCOPED_TRACE(device);
    engine::testing::TestEngine te(device ? day_test::DeviceOptions() : game_test::GameOptions());
    ASSERT_TRUE(game_test::Settle(te));
    auto* gc = C_GameController::Instance();
    gc->numberOfDay = 2;
    gc->nextLevel = L::Game2;
    gc->indexLastGame = 0;
    gc->dayStart = false;
    day_test::SetAds(!device);  // no interstitials on the device: game 2 is open from the start
    te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Hub", "components": [{"type": "ClockSceneController", "lockButton": {"ref": 2},
      "arrow": {"ref": 3}, "levels": [{"ref": 4, "component": "ItemLevelController"}]}]},
    {"id": 2, "name": "Lock", "active": false},
    {"id": 3, "name": "Hand"},
    {"id": 4, "name": "Game 2", "components": [{"type": "ItemLevelController", "levelName": "Game2", "locked": true,
      "pos": {"ref": 4}, "levelsIcons": [{"ref": 5}]}]},
    {"id": 5, "name": "Icon", "parent": 4, "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]}]})");
    te.StepSeconds(1.2f);
    EXPECT_FALSE(engine::FindObject("Game 2")->GetComponent<ItemLevelController>()->locked);
    EXPECT_FALSE(engine::FindObject("Lock"));
    EXPECT_TRUE(day_test::ButtonOf("Icon")->interactable);
  }
}

}  // namespace
