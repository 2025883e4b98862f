#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "engine/physics/collider2d.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/bounding_box_follower.h"
#include "engine/skeleton/eye_constraint.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/skeleton/utility_bone.h"

namespace engine {
namespace {

// 60 frames make one second, so Frame(18) is 0.3 s.
constexpr float kDt = 1.0f / 60.0f;

// At rest the arm is at x = 1 and the hand at x = 2. "cap" exists in the red and blue skins with
// different widths, "crown" in red alone, and neither in default; the widths tell the tests which
// skin an attachment came from. "jump" lasts 0.5 s and "wave" 1 s, turning the arm at 90 degrees
// per second.
const char* kSkeleton = R"({
  "bones": [{"name": "root"},
            {"name": "arm", "parent": "root", "x": 1},
            {"name": "hand", "parent": "arm", "x": 1}],
  "slots": [{"name": "body", "bone": "root", "attachment": "torso"},
            {"name": "hat", "bone": "arm", "attachment": "cap", "color": "#ff0000ff"},
            {"name": "hit", "bone": "arm", "attachment": "box"}],
  "skins": [{"name": "default", "attachments": {
               "body": {"torso": {"type": "region", "region": "torso", "width": 1, "height": 2}},
               "hit": {"box": {"type": "boundingbox", "vertices": [0, 0, 1, 0, 1, 1]}}}},
            {"name": "red", "attachments": {"hat": {"cap": {"region": "red_cap", "width": 0.5, "height": 0.5},
                                                    "crown": {"region": "crown", "width": 0.6, "height": 0.6}}}},
            {"name": "blue", "attachments": {"hat": {"cap": {"region": "blue_cap", "width": 0.7, "height": 0.7}}}}],
  "events": {"step": {"int": 3}},
  "animations": {
    "wave": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
             "events": [{"time": 0.5, "name": "step"}]},
    "jump": {"bones": {"root": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 2}]}}},
    "bare": {"slots": {"hat": {"attachment": [{"time": 0, "name": ""}]}}}
  }
})";

// Makes a new instance of a registered system, so a test can run one phase without the others.
// Gives null for a name that isn't registered.
std::unique_ptr<EngineSystem> MakeSystem(const char* name) {
  for (auto& e : Systems::Entries())
    if (e.name == name) return e.make();
  return nullptr;
}

class SkeletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // The callback holds this, so TearDown has to unsubscribe it before the fixture is gone.
    log_id_ = Log::Subscribe([this](const std::string& m, const std::string&, LogType) { log_.push_back(m); });
    data_.reset(SkeletonData::FromJsonText(kSkeleton, "Hero"));
    obj_ = SceneObject::Create("Hero");
    anim_ = obj_->AddComponent<SkeletonAnimation>();
    // The component is handed a plain pointer. data_ is a member and is freed after TearDown has
    // destroyed the object, so the data outlives its user.
    anim_->SetSkeletonData(data_.get());
    // The clock is global; resetting it here and in TearDown keeps one test's time out of the
    // next.
    Time::Reset();
  }
  void TearDown() override {
    DestroyImmediate(obj_);
    for (auto* o : extra_) DestroyImmediate(o);
    Log::Unsubscribe(log_id_);
    Time::Reset();
  }
  // For objects outside the Hero tree, which would not go away with it. TearDown destroys them
  // after obj_.
  SceneObject* Extra(const char* name) {
    extra_.push_back(SceneObject::Create(name));
    return extra_.back();
  }
  // One engine frame of phase 9 on the fixed clock.
  void Frame(int n = 1) {
    // Made on first use and kept, so later calls go on with the same system.
    if (!sys_) sys_ = MakeSystem("SkeletonSystem");
    for (int i = 0; i < n; ++i) {
      // The clock moves first, so the system sees this frame's time step.
      Time::Advance(kDt);
      sys_->Animate();
    }
  }
  // Matches part of a line, so tests don't depend on the wording around it.
  bool Logged(const std::string& part) const {
    for (auto& l : log_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<SkeletonData> data_;
  SceneObject* obj_ = nullptr;
  SkeletonAnimation* anim_ = nullptr;
  std::vector<SceneObject*> extra_;
  std::unique_ptr<EngineSystem> sys_;
  std::vector<std::string> log_;
  int log_id_ = 0;
};

TEST_F(SkeletonTest, QueuedAnimationStartsWhenTheFirstEnds) {
  AnimationState* st = anim_->state();
  std::vector<std::string> order;
  int key = 0;
  // Listeners are added before SetAnimation; otherwise the start of "jump" would be missed.
  st->start.Add({&key, [&](TrackEntry* e) { order.push_back("start " + e->animation_name()); }});
  st->complete.Add({&key, [&](TrackEntry* e) { order.push_back("complete " + e->animation_name()); }});
  st->end.Add({&key, [&](TrackEntry* e) { order.push_back("end " + e->animation_name()); }});
  ASSERT_TRUE(st->SetAnimation(0, "jump", false));
  auto queued = st->AddAnimation(0, "wave", true, 0);
  ASSERT_TRUE(queued);
  // A delay of 0 asks for the end of the current animation, and the entry shows the time worked
  // out for that.
  EXPECT_FLOAT_EQ(queued->delay, 0.5f) << "after the 0.5 s of jump";
  Frame(29);
  EXPECT_EQ(st->GetCurrent(0)->animation_name(), "jump");
  // 29 frames are 29/60 s of a 0.5 s rise to 2, so y is 2 * 29/30, about 1.93.
  EXPECT_NEAR(anim_->skeleton()->FindBone("root")->y, 2 * 29 / 30.0f, 1e-3f);
  // Goes to frame 31, past 0.5 s, so the result doesn't hang on how 30 rounded steps add up.
  Frame(2);
  ASSERT_EQ(st->GetCurrent(0), queued.get());
  EXPECT_LT(queued->track_time, kDt + 1e-5f) << "only the time left over from the frame it started in";
  // The old animation completes and ends before the new one starts.
  std::vector<std::string> want = {"start jump", "complete jump", "end jump", "start wave"};
  EXPECT_EQ(order, want);
  // The replaced animation's bones went back to the setup pose.
  EXPECT_FLOAT_EQ(anim_->skeleton()->FindBone("root")->y, 0.0f);
}

TEST_F(SkeletonTest, QueueAfterALoopWaitsForTheEndOfThePass) {
  AnimationState* st = anim_->state();
  st->SetAnimation(0, "wave", true);
  Frame(18);  // 0.3 s into the 1 s loop
  auto next = st->AddAnimation(0, "jump", false, 0);
  // The delay counts from the start of the current entry: 0.3 s into a 1 s loop the pass ends at
  // 1.0, not at 0.3 or 0.7.
  EXPECT_FLOAT_EQ(next->delay, 1.0f);
  Frame(40);  // 0.97 s
  EXPECT_EQ(st->GetCurrent(0)->animation_name(), "wave");
  // 61 frames are about 1.02 s, just past the end of the pass.
  Frame(3);
  EXPECT_EQ(st->GetCurrent(0)->animation_name(), "jump");
  // An unknown name gives null and a log line, so callers must check the entry before using it.
  EXPECT_EQ(st->AddAnimation(0, "nothing", false, 0), nullptr);
  EXPECT_TRUE(Logged("no animation named 'nothing'"));
}

TEST_F(SkeletonTest, EventFiresAtItsTimeOnTheFixedClock) {
  const Animation* wave = data_->FindAnimation("wave");
  ASSERT_NE(wave, nullptr);
  EXPECT_FLOAT_EQ(wave->duration, 1.0f);
  EXPECT_EQ(wave->EventTimes("step"), std::vector<float>{0.5f});
  auto entry = anim_->state()->SetAnimation(0, "wave", true);
  std::vector<float> at;
  int value = 0;
  int key = 0;
  // Added to this one entry rather than to the state, so it hears the events of this animation
  // alone.
  entry->event.Add({&key, [&](TrackEntry* e, const SkeletonEvent& ev) {
                      at.push_back(e->track_time);
                      value = ev.int_value;
                      EXPECT_EQ(ev.name, "step");
                    }});
  Frame(120);  // two passes
  ASSERT_EQ(at.size(), 2u);
  // Track time runs on across loops, so the second pass fires at 1.5 and not at 0.5 again. An
  // event is noticed in the frame that passes it, so it may come up to one step late, but not
  // early.
  EXPECT_GE(at[0], 0.5f - 1e-5f);
  EXPECT_LT(at[0], 0.5f + kDt);
  EXPECT_GE(at[1], 1.5f - 1e-5f);
  EXPECT_LT(at[1], 1.5f + kDt);
  EXPECT_EQ(value, 3) << "the event's default value";
  // Time scale per skeleton: at half speed the event at 2.5 s of track time comes after 1 s.
  anim_->time_scale = 0.5f;
  // From 2 s at half speed, 50 frames reach 2 + 50/120, about 2.42, short of the event at 2.5; 20
  // more reach about 2.58.
  Frame(50);
  EXPECT_EQ(at.size(), 2u);
  Frame(20);
  EXPECT_EQ(at.size(), 3u);
}

TEST_F(SkeletonTest, SkinChangeWithSetupPoseResetsSlots) {
  Skeleton* sk = anim_->skeleton();
  EXPECT_EQ(sk->skin_name(), "default");
  EXPECT_EQ(sk->FindSlot("hat")->attachment(), nullptr) << "no cap in the default skin";
  ASSERT_NE(sk->FindSlot("body")->attachment(), nullptr);
  // Choosing a skin alone is followed by SetSlotsToSetupPose, which looks up the slot's setup
  // attachment "cap" in the new skin.
  ASSERT_TRUE(sk->SetSkin("red"));
  sk->SetSlotsToSetupPose();
  anim_->Update(0);
  auto* cap = dynamic_cast<RegionAttachment*>(sk->FindSlot("hat")->attachment());
  ASSERT_NE(cap, nullptr);
  EXPECT_FLOAT_EQ(cap->width, 0.5f);
  // "torso" is not in the red skin, so the lookup falls back to the default skin.
  EXPECT_NE(sk->FindSlot("body")->attachment(), nullptr) << "default-skin attachments still show";
  // Run-time changes to the slot...
  EXPECT_TRUE(sk->SetAttachment("hat", "crown"));
  sk->FindSlot("hat")->color = Color(0, 0, 1);
  // ...are reset by the next skin's setup pose.
  ASSERT_TRUE(sk->SetSkin("blue"));
  sk->SetSlotsToSetupPose();
  cap = dynamic_cast<RegionAttachment*>(sk->FindSlot("hat")->attachment());
  ASSERT_NE(cap, nullptr);
  EXPECT_EQ(cap->name, "cap");
  EXPECT_FLOAT_EQ(cap->width, 0.7f);
  // The setup colour comes from the slot's "#ff0000ff", so the blue set above is gone.
  EXPECT_EQ(sk->FindSlot("hat")->color, Color(1, 0, 0));
  // Unknown names change nothing.
  EXPECT_FALSE(sk->SetSkin("green"));
  EXPECT_EQ(sk->skin_name(), "blue");
  EXPECT_FALSE(sk->SetAttachment("hat", "crown")) << "crown is in the red skin only";
  // The refused crown must not clear the slot: the very same attachment is still shown.
  EXPECT_EQ(sk->FindSlot("hat")->attachment(), cap);
  EXPECT_FALSE(sk->SetAttachment("scarf", "cap"));
  EXPECT_TRUE(sk->SetAttachment("hat", ""));
  EXPECT_EQ(sk->FindSlot("hat")->attachment(), nullptr);
}

TEST_F(SkeletonTest, SkinSwapKeepsShownAttachmentsByName) {
  Skeleton* sk = anim_->skeleton();
  sk->SetSkin("red");
  sk->SetSlotsToSetupPose();
  sk->SetSkin("blue");  // no setup pose: the red cap becomes the blue cap
  auto* cap = dynamic_cast<RegionAttachment*>(sk->FindSlot("hat")->attachment());
  ASSERT_NE(cap, nullptr);
  // 0.7 is the width of the blue cap and 0.5 that of the red one, so the slot now holds the blue
  // skin's own object rather than the old one under the same name.
  EXPECT_FLOAT_EQ(cap->width, 0.7f);
}

TEST_F(SkeletonTest, ResettingAnEditedSkinShowsItsNewAttachments) {
  Skeleton* sk = anim_->skeleton();
  auto custom = std::make_shared<Skin>("custom skin");
  Skin* red = data_->FindSkin("red");
  int hat = sk->FindSlotIndex("hat");
  // Skin entries are found by slot index and name together. Copy gives a new object, so editing
  // the custom skin leaves red as it was.
  custom->SetAttachment(hat, "cap", red->GetAttachment(hat, "cap")->Copy());
  sk->SetSkin(custom);
  sk->SetSlotsToSetupPose();
  Attachment* first = sk->FindSlot("hat")->attachment();
  ASSERT_NE(first, nullptr);
  // Replace the entry, set the same skin again, refresh at once.
  auto second = red->GetAttachment(hat, "cap")->Copy();
  custom->SetAttachment(hat, "cap", second);
  // The skeleton already has this very Skin, so SetSkin must not treat it as no change; the slot
  // would go on showing the replaced entry.
  sk->SetSkin(custom);
  anim_->Update(0);
  EXPECT_EQ(sk->FindSlot("hat")->attachment(), second.get());
}

TEST_F(SkeletonTest, AttachmentTimelineClearsASlot) {
  Skeleton* sk = anim_->skeleton();
  // Puts a cap in the slot first. The default skin has none, so without this the slot would be
  // empty before the animation ran.
  sk->SetSkin("red");
  sk->SetSlotsToSetupPose();
  anim_->state()->SetAnimation(0, "bare", false);
  // The key lies at time 0, so one frame is enough to apply it.
  Frame(1);
  EXPECT_EQ(sk->FindSlot("hat")->attachment(), nullptr);
}

TEST_F(SkeletonTest, BoneFollowerTracksItsBone) {
  // The hand ends up at x = 4: 2 for the object, 1 for the arm and 1 for the hand.
  obj_->transform()->set_position({2, 0, 0});
  SceneObject* pin = Extra("Pin");
  pin->transform()->set_position({0, 0, 5});
  auto* f = pin->AddComponent<BoneFollower>();
  f->SetSkeleton(anim_);
  EXPECT_TRUE(f->SetBone("hand"));
  anim_->state()->SetAnimation(0, "wave", false);
  Frame(1);
  Vector3 p = pin->transform()->position();
  EXPECT_NEAR(p.x, 4, 1e-3f);
  // One frame turns the arm by 1.5 degrees and lifts the hand by about 0.026, which the tolerance
  // allows for.
  EXPECT_NEAR(p.y, 0, 0.05f);
  EXPECT_FLOAT_EQ(p.z, 5) << "z is kept";
  // 61 frames pass the end of the animation, which does not loop and so holds its last pose.
  Frame(60);  // the arm turned 90 degrees: the hand is above the elbow
  p = pin->transform()->position();
  EXPECT_NEAR(p.x, 3, 1e-3f);
  EXPECT_NEAR(p.y, 1, 1e-3f);
  EXPECT_NEAR(pin->transform()->euler_angles().z, 90, 1e-2f);
  // A mirrored skeleton mirrors the follower.
  obj_->transform()->set_local_euler_angles({0, 180, 0});
  Frame(1);
  // Half a turn about y flips the skeleton around x = 2, so the hand goes from 3 to 1.
  EXPECT_NEAR(pin->transform()->position().x, 1, 1e-3f);
  // Cleared: stays where it is.
  f->Clear();
  obj_->transform()->set_position({10, 10, 0});
  Frame(1);
  EXPECT_NEAR(pin->transform()->position().x, 1, 1e-3f);
  EXPECT_FALSE(f->valid());
  // Attaching again after Clear is allowed, but an unknown bone leaves the follower invalid.
  f->SetSkeleton(anim_);
  EXPECT_FALSE(f->SetBone("tail"));
  EXPECT_FALSE(f->valid());
}

TEST_F(SkeletonTest, BoundingBoxFollowerExposesTheCurrentPolygon) {
  SceneObject* hit = Extra("Hit");
  hit->transform()->set_position({1, 0, 0});
  auto* bb = hit->AddComponent<BoundingBoxFollower>();
  bb->skeleton_animation = anim_;
  bb->slot_name = "hit";
  // The fields were filled in after AddComponent, so Initialize is called here to read them.
  bb->Initialize(true);
  EXPECT_EQ(bb->attachment_names(), std::vector<std::string>{"box"});
  ASSERT_EQ(bb->points().size(), 3u);
  // The box hangs on the arm bone at x = 1; the follower sits there too.
  EXPECT_NEAR(bb->points()[1].x, 1, 1e-4f);
  EXPECT_NEAR(bb->points()[2].y, 1, 1e-4f);
  EXPECT_EQ(bb->current_attachment_name(), "box");
  ASSERT_NE(bb->collider(), nullptr);
  EXPECT_EQ(bb->collider()->points, bb->points());
  EXPECT_TRUE(bb->collider()->enabled());
  anim_->skeleton()->SetAttachment("hit", "");
  Frame(1);
  EXPECT_FALSE(bb->has_polygon());
  // The collider is switched off but kept, so the pointer remains usable.
  EXPECT_FALSE(bb->collider()->enabled());
}

TEST_F(SkeletonTest, EyesFollowATargetWithinTheirRadius) {
  SceneObject* eye = SceneObject::CreateChild(obj_->transform(), "Eye");
  eye->transform()->set_local_position({1, 1, 0});
  SceneObject* target = Extra("Target");
  auto* ec = obj_->AddComponent<EyeConstraint>();  // after the eyes exist: Awake takes the start positions
  ec->eyes = {eye->transform()};
  ec->radius = 0.25f;
  // Fast enough to cover the 0.25 radius within a single frame.
  ec->speed = 100;
  ec->Awake();
  ec->OnEnable();
  ec->ReloadStartPositions();
  EXPECT_EQ(eye->transform()->local_position(), Vector3(1, 1, 0));
  ec->target = target->transform();
  target->transform()->set_position({11, 1, 0});  // far to the right
  Frame(1);
  // The target is 10 units away, but the eye stops at the radius: 1 + 0.25.
  EXPECT_NEAR(eye->transform()->local_position().x, 1.25f, 1e-4f);
  target->transform()->set_position({1, 1, 0});  // at the centre: back to rest
  Frame(1);
  EXPECT_NEAR(eye->transform()->local_position().x, 1, 1e-4f);
  ec->target = nullptr;
  target->transform()->set_position({1, -9, 0});
  Frame(1);
  EXPECT_NEAR(eye->transform()->local_position().y, 1, 1e-4f) << "no target: the last target position holds";
  // ReloadStartPositions puts the eye back to its stored start; it does not take (5, 5) as a new
  // one.
  eye->transform()->set_local_position({5, 5, 0});
  ec->ReloadStartPositions();
  EXPECT_EQ(eye->transform()->local_position(), Vector3(1, 1, 0));
}

// An eye constraint drives a bone through its stand-in: the bone follows the
// moved object while overriding, and goes back to its setup place after.
TEST_F(SkeletonTest, AnOverridingBoneStandInCarriesAnEyeConstraintsMoveToTheBone) {
  SceneObject* eye = SceneObject::CreateChild(obj_->transform(), "Hand Bone");
  auto* stand_in = eye->AddComponent<UtilityBone>();
  stand_in->skeleton_animation = anim_;
  stand_in->bone_name = "hand";
  Frame(1);
  EXPECT_NEAR(eye->transform()->position().x, 2, 1e-4f) << "follow: the object stands at the bone";
  auto* ec = obj_->AddComponent<EyeConstraint>();
  ec->eyes = {eye->transform()};
  ec->radius = 0.5f;
  ec->speed = 100;
  ec->OnEnable();
  ec->target_position = {2, 10, 0};  // straight above
  // From here the direction is reversed: the object is moved by the constraint and the bone is
  // placed to match.
  stand_in->mode = UtilityBone::Override;
  Frame(1);
  Bone* hand = anim_->skeleton()->FindBone("hand");
  // The radius of 0.5 straight up gives y = 0.5, with x still at 2.
  EXPECT_NEAR(hand->world_y, 0.5f, 1e-4f) << "override: the bone stands at the moved object";
  EXPECT_NEAR(hand->world_x, 2, 1e-4f);
  ec->set_enabled(false);
  stand_in->mode = UtilityBone::Follow;
  Frame(1);
  EXPECT_NEAR(hand->world_y, 0, 1e-4f) << "follow again: back to the setup pose";
  EXPECT_NEAR(eye->transform()->position().y, 0, 1e-4f);
}

TEST_F(SkeletonTest, AnimatorDrivesSkeletonAnimationsByName) {
  std::unique_ptr<AnimatorController> ctl(AnimatorController::FromJsonText(R"({
    "clips": [{"name": "wave", "length": 1, "loop": true, "skeleton": "wave"}],
    "layers": [{"states": [{"name": "Wave", "clip": "wave"}]}]})",
                                                                           "C"));
  auto* animator = obj_->AddComponent<Animator>();
  animator->set_controller(ctl.get());
  // 30 steps are half a second of "wave", so the arm stands at 45 degrees. No system runs here;
  // Update alone must pose the skeleton.
  for (int i = 0; i < 30; ++i) animator->Update(kDt);
  EXPECT_NEAR(anim_->skeleton()->FindBone("arm")->rotation, 45, 0.5f);
  // The hand has no turn of its own, so 45 here can only come from the arm through updated world
  // transforms.
  EXPECT_NEAR(anim_->skeleton()->FindBone("hand")->world_rotation(), 45, 0.5f) << "world transforms updated";
}

