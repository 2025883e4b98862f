// Every scene of the build, opened at each screen shape the game adapts to and
// at shapes between them: what a child or parent must tap, drag or read lies
// inside the screen, the characters who stand in the scene and the hint finger
// are not cut by its edges, and the background covers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/input/box_collider.h"
#include "engine/physics/collider2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/find.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "framework/scene_management/scene_loader_base.h"
#include "game/foundation/finger_tutorial/finger.h"
#include "tests/game/foundation/game_fixture.h"

namespace {

using engine::Bounds;

struct Size {
  int w, h;
};
// 16:9 (the reference), 4:3, 18:9 and 19.5:9, then shapes between them: 16:10
// and 3:2 (the narrowest taken as 16:9 and as 4:3) and 2.08:1.
const Size kSizes[] = {{1280, 720}, {1024, 768}, {1440, 720}, {1560, 720}, {1280, 800}, {1080, 720}, {1500, 720}};

std::vector<std::string> BuildScenes() {
  std::ifstream in(std::string(VEXO_SOURCE_DIR) + "/content/build.json");
  auto doc = nlohmann::json::parse(in);
  return doc.at("scenes").get<std::vector<std::string>>();
}

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// The part of the world the main camera shows, as min and max corners.
struct View {
  float x0, y0, x1, y1;
  bool Holds(const Bounds& b, float slack) const {
    return b.min().x >= x0 - slack && b.max().x <= x1 + slack && b.min().y >= y0 - slack && b.max().y <= y1 + slack;
  }
  float Inside(const Bounds& b) const {
    float w = std::max(0.0f, std::min(b.max().x, x1) - std::max(b.min().x, x0));
    float h = std::max(0.0f, std::min(b.max().y, y1) - std::max(b.min().y, y0));
    float area = b.size().x * b.size().y;
    return area > 0 ? w * h / area : 1;
  }
  // A character: how much of its width is inside, none when its head is cut at the top.
  float InsideAcross(const Bounds& b) const {
    float w = std::max(0.0f, std::min(b.max().x, x1) - std::max(b.min().x, x0));
    bool seen = b.max().y > y0 && b.min().y < y1;
    if (!seen || b.size().x <= 0) return seen ? 1 : 0;
    return b.max().y <= y1 + 0.05f ? w / b.size().x : w / b.size().x * Inside(b);
  }
  bool CoveredBy(const Bounds& b) const {
    return b.min().x <= x0 && b.max().x >= x1 && b.min().y <= y0 && b.max().y >= y1;
  }
  // Larger than the screen in a direction: a tap blocker or a full-screen shade.
  bool Dwarfed(const Bounds& b) const { return b.size().x >= x1 - x0 || b.size().y >= y1 - y0; }
};

View MainView() {
  engine::Camera* cam = engine::Camera::main();
  float h = cam->orthographic_size, w = h * cam->aspect();
  engine::Vector3 c = cam->transform()->position();
  return {c.x - w, c.y - h, c.x + w, c.y + h};
}

std::string Describe(const Bounds& b) {
  std::ostringstream s;
  s.precision(3);
  s << "(" << b.min().x << ", " << b.min().y << ")-(" << b.max().x << ", " << b.max().y << ")";
  return s.str();
}

// The home, back and skip buttons: always wholly on screen.
bool EdgeControl(const engine::SceneObject* o) {
  std::string n = Lower(o->name());
  return o->tag() == "but_menu" || n.find("menu button") != std::string::npos || n.find("back") != std::string::npos ||
         n.find("skip") != std::string::npos || n.find("home") != std::string::npos;
}

struct Seen {
  Bounds bounds;
  bool whole;              // must lie wholly inside: edge controls and clouds
  bool edge;               // and never be out of view
  bool character = false;  // judged across only: a close view may show it from the waist up
  engine::Vector3 at;      // where the object stands: a character's bounds sway as it moves in place
};

// What must be seen, by object name, with its world bounds now: colliders a
// child taps or drags (those with something drawn; stops and blockers are
// not seen), thought clouds, the hint finger (wholly) and the characters
// drawn on skeletons (the one who speaks, a queue, helpers waiting).
// Characters are judged up to 16:9: wider screens may show the edges of the
// places where they wait to walk in.

std::map<std::string, Seen> MustSee(const View& view, bool characters) {
  std::map<std::string, Seen> out;
  auto add = [&](engine::SceneObject* o, const Bounds& b, const char* what, bool whole) {
    if (!view.Dwarfed(b))
      out[o->name() + " (" + what + ")"] = {b, whole || EdgeControl(o), EdgeControl(o), false,
                                            o->transform()->position()};
  };
  auto drawn = [](engine::SceneObject* o) { return o->GetComponentInChildren<engine::Renderer>() != nullptr; };
  for (auto* c : engine::BoxCollider::All())
    if (c->enabled() && c->scene_object()->active_in_hierarchy() && drawn(c->scene_object()))
      add(c->scene_object(), c->bounds(), "collider", false);
  for (auto* c : engine::Collider2D::All())
    if (c->enabled() && c->scene_object()->active_in_hierarchy() && drawn(c->scene_object()))
      add(c->scene_object(), c->bounds(), "collider", false);
  for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
    std::string name = Lower(r->scene_object()->name() + " " + (r->sprite ? r->sprite->name() : std::string()));
    if (name.find("cloud") != std::string::npos && r->color.a > 0.5f && r->sorting_layer_name != "Background")
      add(r->scene_object(), r->bounds(), "cloud", true);
  }
  for (auto* k : engine::FindObjectsOfType<engine::SkeletonAnimation>()) {
    if (!k->enabled() || !k->scene_object()->active_in_hierarchy() || k->sorting_layer_name == "Background") continue;
    if (k->scene_object()->GetComponent<Vexo_Tutorials::Finger>())
      add(k->scene_object(), k->bounds(), "finger", true);
    else if (characters) {
      add(k->scene_object(), k->bounds(), "character", false);
      auto it = out.find(k->scene_object()->name() + " (character)");
      if (it != out.end()) it->second.character = true;
    }
  }
  return out;
}

