#pragma once
// The window's event pump: at the start of the frame it reads SDL's events
// and feeds engine/input (pointer, touch, keys, text), the application (quit,
// focus through the engine's notices) and the backend (window size).
// Headless runs have no events to read.
#include <functional>

#include "engine/core/subsystem.h"

union SDL_Event;

namespace engine {

class RenderBackend;

class EventPump : public EngineSystem {
 public:
  void BeginFrame() override;

  // Sees every event pumped (before input), e.g. an immediate-mode GUI.
  using Watcher = std::function<void(const SDL_Event&)>;
  static int AddWatcher(Watcher watcher);
  static void RemoveWatcher(int id);

 private:
  static void Pump(RenderBackend& backend);
};

}  // namespace engine
