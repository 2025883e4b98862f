#pragma once
// NextFrameCall: the one hand-over between threads. Actions added from any
// thread run on the main thread in the next frame; several preference saves
// asked in one frame cost one save.
#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

#include "engine/core/delegate.h"
#include "framework/core/service_container.h"

namespace Vexo {

class NextFrameCall : public AgentObject<NextFrameCall> {
 public:
  using Action = engine::Delegate<void()>;

  static void Add(Action action);
  // Skipped when an equal action (same function, same object or key) is queued.
  static void AddOneTimeCall(Action action);
  static void SavePrefs();
  static bool Contains(const Action& action);
  static size_t Count();  // actions waiting for the next frame

  // Runs what was queued before this call (the agent does it once a frame).
  static void RunQueued();
  static void Reset();

  void Update() override { RunQueued(); }

 protected:
  void AgentAwake() override;
  void AgentDestroy() override;

 private:
  static bool Validate(const Action& action);
  static void EnsureAgent();
};

class MainThreadDispatcher : public NextFrameCall {
 public:
  static void Enqueue(Action action) { Add(std::move(action)); }
};

}  // namespace Vexo