// In the frame the animation system poses and the skeleton system finishes the
// pose: bones are current after every frame, and a skeleton switched off in
// between is finished when it goes off.
TEST_F(SkeletonTest, AnAnimatorPosedSkeletonIsCurrentAfterEachFrame) {
  std::unique_ptr<AnimatorController> ctl(AnimatorController::FromJsonText(R"({
    "clips": [{"name": "wave", "length": 1, "loop": true, "skeleton": "wave"}],
    "layers": [{"states": [{"name": "Wave", "clip": "wave"}]}]})",
                                                                           "C"));
  obj_->AddComponent<Animator>()->set_controller(ctl.get());
  auto animation = MakeSystem("AnimationSystem");
  auto skeletons = MakeSystem("SkeletonSystem");
  Skeleton* sk = anim_->skeleton();
  // A flat copy of every bone's world matrix and position, for comparing two moments.
  auto world = [&] {
    std::vector<float> w;
    for (auto& b : sk->bones()) w.insert(w.end(), {b->a, b->b, b->c, b->d, b->world_x, b->world_y});
    return w;
  };
  // Works the transforms out again from the current pose and compares exactly. If the pose was
  // already finished nothing changes; if some step was left undone the numbers differ.
  auto fresh = [&] {
    std::vector<float> before = world();
    sk->UpdateWorldTransform();
    return before == world();
  };
  for (int i = 0; i < 20; ++i) {
    Time::Advance(kDt);
    // Same order as in the frame: the animator writes the pose, then the skeleton system finishes
    // it.
    animation->Animate();
    skeletons->Animate();
    ASSERT_TRUE(fresh()) << "frame " << i;
  }
  EXPECT_NEAR(sk->FindBone("hand")->world_rotation(), 20 * 90 * kDt, 0.5f);
  Time::Advance(kDt);
  animation->Animate();
  // The skeleton system does not run again after this, so switching off has to finish the pose by
  // itself.
  anim_->set_enabled(false);
  EXPECT_TRUE(fresh()) << "switched off between the two passes";
  // 21 frames at 1.5 degrees make 31.5, so the last pose written is the one that was finished.
  EXPECT_NEAR(sk->FindBone("hand")->world_rotation(), 21 * 90 * kDt, 0.5f);
}

