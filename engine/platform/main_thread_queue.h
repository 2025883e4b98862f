#pragma once
// Work handed to the main thread by SDK stand-ins and plug-in threads. The
// platform system drains it once a frame (phase 1), so callbacks never run
// inside the call that caused them and never on a worker thread.
#include <functional>

namespace engine {

class MainThreadQueue {
 public:
  // Thread-safe. Runs `fn` on the main thread at the next drain.
  static void Post(std::function<void()> fn);
  // Runs what was posted before this call; work posted while draining waits
  // for the next drain. An exception ends only its own item (logged).
  static void Drain();
  static size_t pending();

  // The thread that drains; set at engine start (or at the first drain).
  static void SetMainThread();
  static bool IsMainThread();
  static void Reset();  // drops queued work
};

}  // namespace engine
