#pragma once
// Runners for plain classes: step routines on a persistent runner (an agent on
// the service container) or on a per-scene runner that dies with its scene;
// one-shot and repeating timed calls on scaled or real time.
#include <functional>
#include <memory>
#include <variant>

#include "engine/routines/routine.h"
#include "framework/core/service_container.h"

namespace Vexo {

class CoroutineHandler : public AgentObject<CoroutineHandler> {
 public:
  // The per-scene runner, on "CoroutineOnScene" in the active scene.
  class ForThisScene : public engine::Behaviour {
   public:
    void OnDestroy() override;
  };

  // Goes on while unscaled time is below the end of the wait; Reset starts a new wait.
  class WaitRealtime : public engine::StepEnumerator {
   public:
    explicit WaitRealtime(float delay);
    bool MoveNext() override;
    void Reset() override;
    float delay;
    float waitTime;
  };

  // Anything a Wait may wait on; monostate is one frame.
  using Instruction = std::variant<std::monostate, engine::WaitSeconds, engine::WaitRealtime, engine::WaitEndOfFrame,
                                   std::shared_ptr<engine::StepEnumerator>, engine::RoutineHandle>;

  static engine::RoutineHandle Start(engine::Routine routine, bool bind_on_scene = false);
  // Waits on the instruction, then calls back (again and again when repeating).
  static engine::RoutineHandle Start(Instruction instruction, std::function<void()> callback, bool bind_on_scene = true,
                                     bool repeating = false);
  static engine::RoutineHandle StartOnScene(engine::Routine routine) { return Start(std::move(routine), true); }
  static void Stop(engine::RoutineHandle handle);
  static void StopAllOnScene();
  static ForThisScene* coroutinesOnScene();
  static engine::Routine Wait(Instruction instruction, std::function<void()> callback, bool repeating);
};

class DelayedCallHandler {
 public:
  // Real time.
  static engine::RoutineHandle DelayedCall(std::function<void()> callback, float t, bool undestroyable = true);
  static engine::RoutineHandle DelayedCallScaled(std::function<void()> callback, float t, bool undestroyable = true);
  // Below one frame the callback goes to the next-frame queue and the result is empty.
  static engine::RoutineHandle Invoke(const void* any, std::function<void()> callback, float time,
                                      bool realtime = false, bool undestroyable = false);
  static engine::RoutineHandle InvokeRepeating(const void* any, std::function<void()> callback, float repeat_rate,
                                               bool realtime = false, bool undestroyable = false);
  static void StopDelayedCall(engine::RoutineHandle handle) { CoroutineHandler::Stop(handle); }
};

class CoroutineExtensions {
 public:
  static void Kill(engine::RoutineHandle handle) { CoroutineHandler::Stop(handle); }
  static engine::RoutineHandle OnComplete(engine::RoutineHandle handle, std::function<void()> complete,
                                          bool bind_on_scene = true) {
    return CoroutineHandler::Start(CoroutineHandler::Instruction(handle), std::move(complete), bind_on_scene);
  }
};

}  // namespace Vexo
