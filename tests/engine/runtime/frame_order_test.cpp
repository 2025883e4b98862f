// The frame order of engine/runtime/engine.h, recorded hook by hook.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/scene_object.h"
#include "engine/core/subsystem.h"
#include "engine/core/time.h"
#include "engine/routines/routine.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

std::vector<std::string>* g_log = nullptr;
std::string g_next_name;

void Note(const std::string& what) {
  if (g_log) g_log->push_back(what);
}

// Runs after every other system in each phase it takes part in.
class FrameProbe : public EngineSystem {
 public:
  void BeginFrame() override { Note("BeginFrame"); }
  void LoadingStep() override { Note("LoadingStep"); }
  void PhysicsStep() override { Note("PhysicsStep"); }
  void DispatchInput() override { Note("DispatchInput"); }
  void Animate() override { Note("Animate"); }
  void Render() override { Note("Render"); }
  void EndFrame() override { Note("EndFrame"); }
};
VEXO_SYSTEM(FrameProbe, 100000);

class Probe : public Behaviour {
 public:
  std::string id = g_next_name;
  std::function<void(Probe&)> on_update;
  void N(const char* hook) { Note(id + "." + hook); }
  void Awake() override { N("Awake"); }
  void OnEnable() override { N("OnEnable"); }
  void Start() override { N("Start"); }
  void FixedUpdate() override { N("FixedUpdate"); }
  void Update() override {
    N("Update");
    if (on_update) on_update(*this);
  }
  void LateUpdate() override { N("LateUpdate"); }
  void OnDisable() override { N("OnDisable"); }
  void OnDestroy() override { N("OnDestroy"); }
};

Probe* Add(SceneObject* o, const std::string& id) {
  g_next_name = id;
  return o->AddComponent<Probe>();
}

Routine EveryFrame(std::string id) {
  for (;;) {
    Note(id + ".routine");
    co_yield nullptr;
  }
}

Routine EveryEndOfFrame(std::string id) {
  for (;;) {
    co_yield WaitEndOfFrame{};
    Note(id + ".end_of_frame");
  }
}

using Lines = std::vector<std::string>;

TEST(FrameOrder, HooksAndPhasesFollowTheTableAcrossFrames) {
  testing::TestEngine te;
  Lines log;
  g_log = &log;
  Time::set_fixed_delta_time(1 / 60.0f);  // one fixed step per frame

  SceneObject* a = SceneObject::Create("A");
  SceneObject* b = SceneObject::Create("B");
  SceneObject* d = SceneObject::Create("D");
  Probe* pa = Add(a, "A");
  Add(b, "B");
  Add(d, "D");
  EXPECT_EQ(log, (Lines{"A.Awake", "A.OnEnable", "B.Awake", "B.OnEnable", "D.Awake", "D.OnEnable"}));

  int frame = 0;
  pa->on_update = [&](Probe& self) {
    if (frame == 1) {
      self.StartRoutine(EveryFrame("A"));
      self.StartRoutine(EveryEndOfFrame("A"));
    }
    if (frame == 2) {
      Add(a, "C");  // joins from the next frame's Start
      Destroy(b);   // at this frame's end; no more hooks before
      Destroy(d, 0.04f);
    }
  };
  auto step = [&] {
    ++frame;
    log.clear();
    te.Step();
    return log;
  };

  // Frame 1: the routines start during A's Update; the first step runs at once.
  Lines f1{"BeginFrame",    "LoadingStep",    "A.Start",     "B.Start",       "D.Start",      "A.FixedUpdate",
           "B.FixedUpdate", "D.FixedUpdate",  "PhysicsStep", "DispatchInput", "A.Update",     "A.routine",
           "B.Update",      "D.Update",       "Animate",     "A.LateUpdate",  "B.LateUpdate", "D.LateUpdate",
           "Render",        "A.end_of_frame", "EndFrame"};
  EXPECT_EQ(step(), f1);

  // Frame 2: C is added and B destroyed during A's Update; D's destroy waits 0.04 s.
  Lines f2{"BeginFrame",  "LoadingStep",    "A.FixedUpdate", "B.FixedUpdate", "D.FixedUpdate",
           "PhysicsStep", "DispatchInput",  "A.Update",      "C.Awake",       "C.OnEnable",
           "D.Update",    "A.routine",      "Animate",       "A.LateUpdate",  "D.LateUpdate",
           "Render",      "A.end_of_frame", "EndFrame",      "B.OnDisable",   "B.OnDestroy"};
  EXPECT_EQ(step(), f2);

  // Frame 3: C starts; a frame worth 16 fixed steps runs only 8 of them.
  Time::set_fixed_delta_time(1 / 960.0f);
  Lines f3{"BeginFrame", "LoadingStep", "C.Start"};
  for (int k = 0; k < 8; ++k) f3.insert(f3.end(), {"A.FixedUpdate", "D.FixedUpdate", "C.FixedUpdate", "PhysicsStep"});
  f3.insert(f3.end(), {"DispatchInput", "A.Update", "D.Update", "C.Update", "A.routine", "Animate", "A.LateUpdate",
                       "D.LateUpdate", "C.LateUpdate", "Render", "A.end_of_frame", "EndFrame"});
  EXPECT_EQ(step(), f3);
  Time::set_fixed_delta_time(1 / 60.0f);

  // Frame 4: the delayed destroy falls due at the end.
  Lines f4{"BeginFrame",  "LoadingStep",    "A.FixedUpdate", "D.FixedUpdate", "C.FixedUpdate",
           "PhysicsStep", "DispatchInput",  "A.Update",      "D.Update",      "C.Update",
           "A.routine",   "Animate",        "A.LateUpdate",  "D.LateUpdate",  "C.LateUpdate",
           "Render",      "A.end_of_frame", "EndFrame",      "D.OnDisable",   "D.OnDestroy"};
  EXPECT_EQ(step(), f4);

  // Frame 5: what is left.
  Lines f5{"BeginFrame",    "LoadingStep",  "A.FixedUpdate", "C.FixedUpdate",  "PhysicsStep",
           "DispatchInput", "A.Update",     "C.Update",      "A.routine",      "Animate",
           "A.LateUpdate",  "C.LateUpdate", "Render",        "A.end_of_frame", "EndFrame"};
  EXPECT_EQ(step(), f5);
  g_log = nullptr;
}

}  // namespace
}  // namespace engine
