// Every scene of the build: each home, back or skip button a child can see,
// tapped where it is drawn, leads to another scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/input/box_collider.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/find.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "game/day_cycle/selections/pro_selection.h"
#include "tests/game/bus_trip/trip_fixture.h"

namespace {

// When to look for ways out: once the scene has faded in, and once its
// opening has played.
constexpr float kMoments[] = {1, 4};

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

bool WayOut(const engine::SceneObject* o) {
  std::string n = Lower(o->name());
  for (const char* word : {"menu button", "back button", "home", "skip"})
    if (n.find(word) != std::string::npos) return true;
  return o->tag() == "but_menu";
}

bool Drawn(engine::SceneObject* o) {
  auto* r = o->GetComponentInChildren<engine::Renderer>();
  return r && r->enabled() && r->scene_object()->active_in_hierarchy();
}

struct Control {
  float moment;
  std::string name;
  engine::Vector2 screen;
};

// The ways out on screen now, with the screen point a tap lands on.
std::vector<Control> VisibleWaysOut() {
  std::vector<Control> out;
  auto* cam = engine::Camera::main();
  auto world = [&](engine::SceneObject* o, engine::Vector3 centre) {
    if (!cam || !WayOut(o) || !Drawn(o)) return;
    engine::Vector3 s = cam->WorldToScreenPoint(centre);
    out.push_back({0, o->name(), {s.x, s.y}});
  };
  for (auto* c : engine::BoxCollider::All())
    if (c->enabled() && c->scene_object()->active_in_hierarchy()) world(c->scene_object(), c->bounds().center);
  for (auto* c : engine::Collider2D::All())
    if (c->enabled() && c->scene_object()->active_in_hierarchy()) world(c->scene_object(), c->bounds().center);
  for (auto* b : engine::FindObjectsOfType<engine::Button>()) {
    engine::SceneObject* o = b->scene_object();
    auto* canvas = o->GetComponentInParent<engine::Canvas>();
    if (!WayOut(o) || !b->IsInteractable() || !o->active_in_hierarchy() || !canvas) continue;
    out.push_back({0, o->name(), canvas->root_canvas()->space().ToScreen(o->transform()->position())});
  }
  return out;
}

std::vector<std::string> BuildScenes() {
  std::ifstream in(std::string(VEXO_SOURCE_DIR) + "/content/build.json");
  auto all = nlohmann::json::parse(in).at("scenes").get<std::vector<std::string>>();
  std::erase(all, std::string("InitScene"));  // passes on to the main menu at once
  return all;
}

// Opens the scene as the day reaches it: the teacher's room with a line and a
// scene stored, the bus ride after the booth's sales; the rest by name.
bool Arrive(engine::testing::TestEngine& te, const std::string& scene) {
  using Vexo::SceneManagement::SceneLoaderBase;
  if (!game_test::Settle(te)) return false;
  if (scene == "Teacher") {
    // The teacher's room with a line to say and a scene to go on to.
    TeacherMaster::nextSceneAfter = "Astronomer";
    TeacherMaster::talkingBehavour = [](Dummy*) -> engine::Routine { co_yield engine::WaitSeconds{30}; };
    SceneLoaderBase::SwitchToScene(scene);
  } else if (scene == "InsideBus") {
    BusTrip::Start(0);
    if (!day_test::Open(te, Vexo::Scenes::TicketBooth)) return false;
    while (day_test::SceneNow() == "TicketBooth" && !SceneLoaderBase::IsLoadingLevel())
      if (!trip_test::SellOne(te, TicketGameMaster::Instance())) break;
  } else {
    SceneLoaderBase::SwitchToScene(scene);
  }
  return te.StepUntil([&] { return game_test::Idle() && day_test::SceneNow() == scene; }, 1800);
}

class SceneWaysOut : public ::testing::TestWithParam<std::string> {};

TEST_P(SceneWaysOut, EachVisibleHomeBackOrSkipButtonLeadsToAnotherScene) {
  const std::string& scene = GetParam();
  std::vector<Control> controls;
  {
    engine::testing::TestEngine te(game_test::GameOptions());
    ASSERT_TRUE(Arrive(te, scene));
    float now = 0;
    for (float moment : kMoments) {
      te.StepSeconds(moment - now);
      now = moment;
      if (day_test::SceneNow() != scene) break;
      for (Control c : VisibleWaysOut()) {
        bool known = std::any_of(controls.begin(), controls.end(), [&](const Control& k) { return k.name == c.name; });
        c.moment = moment;
        if (!known) controls.push_back(c);
      }
    }
  }
  for (const Control& c : controls) {
    SCOPED_TRACE(c.name);
    engine::testing::TestEngine te(game_test::GameOptions());
    ASSERT_TRUE(Arrive(te, scene));
    te.StepSeconds(c.moment);
    ASSERT_EQ(day_test::SceneNow(), scene);
    engine::Input::InjectPointerDown(c.screen);
    te.Step();
    engine::Input::InjectPointerUp(c.screen);
    EXPECT_TRUE(te.StepUntil([&] { return day_test::SceneNow() != scene; }, 60 * 10))
        << c.name << " at (" << c.screen.x << ", " << c.screen.y << ") leaves " << scene << " for nowhere";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, SceneWaysOut, ::testing::ValuesIn(BuildScenes()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
