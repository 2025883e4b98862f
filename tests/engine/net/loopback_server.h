#pragma once
// A cpp-httplib server on 127.0.0.1 and a free port, on its own thread, for
// tests of the HTTP client. Handlers may stall on a gate that the test (or
// the destructor) opens, so the server thread always ends.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/net/http.h"

namespace test {

class LoopbackServer {
 public:
  LoopbackServer() {
    // One request per connection: stopping never waits on an idle keep-alive.
    server.set_keep_alive_max_count(1);
  }
  ~LoopbackServer() { Stop(); }

  // Call after adding the handlers.
  void Start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) return;
    thread_ = std::thread([this] {
      server.listen_after_bind();
      finished_ = true;
    });
    // stop() only works once the accept loop runs; wait for it without sleeping.
    while (!server.is_running() && !finished_) std::this_thread::yield();
  }

  void Stop() {
    OpenGate();
    if (thread_.joinable()) {
      server.stop();
      thread_.join();
    }
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  int port() const { return port_; }

  // For handlers: blocks until the gate opens (at most `bound`).
  void WaitAtGate(std::chrono::milliseconds bound = std::chrono::milliseconds(5000)) {
    stalled_ = true;
    std::unique_lock lock(mutex_);
    cv_.wait_for(lock, bound, [this] { return gate_open_; });
  }
  void OpenGate() {
    {
      std::lock_guard lock(mutex_);
      gate_open_ = true;
    }
    cv_.notify_all();
  }
  bool stalled() const { return stalled_; }

  httplib::Server server;

 private:
  int port_ = -1;
  std::thread thread_;
  std::atomic<bool> finished_{false};
  std::atomic<bool> stalled_{false};
  std::mutex mutex_;
  std::condition_variable cv_;
  bool gate_open_ = false;
};

// Pumps the client the way a frame loop would, waiting only inside curl.
inline bool PumpUntil(const std::function<bool()>& done, int max_iterations = 1000) {
  for (int i = 0; i < max_iterations && !done(); ++i) {
    engine::Http::Poll(10);
    engine::Http::Update();
  }
  return done();
}

inline bool PumpUntilDone(const engine::HttpRequest& r, int max_iterations = 1000) {
  bool ok = PumpUntil([&] { return r.is_done(); }, max_iterations);
  engine::Http::Update();  // runs callbacks of requests finished outside the pump (abort, offline)
  return ok;
}

}  // namespace test
