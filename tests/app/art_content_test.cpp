// The committed character rig and sprites, as the scenes load them: every
// skin dresses every body part from a sprite that exists, and the animations
// the characters' state machines name are all there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/animation/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/scene.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/skeleton_data.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

constexpr const char* kRig = "Art/Characters/Rig";
constexpr const char* kSkins[] = {"Lumox", "Tovka", "Nimsa", "Orvel",   "Giraffe",  "Raccoon",
                                  "Puma",  "Cat",   "Dog",   "MiniPig", "Inspector"};

TEST(ArtContentTest, EverySkinDressesEveryBodyPartFromALoadedSprite) {
  testing::TestEngine te;
  SkeletonData* data = Resources::Load<SkeletonData>(kRig);
  ASSERT_NE(data, nullptr);
  EXPECT_FALSE(te.HasLogContaining("Skeleton data")) << "the rig loads without complaints";
  ASSERT_NE(data->default_skin(), nullptr);
  for (const char* name : kSkins) {
    SCOPED_TRACE(name);
    Skeleton sk(data);
    ASSERT_TRUE(sk.SetSkin(name));
    sk.SetToSetupPose();
    for (const char* slot :
         {"head", "body", "eye_l", "eye_r", "mouth", "arm_l", "arm_r", "leg_l", "leg_r", "tail", "ear_l", "ear_r"}) {
      Slot* s = sk.FindSlot(slot);
      ASSERT_NE(s, nullptr) << slot;
      auto* region = dynamic_cast<RegionAttachment*>(s->attachment());
      ASSERT_NE(region, nullptr) << slot;
      EXPECT_NE(region->region.texture.get(), nullptr) << slot;
      EXPECT_GT(region->width, 0) << slot;
    }
    // The blink and the talking mouth swap attachments by name in every skin.
    for (auto [slot, att] : {std::pair{"eye_l", "eye_closed"}, {"mouth", "mouth_open"}, {"mouth", "mouth_chew"}})
      EXPECT_NE(sk.GetAttachment(slot, att), nullptr) << slot << " " << att;
    // Taps find the character by a box over all of it.
    EXPECT_NE(dynamic_cast<BoundingBoxAttachment*>(sk.FindSlot("hitbox")->attachment()), nullptr);
    // Standing: the head is above the hip, the feet at the root.
    sk.UpdateWorldTransform();
    EXPECT_GT(sk.FindBone("head")->world_y, sk.FindBone("hip")->world_y);
  }
}

TEST(ArtContentTest, TheRigHasTheAnimationsTheCharactersPlay) {
  testing::TestEngine te;
  SkeletonData* data = Resources::Load<SkeletonData>(kRig);
  ASSERT_NE(data, nullptr);
  for (const char* anim : {"Idle", "Walk", "Run", "Talk", "Sit", "SitCorn", "Thought", "SitJump", "Eat", "Joy", "Laugh",
                           "No", "Shrug", "Show", "Take", "Carry"}) {
    const Animation* a = data->FindAnimation(anim);
    ASSERT_NE(a, nullptr) << anim;
    EXPECT_GT(a->duration, 0) << anim;
  }
  // The sit jump tells the walker when to start moving.
  EXPECT_EQ(data->FindAnimation("SitJump")->EventTimes("AnimationEvent_StartJumpMovement").size(), 1u);
}

// The shared state machine drives the rig: a held pose by its bool, and the
// talking mouth on its own layer over a walk.
TEST(ArtContentTest, CharacterControllerWalksAndTalksAtOnce) {
  testing::TestEngine te;
  Scene* scene = te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "Cat", "components": [
      {"type": "SkeletonAnimation", "skeleton_data": "Art/Characters/Rig", "initial_skin": "Cat"},
      {"type": "Animator", "controller": "Art/Characters/Character"}]}]})");
  ASSERT_NE(scene, nullptr);
  SceneObject* cat = scene->root_objects().front();
  auto* anim = cat->GetComponent<Animator>();
  auto* skel = cat->GetComponent<SkeletonAnimation>();
  ASSERT_TRUE(anim && skel && skel->valid());
  te.Step(5);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  anim->SetBool("Walk", true);
  anim->SetBool("Talk", true);
  te.StepSeconds(0.5f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("Talk"));
  // Over a talk cycle the mouth opens and closes while the legs swing.
  bool open = false, smile = false;
  float leg_min = 1e9f, leg_max = -1e9f;
  for (int i = 0; i < 40; ++i) {
    te.Step();
    std::string m = skel->skeleton()->FindSlot("mouth")->attachment()->name;
    open |= m == "mouth_open";
    smile |= m == "mouth_smile";
    float r = skel->skeleton()->FindBone("leg_l")->rotation;
    leg_min = std::min(leg_min, r);
    leg_max = std::max(leg_max, r);
  }
  EXPECT_TRUE(open && smile);
  EXPECT_GT(leg_max - leg_min, 20);
  anim->SetBool("Walk", false);
  anim->SetBool("Talk", false);
  te.StepSeconds(0.5f);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(1).IsName("Quiet"));
  EXPECT_FALSE(te.HasLogContaining("no animation named"));
}

// Every art source has its committed sprite (and sidecar when it sets a pivot or a
// scale), and no sprite under Art/ outlives its source: the pipeline was run.
TEST(ArtContentTest, EverySourceHasItsSpriteAndNoSpriteOutlivesItsSource) {
  namespace fs = std::filesystem;
  const fs::path svg_root = fs::path(VEXO_SOURCE_DIR) / "tools/art/svg";
  const fs::path res = fs::path(VEXO_SOURCE_DIR) / "content/Resources";
  auto target = [&](const fs::path& svg) {
    fs::path rel = fs::relative(svg, svg_root).replace_extension(".png");
    auto first = *rel.begin();
    return first == "_resources" ? res / fs::relative(rel, first) : res / "Art" / rel;
  };
  int sources = 0;
  for (auto& e : fs::recursive_directory_iterator(svg_root)) {
    if (e.path().extension() != ".svg") continue;
    ++sources;
    fs::path png = target(e.path());
    EXPECT_TRUE(fs::exists(png)) << png << " for " << e.path();
    std::ifstream in(e.path());
    std::string head;
    std::getline(in, head);
    bool sets = head.find("data-pivot=") != std::string::npos || head.find("data-ppu=") != std::string::npos;
    EXPECT_EQ(fs::exists(png.string() + ".json"), sets) << png << ".json";
  }
  EXPECT_GT(sources, 0) << "no art sources found";
  for (auto& e : fs::recursive_directory_iterator(res / "Art")) {
    if (e.path().extension() != ".png") continue;
    fs::path svg = svg_root / fs::relative(e.path(), res / "Art").replace_extension(".svg");
    EXPECT_TRUE(fs::exists(svg)) << e.path() << " has no source";
  }
}

TEST(ArtContentTest, HintFingerTipIsItsPivot) {
  testing::TestEngine te;
  Sprite* finger = Resources::Load<Sprite>("Art/UI/finger");
  ASSERT_NE(finger, nullptr);
  // The tip is near the top-left, so a finger placed on a target touches it with its tip.
  EXPECT_LT(finger->pivot.x, 0.5f);
  EXPECT_GT(finger->pivot.y, 0.8f);
  EXPECT_FLOAT_EQ(finger->pixels_per_unit, 100);
}

}  // namespace
}  // namespace engine
