/*
 * Drives animators built from one small JSON controller in fixed time steps and compares the
 * resulting states, callbacks, parameters and animated values with hand-worked timings. State
 * behaviours append to a call list shared by the whole process, clip events land in a component
 * beside the animator, and log messages gather in the fixture. The fixture empties the call list
 * and parses a new controller for each test, so clips edited by one test do not affect the next.
 * Animators are given a raw controller pointer, so their objects are destroyed before the
 * controller is.
 */
#include "engine/animation/animator.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "engine/render/sprite_renderer.h"

namespace engine {
namespace {

// At this step a 0.5 s clip pass takes 30 updates and a 0.25 s blend takes 15; the frame counts in
// the tests follow from that.
constexpr float kDt = 1.0f / 60.0f;

// The animator builds the behaviour instances itself, so they report through this static list
// instead of a pointer held by the test. It outlives a test, which is why SetUp clears it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Receives clip events by registered method name.
class StepReceiver : public Behaviour {
 public:
  int steps = 0;
  int last_arg = 0;
  std::string last_text;
  void OnStep(int v) {
    ++steps;
    last_arg = v;
  }
  void Say(std::string s) { last_text = std::move(s); }
};
class Thrower : public Behaviour {
 public:
  void OnStep(int) { throw std::runtime_error("boom"); }
};
VEXO_REGISTER(Thrower, engine::Behaviour) { b.Method("OnStep", &Thrower::OnStep); }

VEXO_REGISTER(StepReceiver, engine::Behaviour) {
  b.Method("OnStep", &StepReceiver::OnStep).Method("Say", &StepReceiver::Say);
}

// Records its callbacks; finds a component on the animator's object.
class RecordingBehaviour : public StateMachineBehaviour {
 public:
  std::string tag = "r";
  // Stays null until the state is first entered, which tells an entered instance from an unused
  // one.
  StepReceiver* found = nullptr;
  void OnStateEnter(Animator& a, const AnimatorStateInfo& info, int) override {
    found = a.GetComponent<StepReceiver>();
    // The ":t" suffix marks an enter made during a blend on layer 0: a timed transition gives
    // "w:enter:Walk:t", a direct Play gives "w:enter:Walk".
    Calls().push_back(tag + ":enter:" + info.name + (a.IsInTransition(0) ? ":t" : ""));
  }
  void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int) override {
    Calls().push_back(tag + ":update:" + info.name);
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override {
    Calls().push_back(tag + ":exit:" + info.name);
  }
};
VEXO_REGISTER(RecordingBehaviour, engine::StateMachineBehaviour) { b.Field("tag", &RecordingBehaviour::tag); }

// Idle has no behaviours, so it adds nothing to the call list. Walk has no exit on "Go", and Slide
// has no exit at all. The Idle to Jump and Idle to Slide transitions give no duration and complete
// within one update, while Idle to Walk blends for 0.25 s.
const char* kController = R"({
  "parameters": [{"name": "Walk", "type": "bool"}, {"name": "Go", "type": "trigger"},
                 {"name": "Count", "type": "int"}, {"name": "Speed", "type": "float", "default": 1}],
  "clips": [{"name": "idle", "length": 1, "loop": true},
            {"name": "walk", "length": 0.5, "loop": true},
            {"name": "jump", "length": 0.5},
            {"name": "slide", "length": 1, "curves": [{"path": "", "property": "position.x", "keys": [[0, 0], [1, 2]]}]}],
  "layers": [{"name": "Base Layer", "default": "Idle",
    "states": [{"name": "Idle", "clip": "idle"},
               {"name": "Walk", "clip": "walk", "behaviours": [{"type": "RecordingBehaviour", "tag": "w"}]},
               {"name": "Jump", "clip": "jump", "behaviours": [{"type": "RecordingBehaviour", "tag": "j"}]},
               {"name": "Slide", "clip": "slide"}],
    "transitions": [
      {"from": "Idle", "to": "Walk", "duration": 0.25, "conditions": [{"parameter": "Walk", "mode": "if"}]},
      {"from": "Walk", "to": "Idle", "duration": 0, "conditions": [{"parameter": "Walk", "mode": "if_not"}]},
      {"from": "Idle", "to": "Jump", "conditions": [{"parameter": "Go", "mode": "if"}]},
      {"from": "Jump", "to": "Idle", "has_exit_time": true, "exit_time": 1},
      {"from": "Idle", "to": "Slide", "conditions": [{"parameter": "Count", "mode": "greater", "threshold": 2}]}
    ]}]
})";

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    // The callback captures the fixture, so TearDown must unsubscribe it before the fixture is
    // destroyed.
    log_id_ = Log::Subscribe([this](const std::string& m, const std::string&, LogType) { log_.push_back(m); });
    Calls().clear();
    controller_.reset(AnimatorController::FromJsonText(kController, "Test"));
    obj_ = SceneObject::Create("Hero");
    receiver_ = obj_->AddComponent<StepReceiver>();
    animator_ = obj_->AddComponent<Animator>();
    animator_->set_controller(controller_.get());
  }
  void TearDown() override {
    DestroyImmediate(obj_);
    Log::Unsubscribe(log_id_);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) animator_->Update(kDt);
  }
  bool Logged(const std::string& part) const {
    for (auto& l : log_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::unique_ptr<AnimatorController> controller_;
  SceneObject* obj_ = nullptr;
  StepReceiver* receiver_ = nullptr;
  Animator* animator_ = nullptr;
  std::vector<std::string> log_;
  int log_id_ = 0;
};

TEST_F(AnimatorTest, TriggerFiresOneTransitionThenResets) {
  Step(1);
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "Idle");
  animator_->SetTrigger("Go");
  EXPECT_TRUE(animator_->GetBool("Go"));
  Step(1);
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().full_path, "Base Layer.Jump");
  EXPECT_FALSE(animator_->GetBool("Go")) << "a taken transition consumes its trigger";
  // Jump ends after its 0.5 s pass and goes back to Idle, where it stays.
  Step(40);
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "Idle");
  // A further second in Idle would bring a second jump if the trigger had not been cleared.
  Step(60);
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "Idle");
  int jumps = 0;
  for (auto& c : Calls()) jumps += c == "j:enter:Jump";
  EXPECT_EQ(jumps, 1);
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
  Step(1);
  animator_->SetBool("Walk", true);
  Step(30);  // walking: no transition tests "Go"
  animator_->SetTrigger("Go");
  Step(5);
  EXPECT_TRUE(animator_->GetBool("Go"));
  animator_->SetBool("Walk", false);
  Step(1);  // back to Idle
  Step(1);  // Idle takes the pending trigger
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "Jump");
  EXPECT_FALSE(animator_->GetBool("Go"));
}

