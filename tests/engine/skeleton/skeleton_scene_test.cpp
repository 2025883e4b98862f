// Skeletons and animators from resource files and scene data, run by the engine's frame.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/render_pipeline.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/skeleton_animation.h"
#include "tests/support/test_engine.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// Receives the clip's animation event and counts how often it arrives.
class Counter : public Behaviour {
 public:
  int hits = 0;
  void Hit() { ++hits; }
};
// Makes Hit reachable by name: the "function": "Hit" of the clip event has to match this string.
VEXO_REGISTER(Counter, engine::Behaviour) { b.Method("Hit", &Counter::Hit); }

// The stream is a temporary that closes at the end of the statement, so the file is complete
// before it is loaded.
void Write(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p) << text;
}

// Looks at the roots of the active scene, not at children, and gives null when no name matches.
SceneObject* Find(const char* name) {
  for (SceneObject* o : Scene::Active()->root_objects())
    if (o->name() == name) return o;
  return nullptr;
}

TEST(SkeletonSceneTest, LoadsFromResourcesAndRunsInTheFrame) {
  testing::TestEngine te;
  // The resource root is shared state, so it is saved here and put back at the end for later
  // tests.
  std::string old_root = Resources::root();
  fs::path content = fs::path(te.data_dir()) / "content";
  fs::path res = content / "Resources";
  Write(res / "Skel/Hero.skeleton.json", R"({
    "atlas": {"texture": "Skel/page", "regions": {"body": [0, 0, 16, 16]}},
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 1}],
    "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
    "skins": [{"name": "default", "attachments": {"body": {"body": {"width": 1, "height": 1}}}}],
    "animations": {"lift": {"bones": {"arm": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 1, "x": 0, "y": 1}]}}}}})");
  Write(res / "Anim/Door.controller.json", R"({
    "parameters": [{"name": "Open", "type": "trigger"}],
    "clips": [{"name": "shut", "length": 1, "loop": true}, {"name": "open", "length": 0.5, "events": [{"time": 0.25, "function": "Hit"}]}],
    "layers": [{"name": "Base Layer", "states": [{"name": "Shut", "clip": "shut"}, {"name": "Open", "clip": "open"}],
      "transitions": [{"from": "Shut", "to": "Open", "conditions": [{"parameter": "Open"}]}]}]})");
  SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(page, nullptr, SDL_MapRGBA(page->format, 255, 0, 0, 255));
  // IMG_SavePNG creates no folders; Skel exists because the skeleton file was written first.
  ASSERT_EQ(IMG_SavePNG(page, (res / "Skel/page.png").c_str()), 0);
  SDL_FreeSurface(page);
  // The root is the folder that contains Resources. "Skel/Hero" in the scene then means
  // Resources/Skel/Hero.skeleton.json.
  Resources::SetRoot(content.string());

  ASSERT_NE(te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Camera", "position": [0, 0, -10], "components": [{"type": "Camera"}]},
    {"id": 2, "name": "Hero", "position": [2, 0, 0], "components": [
      {"type": "SkeletonAnimation", "skeleton_data": "Skel/Hero", "animation_name": "lift", "loop": false}]},
    {"id": 3, "name": "Pin", "components": [{"type": "BoneFollower", "skeleton_animation": {"ref": 2}, "bone_name": "arm"}]},
    {"id": 4, "name": "Door", "components": [{"type": "Animator", "controller": "Anim/Door"}, {"type": "Counter"}]}
  ]})"),
            nullptr);
  // One second is the full length of "lift", so the arm has moved up by 1.
  te.StepSeconds(1.0f);
  auto* hero = Find("Hero")->GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(hero && hero->valid());
  EXPECT_EQ(hero->skeleton()->skin_name(), "default");
  Vector3 pin = Find("Pin")->transform()->position();
  // Hero stands at x = 2 and the arm is 1 further along, so the follower lands at 3.
  EXPECT_NEAR(pin.x, 3, 1e-3f);
  EXPECT_NEAR(pin.y, 1, 0.02f);
  // Headless frames work out bounds only for visibility listeners: ask for all.
  RenderPipeline::UpdateVisibility();
  EXPECT_TRUE(hero->is_visible()) << "seen by the camera";

  auto* door = Find("Door")->GetComponent<Animator>();
  auto* counter = Find("Door")->GetComponent<Counter>();
  ASSERT_TRUE(door && door->runtime_controller());
  EXPECT_EQ(door->GetCurrentAnimatorStateInfo().full_path, "Base Layer.Shut");
  door->SetTrigger("Open");
  // Long enough for the 0.5 s clip to run out with its event at 0.25 s passed. Were the clip to
  // repeat, Hit would be called again.
  te.StepSeconds(1.0f);
  EXPECT_EQ(door->GetCurrentAnimatorStateInfo().name, "Open");
  EXPECT_EQ(counter->hits, 1) << "a one-shot clip fires its event once";
  Resources::SetRoot(old_root);
}

}  // namespace
}  // namespace engine