TEST(SkeletonDataTest, BadDataIsLoggedAndSkipped) {
  Log::SetEcho(false);
  std::vector<std::string> log;
  int id = Log::Subscribe([&](const std::string& m, const std::string&, LogType) { log.push_back(m); });
  std::unique_ptr<SkeletonData> broken(SkeletonData::FromJsonText("[1, 2", "Broken"));
  // Text that can't be parsed still gives an object, just an empty one, so callers don't get null.
  EXPECT_TRUE(broken->bones.empty());
  std::unique_ptr<SkeletonData> partial(SkeletonData::FromJsonText(R"({
    "bones": [{"name": "root"}, {"name": "leg", "parent": "hip"}, {"name": "root"}],
    "slots": [{"name": "s", "bone": "nowhere"}, {"name": "t", "bone": "root", "attachment": "x"}],
    "skins": [{"name": "default", "attachments": {"t": {"x": {"type": "mesh"}}, "ghost": {}}}],
    "animations": {"a": {"bones": {"leg": {"rotate": [{"time": 2, "angle": 1}]}}}}})",
                                                                   "Partial"));
  Log::Unsubscribe(id);
  // "leg" goes because its parent "hip" doesn't exist, and the second "root" because the name is
  // taken.
  EXPECT_EQ(partial->bones.size(), 1u);
  EXPECT_EQ(partial->slots.size(), 1u);
  ASSERT_NE(partial->FindAnimation("a"), nullptr);
  // The key at 2 s belongs to the dropped bone "leg", so it must not stretch the animation.
  EXPECT_FLOAT_EQ(partial->FindAnimation("a")->duration, 0.0f);
  // One line for the broken text and six for the partial data: the missing parent, the repeated
  // bone, the slot on an unknown bone, the mesh, the unknown slot in the skin and the track of the
  // dropped bone.
  EXPECT_GE(log.size(), 7u);
  // A skeleton over it still works.
  Skeleton sk(partial.get());
  // The slot asks for "x", which was not loaded, so it shows nothing instead of failing.
  EXPECT_EQ(sk.FindSlot("t")->attachment(), nullptr);
}

}  // namespace
}  // namespace engine