TEST_F(AnimatorTest, InTransitionForTheTransitionDuration) {
  Step(1);
  animator_->SetBool("Walk", true);
  Step(1);
  ASSERT_TRUE(animator_->IsInTransition());
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "Idle");
  EXPECT_EQ(animator_->GetNextAnimatorStateInfo().name, "Walk");
  // Starts at one for the update already made. The bounds of 15 and 17 leave a frame on either
  // side for rounding in the summed steps.
  int frames = 1;
  while (animator_->IsInTransition() && frames < 100) {
    Step(1);
    ++frames;
  }
  // 0.25 s at 60 frames per second: the frame that starts it plus 15 of blending.
  EXPECT_GE(frames, 15);
  EXPECT_LE(frames, 17);
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "Walk");
  EXPECT_FALSE(animator_->GetNextAnimatorStateInfo().valid());
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().clip_name, "walk");
  // The destination played during the blend: about 0.25 s of a 0.5 s pass.
  EXPECT_NEAR(animator_->GetCurrentAnimatorStateInfo().normalized_time, 0.5f, 0.05f);
}

TEST_F(AnimatorTest, BehavioursGetEnterBeforeUpdateAndExitAfter) {
  Step(1);
  animator_->SetBool("Walk", true);
  // The first of these 30 updates enters Walk and the other 29 update it; the following step exits
  // at once, giving 1 + 29 + 1 = 31 calls. The two steps left over run in Idle and add none.
  Step(30);
  animator_->SetBool("Walk", false);
  Step(3);
  auto& c = Calls();
  ASSERT_GE(c.size(), 3u);
  EXPECT_EQ(c.front(), "w:enter:Walk:t") << "entered at the start of the transition";
  EXPECT_EQ(c.back(), "w:exit:Walk");
  for (size_t i = 1; i + 1 < c.size(); ++i) EXPECT_EQ(c[i], "w:update:Walk") << i;
  EXPECT_EQ(c.size(), 31u) << "29 updates between the enter and the exit updates";
  // Returns the instance of Walk, the one entered here; the instance of Jump would still have a
  // null found.
  auto* b = animator_->GetBehaviour<RecordingBehaviour>();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->found, receiver_) << "behaviours reach components on the animator's object";
  // One instance per state.
  auto all = animator_->GetBehaviours<RecordingBehaviour>();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->tag, "w");
  EXPECT_EQ(all[1]->tag, "j");
}

