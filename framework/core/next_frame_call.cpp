/*
 * Collects actions under one lock and runs them as a batch when the agent updates. Adding an
 * action queues it, raises the pending flag and asks for an agent if none is alive. RunQueued
 * takes the whole queue out under the lock, then calls the actions with the lock released, so an
 * action may add others without running them in the same batch.
 */
#include "framework/core/next_frame_call.h"

#include "engine/prefs/prefs.h"
#include "engine/runtime/startup.h"
#include "framework/core/exceptions.h"
#include "framework/core/utils.h"

namespace Vexo {
namespace {
struct QueueState {
  // Recursive because AddOneTimeCall already holds it when Contains locks it again.
  std::recursive_mutex lock;
  std::vector<NextFrameCall::Action> queue;
  std::vector<NextFrameCall::Action> buffer;
  std::atomic<bool> pending{false};
  std::atomic<bool> agent_alive{false};
  QueueState() {
    queue.reserve(8);
    buffer.reserve(8);
  }
};
QueueState& Q() {
  static QueueState q;
  return q;
}
// A plain function makes every SavePrefs request an equal delegate, which is how repeats are
// recognised.
void SavePrefsNow() { engine::Prefs::Save(); }
}  // namespace

VEXO_REGISTER(NextFrameCall, engine::Behaviour) {}
VEXO_ON_SHUTDOWN(NextFrameCall::Reset);

bool NextFrameCall::Validate(const Action& action) {
  if (!action) {
    engine::Log::Error("NextFrameCall Please remove call to empty Action");
    return false;
  }
  return true;
}

// On another thread a missing agent is only logged: the exception stops here and the action
// already queued stays queued.
void NextFrameCall::EnsureAgent() {
  try {
    if (Q().agent_alive.load()) return;
    if (!IsMainThread()) throw InvalidOperationException("NextFrameCall agent can only be created on the main thread");
    CheckAgent();
  } catch (const std::exception& e) {
    Utils::LogException(e, "NextFrameCall");
  }
}

void NextFrameCall::Add(Action action) {
  if (!Validate(action)) return;
  {
    std::lock_guard<std::recursive_mutex> g(Q().lock);
    Q().queue.push_back(std::move(action));
    Q().pending.store(true, std::memory_order_seq_cst);
  }
  EnsureAgent();
}

void NextFrameCall::AddOneTimeCall(Action action) {
  if (!Validate(action)) return;
  std::lock_guard<std::recursive_mutex> g(Q().lock);
  // The test and the push share one lock, so two threads cannot both find the action absent and
  // queue it twice.
  if (Contains(action)) return;
  Q().queue.push_back(std::move(action));
  Q().pending.store(true, std::memory_order_seq_cst);
  EnsureAgent();
}

void NextFrameCall::SavePrefs() { AddOneTimeCall(Action(&SavePrefsNow)); }

bool NextFrameCall::Contains(const Action& action) {
  std::lock_guard<std::recursive_mutex> g(Q().lock);
  for (auto& a : Q().queue)
    if (a == action) return true;
  return false;
}

size_t NextFrameCall::Count() {
  std::lock_guard<std::recursive_mutex> g(Q().lock);
  return Q().queue.size();
}

void NextFrameCall::RunQueued() {
  auto& q = Q();
  // Frames with nothing queued end here without taking the lock.
  if (!q.pending.load(std::memory_order_acquire)) return;
  {
    std::lock_guard<std::recursive_mutex> g(q.lock);
    if (q.queue.empty()) return;
    q.buffer.swap(q.queue);
    q.queue.clear();
    q.pending.store(false, std::memory_order_seq_cst);
  }
  // The buffer is ours alone now; actions added meanwhile go to the queue.
  std::vector<Action> run;
  run.swap(q.buffer);
  for (auto& a : run) {
    // Each action has its own try, so one that throws a standard exception is logged and the rest
    // still run.
    try {
      if (a.valid()) a();
    } catch (const std::exception& e) {
      Utils::LogException(e, "NextFrameCall");
    }
  }
  run.clear();
  // clear() keeps the capacity, so this hands the storage back to the buffer and later batches of
  // similar size need no allocation.
  if (q.buffer.capacity() < run.capacity()) q.buffer.swap(run);
}

void NextFrameCall::AgentAwake() { Q().agent_alive.store(true); }
void NextFrameCall::AgentDestroy() { Q().agent_alive.store(false); }

void NextFrameCall::Reset() {
  auto& q = Q();
  std::lock_guard<std::recursive_mutex> g(q.lock);
  q.queue.clear();
  q.buffer.clear();
  q.pending.store(false);
  q.agent_alive.store(false);
}

}  // namespace Vexo
