// Lines logged from worker threads reach listeners one at a time, and a
// listener removed is not running on another thread afterwards.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(Log, ListenersTakeLinesFromSeveralThreadsOneAtATime) {
  Log::SetEcho(false);
  std::vector<std::string> lines;  // no lock of its own, as test listeners have
  int id = Log::Subscribe([&](const std::string& m, const std::string&, LogType) { lines.push_back(m); });
  constexpr int kThreads = 4, kLines = 5000;
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log::Info("worker " + std::to_string(t));
    });
  for (auto& w : workers) w.join();
  Log::Unsubscribe(id);
  Log::SetEcho(true);
  EXPECT_EQ(lines.size(), static_cast<size_t>(kThreads * kLines));
}

TEST(Log, UnsubscribeWaitsForACallInFlight) {
  Log::SetEcho(false);
  auto owner = std::make_unique<std::atomic<int>>(0);  // what the listener writes to
  std::atomic<bool> entered{false}, go_on{false};
  std::atomic<int>* target = owner.get();
  int id = Log::Subscribe([&, target](const std::string&, const std::string&, LogType) {
    entered = true;
    while (!go_on) std::this_thread::yield();
    target->fetch_add(1);
  });
  std::thread worker([] { Log::Info("from a worker"); });
  while (!entered) std::this_thread::yield();
  std::atomic<bool> unsubscribed{false};
  std::thread remover([&] {
    Log::Unsubscribe(id);
    unsubscribed = true;
  });
  // The listener is held inside its call: the removal cannot have finished.
  for (int i = 0; i < 1000; ++i) std::this_thread::yield();
  EXPECT_FALSE(unsubscribed);
  go_on = true;
  remover.join();
  worker.join();
  EXPECT_EQ(owner->load(), 1);
  owner.reset();  // safe now: nothing calls the listener any more
  Log::Info("after");
  Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
