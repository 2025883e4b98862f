#pragma once
// The Engine: start-up, the frame loop and shutdown.
//
// One frame of Tick():
//   1. platform events: the window's events (engine/window), then input state,
//      window size, focus, pause, quit (systems' BeginFrame)
//   2. time advances (fixed frame time when deterministic)
//   3. scene loading progresses; activations; loaded/unloaded/active-changed notices
//   4. Start of components that have not started
//   5. fixed steps: FixedUpdate, physics step (systems' PhysicsStep), collision hooks
//   6. input dispatch: the UI event system first, then collider picking
//   7. Update
//   8. routines and named invocations due this frame
//   9. animation, skeletons, tweens, particles (systems' Animate)
//  10. LateUpdate
//  11. rendering: cameras by depth, canvases by sorting order, GUI; present or capture
//      (headless frames run the hooks of this phase and draw only when a picture is due)
//  12. end-of-frame routines (then systems' EndFrame)
//  13. deferred destroys, delayed ones once due
// At most 8 fixed steps run in one frame; past that the backlog is dropped.
// tests/engine/runtime/frame_order_test.cpp records this order hook by hook.
//
// Start(): data folders, preferences, systems, "before scene" start-up hooks,
// the start scene (build index 0), "after scene" hooks.
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/engine_options.h"
#include "engine/core/subsystem.h"

namespace engine {

class Engine {
 public:
  explicit Engine(EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  bool Start();
  void Tick();
  // Runs frames until quit, or the frame/second limit; returns the exit code:
  // 1 when a system did not do what the run asked (the one screenshot unsaved).
  // `before_frame` runs ahead of each frame (scripted input of the app).
  int Run(const std::function<void()>& before_frame = {});
  void Shutdown();

  // Application notices: components' hooks, then the Application events.
  void SendPause(bool paused);
  void SendFocus(bool focused);
  void SendQuit();

  const EngineOptions& options() const { return options_; }
  static Engine* current();
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  // Content folder, resolved at start.
  const std::string& content_dir() const { return options_.content_dir; }

 private:
  void SetUpFolders();
  EngineOptions options_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  bool started_ = false;
  bool shut_down_ = false;
  bool failed_ = false;
  float fixed_accumulator_ = 0;
  std::chrono::steady_clock::time_point last_;
};

// Finds the content folder: the given one, next to the program, or in the source tree.
std::string FindContentDir(const std::string& hint);

}  // namespace engine