TEST_F(AnimatorTest, PlayByNameOrPathSwitchesAtOnce) {
  Step(1);
  // Needs no update: the state and its callbacks change inside the call, exit of the old state
  // before enter of the new one.
  animator_->Play("Base Layer.Walk");
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "Walk");
  EXPECT_FALSE(animator_->IsInTransition());
  ASSERT_FALSE(Calls().empty());
  EXPECT_EQ(Calls().back(), "w:enter:Walk") << "played directly: entered without a transition";
  animator_->Play("Jump", 0, 0.5f);
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "Jump");
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo().normalized_time, 0.5f);
  EXPECT_EQ(Calls()[Calls().size() - 2], "w:exit:Walk");
  EXPECT_EQ(Calls().back(), "j:enter:Jump");
  animator_->Play("Nowhere");
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "Jump");
  EXPECT_TRUE(Logged("state 'Nowhere' not found"));
}

TEST_F(AnimatorTest, ParameterNamesAreCaseSensitive) {
  animator_->SetBool("walk", true);
  EXPECT_FALSE(animator_->GetBool("Walk"));
  EXPECT_TRUE(Logged("parameter 'walk' does not exist"));
  animator_->SetInteger("Count", 3);
  EXPECT_EQ(animator_->GetInteger("Count"), 3);
  EXPECT_FLOAT_EQ(animator_->GetFloat("Speed"), 1.0f) << "defaults come from the controller";
  Step(1);
  EXPECT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "Slide") << "int condition greater than 2";
}

TEST_F(AnimatorTest, ClipEventAddedAtRunTimeFiresOncePerPass) {
  AnimationClip* walk = controller_->FindClip("walk");
  ASSERT_NE(walk, nullptr);
  // The clip belongs to the controller, so an event added to it reaches the animator without
  // setting the controller again. At 0.25 s into a 0.5 s pass it fires at 0.25 s and 0.75 s of
  // play.
  walk->AddEvent({0.25f, "OnStep", 7});
  // Walk must be true before playing the state, or the Walk to Idle transition would leave it on
  // an update.
  animator_->SetBool("Walk", true);
  animator_->Play("Walk");
  Step(60);  // 1 s: two passes of 0.5 s
  EXPECT_EQ(receiver_->steps, 2);
  EXPECT_EQ(receiver_->last_arg, 7);
  walk->AddEvent({0.1f, "Say", std::string("hi")});
  Step(30);  // 1.1 s fires "Say"; 1.25 s fires another step
  EXPECT_EQ(receiver_->steps, 3);
  EXPECT_EQ(receiver_->last_text, "hi");
  walk->ClearEvents();
  Step(60);
  EXPECT_EQ(receiver_->steps, 3);
}

TEST_F(AnimatorTest, AThrowingReceiverIsLoggedAndOthersStillRun) {
  // Added before the receiver: it is called first for each event.
  auto* obj = SceneObject::Create("Other");
  obj->AddComponent<Thrower>();
  auto* receiver = obj->AddComponent<StepReceiver>();
  auto* a = obj->AddComponent<Animator>();
  a->set_controller(controller_.get());
  controller_->FindClip("walk")->AddEvent({0.25f, "OnStep", 1});
  a->SetBool("Walk", true);
  a->Play("Walk");
  for (int i = 0; i < 60; ++i) a->Update(kDt);
  EXPECT_EQ(receiver->steps, 2);
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Walk");
  EXPECT_TRUE(Logged("boom"));
  DestroyImmediate(obj);
}

TEST_F(AnimatorTest, EventWithoutReceiverWarnsOnce) {
  controller_->FindClip("walk")->AddEvent({0.1f, "Missing", {}});
  animator_->SetBool("Walk", true);
  animator_->Play("Walk");
  // 90 updates are 1.5 s, about three passes, so the event comes up repeatedly but is warned about
  // once.
  Step(90);
  int n = 0;
  for (auto& l : log_) n += l.find("'Missing'") != std::string::npos;
  EXPECT_EQ(n, 1);
}

TEST_F(AnimatorTest, CurvesDriveTheTransformAndSpeedScalesTime) {
  animator_->SetInteger("Count", 5);
  Step(1);
  ASSERT_EQ(animator_->GetCurrentAnimatorStateInfo().name, "Slide");
  // The curve runs from x = 0 to x = 2 over 1 s. Fifteen updates at double speed cover 15 / 60 * 2
  // = 0.5 s, which gives x = 1; the empty curve path targets the animator's own object.
  animator_->speed = 2;
  Step(15);  // 0.25 s at speed 2: half the clip
  EXPECT_NEAR(obj_->transform()->local_position().x, 1.0f, 0.02f);
  Step(60);
  EXPECT_FLOAT_EQ(obj_->transform()->local_position().x, 2.0f) << "a one-shot clip holds its last value";
}

