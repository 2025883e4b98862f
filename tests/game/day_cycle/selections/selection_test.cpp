/*
 * Covers the two screens where an activity is chosen, and the teacher's scene opened with nothing
 * to say. Some tests open the real scenes and wait for the greeting to end; the ProScreen tests
 * load a small scene from JSON so that cloud sizes and button scales are known. Day and activity
 * counters come from the prefs and are written before a scene opens. The static didWalking decides
 * whether the children walk in, so tests set it first and reset it afterwards.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/prefs/prefs.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_manager.h"
#include "game/day_cycle/selections/pro_selection.h"
#include "game/day_cycle/selections/shop_selection.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

using day_test::Open;
using E = PersonEventType;

// The raw pointers hold only while the scene is loaded. Call it after ShopCloudsShown has returned
// true, since it uses Instance without a null check.
std::vector<ShopSelectionCloud*> ShopClouds() {
  std::vector<ShopSelectionCloud*> out;
  for (auto& c : ShopSelectionMaster::Instance()->clouds) out.push_back(c.get());
  return out;
}

// Polled every frame while the scene starts, so it has to cope with a missing master and an empty
// list. The first cloud stands for all of them.
bool ShopCloudsShown() {
  auto* m = ShopSelectionMaster::Instance();
  return m && !m->clouds.empty() && m->clouds[0] && m->clouds[0]->scene_object()->active_self();
}

// On day 3 clouds 0 to 2 are open and the finger points at cloud 2, the newest. Day 5 is past the
// four clouds: all stay open and there is no finger.
TEST(ShopSelection, DayCounterOpensTheCloudsUpToTodayAndTheFingerTapsTodays) {
  struct Case {
    int day;
    std::vector<bool> open;
    int finger;  // the cloud the hint taps, -1 for none
  };
  const Case cases[] = {
      {1, {true, false, false, false}, 0},
      {3, {true, true, true, false}, 2},
      {4, {true, true, true, true}, 3},
      {5, {true, true, true, true}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day));
    engine::testing::TestEngine te(game_test::GameOptions());
    ASSERT_TRUE(game_test::Settle(te));
    engine::Prefs::SetInt("MDay", c.day);
    ASSERT_TRUE(Open(te, Vexo::Scenes::ShopSelection));
    ASSERT_TRUE(te.StepUntil(ShopCloudsShown, 1200));  // the teacher's greeting ends first
    te.StepSeconds(1);
    auto clouds = ShopClouds();
    ASSERT_EQ(clouds.size(), c.open.size());
    for (size_t i = 0; i < clouds.size(); ++i) {
      EXPECT_TRUE(clouds[i]->scene_object()->active_self()) << i;  // every cloud shows, open or not
      EXPECT_EQ(clouds[i]->Interactable(), c.open[i]) << i;
      EXPECT_EQ(clouds[i]->ThoughtRenderer()->color.r, c.open[i] ? 1.0f : 0.5f) << i;
    }
    auto* finger = ShopSelectionMaster::Instance()->Finger();
    // One second has already passed since the clouds showed, so this stops at 6 s, just before the
    // hint is due. The 2 s further down bring it to 8 s.
    te.StepSeconds(5);  // 7 s after the greeting, not before
    if (c.finger >= 0) {
      ASSERT_NE(finger, nullptr);
      EXPECT_FALSE(finger->IsPlaying());
    }
    te.StepSeconds(2);
    finger = ShopSelectionMaster::Instance()->Finger();
    if (c.finger < 0) {
      EXPECT_EQ(finger, nullptr);
      continue;
    }
    ASSERT_NE(finger, nullptr);
    EXPECT_TRUE(finger->IsPlaying());
    engine::Vector3 at = finger->GetFinger()->transform()->position();
    engine::Vector3 cloud = clouds[c.finger]->transform()->position();
    EXPECT_NEAR(at.x, cloud.x, 1.5f);
    EXPECT_NEAR(at.y, cloud.y, 1.5f);
  }
}

TEST(ShopSelection, GreyCloudsIgnoreTapsAndAnOpenOnePostsItsActivity) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  engine::Prefs::SetInt("MDay", 3);
  ASSERT_TRUE(Open(te, Vexo::Scenes::ShopSelection));
  ASSERT_TRUE(te.StepUntil(ShopCloudsShown, 1200));
  // Long enough for the hint to be running, so the checks below can tell a tap that leaves it
  // alone from one that stops it.
  te.StepSeconds(8);
  auto rec = day_test::Record();
  auto clouds = ShopClouds();
  clouds[3]->OnPointerDown();  // the tax inspector, from day 4
  EXPECT_TRUE(rec->events.empty());
  ASSERT_NE(ShopSelectionMaster::Instance()->Finger(), nullptr);
  EXPECT_TRUE(ShopSelectionMaster::Instance()->Finger()->IsPlaying());  // the hint goes on

  // Cleared first, so that finding it true below can come only from the tap.
  C_GameController::Instance()->StartPlayActionShop = false;
  clouds[2]->OnPointerDown();  // the action shop: the stock flag is set before the event goes out
  // No frame is stepped after the tap, so the event must go out inside OnPointerDown itself.
  ASSERT_EQ(rec->events.size(), 1u);
  EXPECT_EQ(rec->events[0], E::GO_TO_SHOP);
  EXPECT_TRUE(C_GameController::Instance()->StartPlayActionShop);
  EXPECT_FALSE(ShopSelectionMaster::Instance()->Finger()->IsPlaying());
}

// A selection screen of one cloud with one teacher button, and a teacher.
constexpr const char* kPro = R"({"objects": [
  {"id": 3, "name": "Teacher", "components": [
    {"type": "SkeletonAnimation", "skeleton_data": "Art/Characters/Rig", "initial_skin": "Orvel"},
    {"type": "Animator", "controller": "Art/Characters/Character"}, {"type": "Dummy"}]},
  {"id": 10, "name": "Cloud A", "position": [-3, 0, 0], "components": [
    {"type": "SpriteRenderer"}, {"type": "ProSelectionCloud", "buttons": [{"ref": 11, "component": "GoToTeacher"}],
     "thoughtRenderer": {"ref": 10, "component": "SpriteRenderer"}}]},
  {"id": 11, "name": "Go", "parent": 10, "components": [
    {"type": "GoToTeacher", "afterTeacherScene": "Clock", "_chooseGameClips": "kwb-7"}]},
  {"id": 20, "name": "Cloud B", "position": [3, 0, 0], "components": [
    {"type": "SpriteRenderer"}, {"type": "ProSelectionCloud", "buttons": [{"ref": 21, "component": "GoToTeacher"},
     {"ref": 22, "component": "GoToTeacher"}], "thoughtRenderer": {"ref": 20, "component": "SpriteRenderer"}}]},
  {"id": 21, "name": "B1", "parent": 20, "components": [{"type": "GoToTeacher"}]},
  {"id": 22, "name": "B2", "parent": 20, "components": [{"type": "GoToTeacher"}]},
  {"id": 5, "name": "Master", "components": [{"type": "ProSelectionMaster", "teacher": {"ref": 3, "component": "Dummy"},
    "clouds": [{"ref": 10, "component": "ProSelectionCloud"}, {"ref": 20, "component": "ProSelectionCloud"}]}]}
]})";

// Starts each test on the small screen above with the walk-in marked as done. SetUp must set
// didWalking before the scene loads. TearDown runs even when a test stops early, so the static
// does not leak into later tests.
struct ProScreen : ::testing::Test {
  engine::testing::TestEngine te{game_test::GameOptions()};
  ProSelectionCloud* a = nullptr;
  ProSelectionCloud* b = nullptr;
  void SetUp() override {
    ASSERT_TRUE(game_test::Settle(te));
    ProSelectionMaster::didWalking = true;
    te.LoadSceneJson(kPro, "ProSelection");
    te.Step(2);
    a = engine::FindObject("Cloud A")->GetComponent<ProSelectionCloud>();
    b = engine::FindObject("Cloud B")->GetComponent<ProSelectionCloud>();
  }
  void TearDown() override { ProSelectionMaster::didWalking = false; }
  // Buttons are hidden by shrinking them to scale 0, not by switching them off, so the scale tells
  // whether they show. The object must exist.
  static float Scale(const char* name) { return engine::FindObject(name)->transform()->local_scale().x; }
};

// An open cloud has scale 1.1 and a closed one 0.8 with a grey 0.5 tint. The steps go from none
// open to A, from A to B, and back to none.
TEST_F(ProScreen, TappedCloudsOpenCloseAndSwap) {
  EXPECT_EQ(Scale("Go"), 0);  // buttons start hidden
  a->OnPointerDown();
  te.StepSeconds(1);
  EXPECT_NEAR(a->transform()->local_scale().x, 1.1f, 1e-4);
  EXPECT_NEAR(b->transform()->local_scale().x, 0.8f, 1e-4);  // the first tap closes the others
  EXPECT_EQ(b->ThoughtRenderer()->color.r, 0.5f);
  EXPECT_EQ(Scale("Go"), 1);

  b->OnPointerDown();  // A's buttons shrink first, then A closes while B opens
  // One frame in, B must still have its closed size, because it waits for A's buttons to shrink.
  te.Step();
  EXPECT_NEAR(b->transform()->local_scale().x, 0.8f, 1e-4);
  te.StepSeconds(1.5f);
  EXPECT_EQ(Scale("Go"), 0);
  EXPECT_NEAR(a->transform()->local_scale().x, 0.8f, 1e-4);
  EXPECT_NEAR(b->transform()->local_scale().x, 1.1f, 1e-4);
  EXPECT_EQ(Scale("B1"), 1);
  EXPECT_EQ(Scale("B2"), 1);
  EXPECT_EQ(ProSelectionMaster::Instance()->CurrentActiveCloud(), b);

  b->OnPointerDown();  // the open cloud closes: none is open
  te.StepSeconds(1.5f);
  EXPECT_EQ(Scale("B2"), 0);
  EXPECT_NEAR(b->transform()->local_scale().x, 0.8f, 1e-4);
  EXPECT_EQ(ProSelectionMaster::Instance()->CurrentActiveCloud(), nullptr);
}

TEST_F(ProScreen, ATeacherButtonLoadsItsSceneOnceAfterTheLineWithoutTheTeacherScene) {
  std::map<std::string, int> loads;
  // The address of loads identifies this listener. It has to be removed before the test body ends,
  // because the fixture's engine outlives the map the lambda writes to.
  auto counter = engine::Delegate<void(engine::Scene*, engine::LoadSceneMode)>(
      &loads, [&loads](engine::Scene* s, engine::LoadSceneMode) { ++loads[s->name()]; });
  engine::SceneManager::scene_loaded().Add(counter);
  a->OnPointerDown();
  te.StepSeconds(1);
  auto* go = engine::FindObject("Go")->GetComponent<GoToTeacher>();
  go->Button_GoToScene();
  go->Button_GoToScene();  // a second tap while the cloud closes changes nothing
  // The open cloud closes first; then the buttons go off and the teacher says the line.
  auto* teacher = engine::FindObject("Teacher")->GetComponent<Dummy>();
  ASSERT_TRUE(te.StepUntil([&] { return !go->Interactable; }, 120));
  EXPECT_TRUE(teacher->GetAnimatorTransition("Talk"));
  EXPECT_EQ(day_test::SceneNow(), "ProSelection");
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 1200));
  // Leaves time for a second load to happen, if the double tap had caused one.
  te.StepSeconds(1);
  engine::SceneManager::scene_loaded().Remove(counter);
  EXPECT_EQ(loads["Clock"], 1);
  // Indexing the map gives 0 for a scene that was never loaded.
  EXPECT_EQ(loads["Teacher"], 0);
  // Both statics must be empty again, or a later visit to the teacher's scene would find a line
  // and a target left over from this one.
  EXPECT_TRUE(TeacherMaster::nextSceneAfter.empty());
  EXPECT_FALSE(static_cast<bool>(TeacherMaster::talkingBehavour));
}

// The cloud shows when the counter is a multiple of the period: 2 with period 2 does, 1 does not.
// A period of -1 works like 1. Zero cannot be a divisor, so it has its own cases: counter 0 shows
// and counter 2 does not.
TEST(ProSelection, TeacherCloudShowsOnTheCounterValuesOfItsPeriod) {
  struct Case {
    int counter, period;
    bool shows;
  };
  const Case cases[] = {{1, 2, false}, {2, 2, true}, {3, 1, true}, {3, -1, true}, {0, 0, true}, {2, 0, false}};
  // Made without a scene, as the answer depends on just the period field and the counter passed
  // in.
  ProSelectionMaster m;
  for (const Case& c : cases) {
    m.showTeacherCloudEveryXDay = c.period;
    EXPECT_EQ(m.TeacherCloudShows(c.counter), c.shows) << c.counter << " / " << c.period;
  }
}

TEST(ProSelection, FirstVisitWalksTheChildrenInAndShowsTheCloudsAfterTheGreeting) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  ProSelectionMaster::didWalking = false;
  // With the counter at 1 the teacher's cloud stays hidden, which the check on all the clouds
  // below expects.
  engine::Prefs::SetInt("MNClock", 1);
  ASSERT_TRUE(Open(te, Vexo::Scenes::ProSelection));
  auto* m = ProSelectionMaster::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->KidsArePlaced());
  for (auto& c : m->Clouds()) EXPECT_FALSE(c->scene_object()->active_self());
  ASSERT_TRUE(te.StepUntil([&] { return m->KidsArePlaced(); }, 1200));
  // Kids and kidsEnd run in parallel: child i must end at place i, sitting.
  for (size_t i = 0; i < m->Kids().size(); ++i) {
    EXPECT_NEAR(m->Kids()[i]->Position().x, m->kidsEnd[i]->position().x, 1e-3);
    EXPECT_TRUE(m->Kids()[i]->GetAnimatorTransition("Sit"));
  }
  // The clouds follow the teacher's greeting.
  ASSERT_TRUE(te.StepUntil([&] { return m->Clouds()[0]->scene_object()->active_self(); }, 1200));
  te.StepSeconds(0.5f);
  for (auto& c : m->Clouds()) EXPECT_EQ(c->scene_object()->active_self(), c.get() != m->teacherCloud.get());

  // The second visit of the run: seated from the first frame, clouds at once.
  ASSERT_TRUE(Open(te, Vexo::Scenes::Clock));
  // Going through Clock makes the selection scene load afresh, so the master has to be fetched
  // again; the old pointer went with its scene.
  ASSERT_TRUE(Open(te, Vexo::Scenes::ProSelection));
  m = ProSelectionMaster::Instance();
  EXPECT_TRUE(m->Kids()[0]->GetAnimatorTransition("Sit"));
  EXPECT_NEAR(m->Kids()[0]->Position().x, m->kidsEnd[0]->position().x, 1e-3);
  EXPECT_TRUE(m->Clouds()[0]->scene_object()->active_self());
  ProSelectionMaster::didWalking = false;
}

// On the screen's own data: after the teacher's line the three children's
// cheers start in one frame, each on a source of its own that is still on
// while the master hides the clouds and their buttons.
TEST(ProSelection, TheFoodButtonsThreeCheersStartTogether) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  ProSelectionMaster::didWalking = true;
  ASSERT_TRUE(Open(te, Vexo::Scenes::ProSelection));
  // A Ref turns null once the button's scene is gone, so the polling below can go on across the
  // scene change.
  engine::Ref<FoodSelectionButton> food(engine::FindObject("Food Button")->GetComponent<FoodSelectionButton>());
  ASSERT_EQ(food->sources.size(), 3u);
  food->Button_GoToScene();
  auto cheering = [food] {
    std::vector<std::string> clips;
    if (!food) return clips;  // the next scene is in
    // Keeps the part of the clip name after the last slash. With no slash, npos + 1 wraps to 0 and
    // the whole name is kept.
    for (auto& s : food->sources)
      if (s && s->is_playing() && s->clip) clips.push_back(s->clip->name().substr(s->clip->name().rfind('/') + 1));
    return clips;
  };
  ASSERT_TRUE(te.StepUntil([&] { return !cheering().empty(); }, 1200)) << "no cheer played";
  // The wait stops at the first frame in which any source plays, so finding all three here proves
  // they started in the same frame. The names follow the order of sources.
  EXPECT_EQ(cheering(), (std::vector<std::string>{"zv-1", "pa-1", "jn-1"}));
  EXPECT_EQ(te.CountLog("Can not play a disabled audio source"), 0);
  ProSelectionMaster::didWalking = false;
}

}  // namespace

// With no next scene stored, the teacher's scene must not strand the player. It logs the reason
// and returns to Clock by itself, so the test waits just for Clock.
TEST(TeacherScene, OpenedWithNothingStoredGoesBackToTheHubOnceItsTransitionHasEnded) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::Teacher);
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 1200));
  EXPECT_TRUE(te.HasLog("TeacherMaster: no scene stored to go on to; back to the hub"));
  // The fallback counts as a normal path: its message may be logged, but nothing in the whole run
  // may be logged as an error.
  for (const auto& line : te.log()) EXPECT_NE(line.type, engine::LogType::Error) << line.text;
}
