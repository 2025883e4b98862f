/*
 * Collects callables from several threads and runs them in posting order on the thread that calls
 * Drain. One mutex guards both the list and the remembered main thread id. The first Drain claims
 * its own thread as main unless SetMainThread ran earlier.
 */
#include "engine/platform/main_thread_queue.h"

#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {
struct QueueState {
  std::mutex mutex;
  std::vector<std::function<void()>> items;
  std::thread::id main_thread;
  bool has_main = false;
};
QueueState& Q() {
  static QueueState q;
  return q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
  if (!fn) return;
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  q.items.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
  auto& q = Q();
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(q.mutex);
    if (!q.has_main) {
      q.main_thread = std::this_thread::get_id();
      q.has_main = true;
    }
    // Swapping under the lock and running after its release lets a callback call Post without
    // deadlocking.
    batch.swap(q.items);
  }
  for (auto& fn : batch) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Exception(e);
    } catch (...) {
      Log::Error("Main-thread callback failed with an unknown exception");
    }
  }
}

size_t MainThreadQueue::pending() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  return q.items.size();
}

void MainThreadQueue::SetMainThread() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  q.main_thread = std::this_thread::get_id();
  q.has_main = true;
}

bool MainThreadQueue::IsMainThread() {
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  // Until a main thread is set, every thread passes as main.
  return !q.has_main || q.main_thread == std::this_thread::get_id();
}

void MainThreadQueue::Reset() {
  // Declared before the lock, so captured objects are destroyed after the mutex is released and
  // their destructors may post.
  std::vector<std::function<void()>> dropped;
  auto& q = Q();
  std::lock_guard lock(q.mutex);
  dropped.swap(q.items);
  q.has_main = false;
}

}  // namespace engine
