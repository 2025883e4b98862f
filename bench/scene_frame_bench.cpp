// Undrawn frames in every scene of the build: the headless app's frame once a
// scene has been reached as `--scene` reaches it (the main menu first, then
// the loader's switch) and has settled for two seconds. One benchmark per
// scene, named after it; each times 600 frames that draw nothing.
//   scene_frame_bench --benchmark_filter=Astronomer --benchmark_repetitions=5
// The timed frames alone, counted by callgrind:
//   valgrind --tool=callgrind --toggle-collect='*TimedFrames*' scene_frame_bench ...
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/content_options.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"
#include "framework/scene_management/scene_loader_base.h"

namespace {

using Loader = Vexo::SceneManagement::SceneLoaderBase;

constexpr int kFrames = 600;

bool Rests(const std::string& name) {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s && s->name() == name && !Loader::IsLoadingLevel();
}

// Kept out of line so a profiler can count these frames alone.
[[gnu::noinline]] void TimedFrames(benchmark::State& state, engine::Engine& e) {
  for (auto _ : state) e.Tick();
}

// Ticks until `name` is active and loaded; false after a minute of frames.
bool TickUntil(engine::Engine& e, const std::string& name) {
  for (int i = 0; i < 3600; ++i) {
    if (Rests(name)) return true;
    e.Tick();
  }
  return Rests(name);
}

void SceneUndrawnFrame(benchmark::State& state, const std::string& scene) {
  namespace fs = std::filesystem;
  fs::path data = fs::temp_directory_path() / ("vexo_scene_frame_bench_" + scene);
  engine::EngineOptions opt = bench::ContentOptions(data);
  engine::Log::SetEcho(false);
  {
    engine::Engine e(opt);
    e.Start();
    bool there = TickUntil(e, "MainMenu");
    if (there && scene != "MainMenu") {
      Loader::SwitchToScene(scene);
      there = TickUntil(e, scene);
    }
    // Entrance tweens, voices and first routines settle.
    const int settle = static_cast<int>(2.0f / opt.frame_time + 0.5f);
    for (int i = 0; i < settle; ++i) e.Tick();
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    if (!there) {
      state.SkipWithError(("did not reach " + scene).c_str());
    } else {
      TimedFrames(state, e);
      // A scene may move on by itself; say where the frames were timed.
      engine::Scene* after = engine::SceneManager::GetActiveScene();
      if (s != after || !after || after->name() != scene)
        state.SetLabel("left for " + (after ? after->name() : std::string("nothing")));
    }
    e.Shutdown();
  }
  engine::Log::SetEcho(true);
  fs::remove_all(data);
}

std::vector<std::string> BuildScenes() {
  std::ifstream in(std::string(VEXO_SOURCE_DIR) + "/content/build.json");
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  std::vector<std::string> out;
  if (j.is_object() && j.contains("scenes") && j["scenes"].is_array())
    for (const auto& s : j["scenes"])
      if (s.is_string() && s.get<std::string>() != Loader::zero_scene) out.push_back(s.get<std::string>());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  for (const std::string& scene : BuildScenes())
    benchmark::RegisterBenchmark(("BM_SceneUndrawnFrame/" + scene).c_str(),
                                 [scene](benchmark::State& st) { SceneUndrawnFrame(st, scene); })
        ->Iterations(kFrames)
        ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
