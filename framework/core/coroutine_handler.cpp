/*
 * Runs routines and timed callbacks for code that has no behaviour of its own. Timed calls become
 * an Instruction, Wait turns that into a routine, and Start hands it either to the agent or to a
 * scene runner made on first use and kept in g_on_scene. Delays shorter than the current frame
 * bypass this path and go to NextFrameCall.
 */
#include "framework/core/coroutine_handler.h"

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/runtime/startup.h"
#include "framework/core/exceptions.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/utils.h"

namespace Vexo {
namespace {
engine::Ref<CoroutineHandler::ForThisScene> g_on_scene;
void ResetRunners() { g_on_scene.reset(); }
VEXO_ON_SHUTDOWN(ResetRunners);
}  // namespace

VEXO_REGISTER(CoroutineHandler, engine::Behaviour) {}
VEXO_REGISTER(CoroutineHandler::ForThisScene, engine::Behaviour) {}

void CoroutineHandler::ForThisScene::OnDestroy() {
  // Clears the reference only if it still names this runner, so the late destruction of an old one
  // can't drop its successor.
  if (g_on_scene.get() == this) g_on_scene.reset();
}

CoroutineHandler::ForThisScene* CoroutineHandler::coroutinesOnScene() { return g_on_scene.get(); }

// The deadline is set at construction, not at the first step: built at 10 s with a delay of 2, it
// waits until unscaled time reaches 12.
CoroutineHandler::WaitRealtime::WaitRealtime(float d) : delay(d), waitTime(engine::Time::unscaled_time() + d) {}
bool CoroutineHandler::WaitRealtime::MoveNext() { return engine::Time::unscaled_time() < waitTime; }
void CoroutineHandler::WaitRealtime::Reset() { waitTime = engine::Time::unscaled_time() + delay; }

engine::RoutineHandle CoroutineHandler::Start(engine::Routine routine, bool bind_on_scene) {
  if (bind_on_scene) {
    if (!g_on_scene) {
      auto* o = engine::SceneObject::Create("CoroutineOnScene");
      g_on_scene = o->AddComponent<ForThisScene>();
    }
    return g_on_scene->StartRoutine(std::move(routine));
  }
  CheckAgent();
  return Instance()->StartRoutine(std::move(routine));
}

engine::RoutineHandle CoroutineHandler::Start(Instruction instruction, std::function<void()> callback,
                                              bool bind_on_scene, bool repeating) {
  return Start(Wait(std::move(instruction), std::move(callback), repeating), bind_on_scene);
}

void CoroutineHandler::Stop(engine::RoutineHandle handle) {
  if (!handle) return;
  engine::Routines::Stop(handle);
}

void CoroutineHandler::StopAllOnScene() {
  if (g_on_scene) g_on_scene->StopAllRoutines();
}

// Both parameters are taken by value so that the coroutine frame owns them; references could
// dangle once the routine is suspended.
engine::Routine CoroutineHandler::Wait(Instruction instruction, std::function<void()> callback, bool repeating) {
  while (true) {
    // The case numbers are positions in the Instruction variant, so reordering its alternatives
    // means renumbering here.
    switch (instruction.index()) {
      case 0:
        co_yield nullptr;
        break;
      case 1:
        co_yield std::get<1>(instruction);
        break;
      case 2:
        co_yield std::get<2>(instruction);
        break;
      case 3:
        co_yield std::get<3>(instruction);
        break;
      case 4:
        co_yield std::get<4>(instruction);
        break;
      case 5:
        co_yield std::get<5>(instruction);
        break;
    }
    try {
      if (callback) callback();
    } catch (const std::exception& e) {
      // A std::exception from the callback is logged and goes no further, so a repeating call
      // carries on with its next round.
      Utils::LogException(e, "CoroutineHandler");
    }
    if (!repeating) co_return;
    // An enumerator that has run out would end the next wait at once, so it is rewound before each
    // repeat. An exception from Reset is swallowed and the loop continues.
    if (auto* e = std::get_if<4>(&instruction); e && *e) {
      try {
        (*e)->Reset();
      } catch (...) {
      }
    }
  }
}

// ---- DelayedCallHandler ----

engine::RoutineHandle DelayedCallHandler::DelayedCall(std::function<void()> callback, float t, bool undestroyable) {
  // The flag is inverted on the way: undestroyable means not bound to the scene.
  return CoroutineHandler::Start(engine::WaitRealtime{t}, std::move(callback), !undestroyable);
}

engine::RoutineHandle DelayedCallHandler::DelayedCallScaled(std::function<void()> callback, float t,
                                                            bool undestroyable) {
  return CoroutineHandler::Start(engine::WaitSeconds{t}, std::move(callback), !undestroyable);
}

engine::RoutineHandle DelayedCallHandler::Invoke(const void*, std::function<void()> callback, float time, bool realtime,
                                                 bool undestroyable) {
  if (!callback) throw ArgumentNullException("callback");
  // With a frame of 0.016 s, a time of 0.01 is queued for the next frame, while 0.016 gets a real
  // wait. The queued call ignores undestroyable, and its empty handle makes Stop do nothing.
  if (time < engine::Time::delta_time()) {
    NextFrameCall::Add(NextFrameCall::Action(nullptr, std::move(callback)));
    return {};
  }
  CoroutineHandler::Instruction wait;
  if (realtime)
    wait = std::shared_ptr<engine::StepEnumerator>(std::make_shared<CoroutineHandler::WaitRealtime>(time));
  else
    wait = engine::WaitSeconds{time};
  return CoroutineHandler::Start(std::move(wait), std::move(callback), !undestroyable);
}

engine::RoutineHandle DelayedCallHandler::InvokeRepeating(const void*, std::function<void()> callback,
                                                          float repeat_rate, bool realtime, bool undestroyable) {
  if (!callback) throw ArgumentNullException("callback");
  // Written as a negated comparison so that NaN is rejected along with zero and negative rates.
  if (!(repeat_rate > 0)) throw ArgumentException("cannot be zero", "repeat_rate");
  CoroutineHandler::Instruction wait;
  if (realtime)
    wait = engine::WaitRealtime{repeat_rate};
  else
    wait = engine::WaitSeconds{repeat_rate};
  return CoroutineHandler::Start(std::move(wait), std::move(callback), !undestroyable, true);
}

}  // namespace Vexo