TEST_F(AnimatorTest, SpriteFramesFollowTheClip) {
  Texture* tex = Texture::CreateSolid(4, 4, Color::white());
  Sprite* a = Sprite::Create(tex);
  Sprite* b = Sprite::Create(tex);
  auto* sr = obj_->AddComponent<SpriteRenderer>();
  SpriteTrack track;
  // A key's sprite shows from its time until the next key: after 1 update the time is about 0.017
  // s and a shows, after 31 it is about 0.517 s and b shows.
  track.keys = {{0, a}, {0.5f, b}};
  controller_->FindClip("slide")->sprite_tracks.push_back(track);
  animator_->Play("Slide");
  Step(1);
  EXPECT_EQ(sr->sprite.get(), a);
  Step(30);
  EXPECT_EQ(sr->sprite.get(), b);
  DestroyNow(a);
  DestroyNow(b);
  DestroyNow(tex);
}

TEST_F(AnimatorTest, UnscaledAnimatorsRunWhileTimeIsStopped) {
  // Builds a private system from its registered factory, so the test can call Animate without
  // starting the engine.
  std::unique_ptr<EngineSystem> sys;
  for (auto& e : Systems::Entries())
    if (e.name == "AnimationSystem") sys = e.make();
  ASSERT_TRUE(sys);
  SceneObject* other = SceneObject::Create("Clock");
  auto* unscaled = other->AddComponent<Animator>();
  unscaled->update_mode = AnimatorUpdateMode::UnscaledTime;
  unscaled->set_controller(controller_.get());
  unscaled->SetBool("Walk", true);
  unscaled->Play("Walk");
  animator_->SetBool("Walk", true);
  animator_->Play("Walk");
  // Both animators start at time zero, and with the scale at 0 only the unscaled one moves: 15
  // steps are 0.25 s, half of a 0.5 s pass.
  Time::Reset();
  Time::set_time_scale(0);
  for (int i = 0; i < 15; ++i) {
    Time::Advance(kDt);
    sys->Animate();
  }
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo().normalized_time, 0.0f);
  EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo().normalized_time, 0.5f, 0.01f);
  // Time runs again here, so the unchanged position comes from the disabled flag and not from the
  // scale.
  animator_->set_enabled(false);
  Time::set_time_scale(1);
  Time::Advance(kDt);
  sys->Animate();
  EXPECT_FLOAT_EQ(animator_->GetCurrentAnimatorStateInfo().normalized_time, 0.0f) << "disabled: not advanced";
  // Time is global state; it is reset so that later tests do not inherit it.
  Time::Reset();
  DestroyImmediate(other);
}

TEST(AnimatorControllerTest, BadDataIsLoggedAndSkipped) {
  Log::SetEcho(false);
  std::vector<std::string> log;
  int id = Log::Subscribe([&](const std::string& m, const std::string&, LogType) { log.push_back(m); });
  std::unique_ptr<AnimatorController> broken(AnimatorController::FromJsonText("{not json", "Broken"));
  EXPECT_TRUE(broken->layers.empty());
  // Parameter B has an unknown type, and the first three transitions fail in turn on the target
  // state, the parameter and the lack of any condition or exit time. The last transition is the
  // one kept. These four faults and the unparsable text above account for the five log messages
  // expected below.
  std::unique_ptr<AnimatorController> partial(AnimatorController::FromJsonText(R"({
    "parameters": [{"name": "A", "type": "bool"}, {"name": "B", "type": "colour"}],
    "layers": [{"states": [{"name": "S"}, {"name": "T", "behaviours": [{"type": "NoSuchBehaviour"}]}],
      "transitions": [{"from": "S", "to": "Nowhere", "conditions": [{"parameter": "A"}]},
                      {"from": "S", "to": "T", "conditions": [{"parameter": "Missing"}]},
                      {"from": "S", "to": "T"},
                      {"from": "S", "to": "T", "conditions": [{"parameter": "A", "mode": "if"}]}]}]})",
                                                                               "Partial"));
  Log::Unsubscribe(id);
  ASSERT_EQ(partial->layers.size(), 1u);
  EXPECT_EQ(partial->layers[0].name, "Base Layer");
  EXPECT_EQ(partial->parameters.size(), 1u);
  EXPECT_EQ(partial->layers[0].transitions.size(), 1u);
  EXPECT_GE(log.size(), 5u);
  // The unknown behaviour type is reported when an animator builds its instances.
  SceneObject* o = SceneObject::Create("X");
  auto* a = o->AddComponent<Animator>();
  a->set_controller(partial.get());
  a->Play("T");
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "T");
  DestroyImmediate(o);
}

}  // namespace
}  // namespace engine
