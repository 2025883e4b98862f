// The committed character rig and sprites, as the scenes load them: every
// skin dresses every body part from a sprite that exists, and the animations
// the characters' state machines name are all there.
#include <gtest/gtest.h>

#include <string>

#include "engine/assets/resources.h"
#include "engine/render/texture.h"
#include "engine/skeleton/skeleton.h"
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
    // Standing: the head is above the hip, the feet at the root.
    sk.UpdateWorldTransform();
    EXPECT_GT(sk.FindBone("head")->world_y, sk.FindBone("hip")->world_y);
  }
}

TEST(ArtContentTest, TheRigHasTheAnimationsTheCharactersPlay) {
  testing::TestEngine te;
  SkeletonData* data = Resources::Load<SkeletonData>(kRig);
  ASSERT_NE(data, nullptr);
  for (const char* anim : {"Idle", "Walk", "Run", "Talk", "Sit", "SitCorn", "Thought", "SitJump", "Eat", "Joy"}) {
    const Animation* a = data->FindAnimation(anim);
    ASSERT_NE(a, nullptr) << anim;
    EXPECT_GT(a->duration, 0) << anim;
  }
  // The sit jump tells the walker when to start moving.
  EXPECT_EQ(data->FindAnimation("SitJump")->EventTimes("AnimationEvent_StartJumpMovement").size(), 1u);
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
