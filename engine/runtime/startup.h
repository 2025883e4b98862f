#pragma once
// Start-up hooks: free functions run once when the application loads, either
// before the start scene's objects are created or after it has loaded (all in
// one frame, before its first Start). Registration order is not an order the
// hooks may rely on.
#include <exception>

#include "engine/core/registry.h"

namespace engine {

// Thrown by a hook to skip the rest of itself; the hook runner swallows it silently.
struct StartupSkip : std::exception {
  const char* what() const noexcept override { return "start-up hook skipped"; }
};

enum class StartupPhase { BeforeSceneLoad, AfterSceneLoad };
void RunStartupHooks(StartupPhase phase);

}  // namespace engine

#define VEXO_STARTUP_BEFORE_SCENE(func) VEXO_STATIC("startup.before_scene", func)
#define VEXO_STARTUP_AFTER_SCENE(func) VEXO_STATIC("startup.after_scene", func)
// Runs at engine shutdown, so static facades start clean in the next run of the same process.
#define VEXO_ON_SHUTDOWN(func) VEXO_STATIC("engine.shutdown", func)
