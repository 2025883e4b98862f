// The game executable: starts the engine on content/ in a window where a
// display exists, else headless. See --help.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"

int main(int argc, char** argv) {
  engine::EngineOptions options;
  std::string error;
  if (!engine::ParseCommandLine(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return error == engine::CommandLineHelp() ? 0 : 2;
  }
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland)) options.headless = true;

  engine::SceneManager::scene_loaded().Add({nullptr, [](engine::Scene* s, engine::LoadSceneMode) {
                                              engine::Log::Info("Scene loaded: " + s->name());
                                            }});
  engine::Engine app(options);
  return app.Run();
}
