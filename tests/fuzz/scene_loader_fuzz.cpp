// Scene data as it comes from a file or a bundle: parsed, then built into a
// scene that the next input replaces.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"

namespace {

// Lives for the whole process, and the process ends without static
// destructors: the engine is never shut down, so facades' statics would be
// torn down in an order nothing was built for. libFuzzer reports failures
// with _Exit itself; a plain exit() after running inputs is its success path.
void EndWithoutStaticDestructors() {
  std::fflush(nullptr);
  std::_Exit(0);
}

engine::Engine& TheEngine() {
  static engine::Engine* e = [] {
    engine::Log::SetEcho(false);
    std::string dir = (std::filesystem::temp_directory_path() / "vexo-fuzz-XXXXXX").string();
    if (!::mkdtemp(dir.data())) std::abort();
    engine::EngineOptions o;
    o.headless = true;
    o.deterministic = true;
    o.audio = false;
    o.load_start_scene = false;
    o.data_dir = dir;
    o.width = 64;
    o.height = 64;
    auto* made = new engine::Engine(o);
    if (!made->Start()) std::abort();
    std::atexit(EndWithoutStaticDestructors);
    return made;
  }();
  return *e;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Engine& e = TheEngine();
  engine::Json doc = engine::Json::parse(data, data + size, nullptr, false);
  if (doc.is_discarded()) return 0;
  engine::SceneManager::LoadSceneFromJson(doc, "Fuzz", engine::LoadSceneMode::Single);
  e.Tick();  // starts what was built and frees what was replaced
  return 0;
}