// UI buttons, in pixels, against the screen.
std::vector<std::string> ButtonsOffScreen(int w, int h) {
  std::vector<std::string> out;
  for (auto* b : engine::FindObjectsOfType<engine::Button>()) {
    auto* rt = b->scene_object()->rect_transform();
    engine::Vector2 c[4];
    if (!b->IsInteractable() || !rt || !engine::rect_utility::ScreenCorners(rt, c)) continue;
    float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
    float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
    if (x0 < -1 || y0 < -1 || x1 > w + 1 || y1 > h + 1) out.push_back(b->scene_object()->name());
  }
  return out;
}

// A backdrop (a background sprite nearly as tall as the view) must cover it;
// a scene drawn on the camera's colour has none.
bool Bare(const View& view) {
  bool backdrop = false;
  for (auto* r : engine::FindObjectsOfType<engine::SpriteRenderer>()) {
    if (r->sorting_layer_name != "Background" || !r->sprite) continue;
    if (view.CoveredBy(r->bounds())) return false;
    backdrop = backdrop || r->bounds().size().y >= 0.9f * (view.y1 - view.y0);
  }
  return backdrop;
}

// A tappable object or a character a good part on screen must be nearly all
// inside (a character is judged across: a close view may cut it at the waist,
// not at the sides or over its head); one on
// screen at 16:9 must be on screen at the same moment at every other shape;
// edge controls, clouds and the hint finger lie wholly inside. Objects still on
// their way (moved in the last tenth of a second; a character, its feet),
// everything while the camera moves or zooms, and ones parked wholly out of
// view are not judged.
class ScenesOnScreen : public ::testing::TestWithParam<std::string> {};

TEST_P(ScenesOnScreen, WhatMustBeTappedOrSeenIsInsideTheScreenAtEveryAspect) {
  constexpr int kSeconds = 18;
  const std::string& scene = GetParam();
  std::vector<std::set<std::string>> reference(kSeconds);  // on screen at 16:9, per second
  for (const Size& size : kSizes) {
    const bool is_reference = &size == &kSizes[0];
    const bool characters = size.w * 9 <= size.h * 16;
    SCOPED_TRACE(scene + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
    auto o = game_test::GameOptions();
    o.width = size.w;
    o.height = size.h;
    engine::testing::TestEngine te(o);
    ASSERT_TRUE(game_test::Settle(te));
    Vexo::SceneManagement::SceneLoaderBase::SwitchToScene(scene);
    ASSERT_TRUE(te.StepUntil(
        [&] { return game_test::Idle() && Vexo::SceneManagement::SceneLoaderBase::GetCurrentSceneName() == scene; },
        600));
    std::set<std::string> off, buttons;
    bool bare = false;
    for (int second = 0; second < kSeconds; ++second) {
      View was_view = MainView();
      auto before = MustSee(was_view, characters);
      te.Step(6);
      if (Vexo::SceneManagement::SceneLoaderBase::GetCurrentSceneName() != scene) break;
      View view = MainView();
      // While the camera moves or zooms, what it passes is on its way too.
      bool camera_moving = std::abs(view.x0 - was_view.x0) + std::abs(view.x1 - was_view.x1) +
                               std::abs(view.y0 - was_view.y0) + std::abs(view.y1 - was_view.y1) >
                           0.01f;
      for (auto& [name, seen] : camera_moving ? decltype(before){} : MustSee(view, characters)) {
        auto was = before.find(name);
        if (was == before.end()) continue;
        // A character on its way has moved its feet; its arms and tail sway anyway.
        engine::Vector3 moved =
            seen.character ? was->second.at - seen.at : was->second.bounds.center - seen.bounds.center;
        if (moved.magnitude() > 0.01f) continue;
        float inside = seen.character ? view.InsideAcross(seen.bounds) : view.Inside(seen.bounds);
        bool wanted = reference[second].count(name) > 0;
        if (is_reference && inside >= 0.999f) reference[second].insert(name);
        bool fault = seen.whole ? inside < 0.999f && (inside > 0 || wanted || seen.edge)
                                : (inside > 0.25f && inside < 0.8f) || (wanted && inside < 0.8f);
        if (fault) off.insert(name + " " + Describe(seen.bounds));
      }
      for (auto& name : ButtonsOffScreen(size.w, size.h)) buttons.insert(name);
      bare = bare || Bare(view);
      te.Step(54);
    }
    for (auto& name : off) ADD_FAILURE() << "off screen: " << name;
    for (auto& name : buttons) ADD_FAILURE() << "button off screen: " << name;
    EXPECT_FALSE(bare) << "the background leaves bare screen";
  }
}

// InitScene passes on to the main menu at once.
INSTANTIATE_TEST_SUITE_P(EveryScene, ScenesOnScreen, ::testing::ValuesIn([] {
                           auto all = BuildScenes();
                           std::erase(all, std::string("InitScene"));
                           return all;
                         }()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
