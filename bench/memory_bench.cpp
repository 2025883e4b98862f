// Memory across scene changes on the app's real content: every scene of the
// build is loaded in turn, run for a second and drawn, three rounds in one
// engine. Resident memory after each round ("rss_round_N_mib") must not grow
// from one round to the next: what a scene left behind is given back when
// the next replaces it. "peak_mib" is the process's peak.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench/content_options.h"
#include "bench/process_memory.h"
#include "engine/core/log.h"
#include "engine/render/backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"

namespace {

void BM_BuildScenesRevisited(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path data = fs::temp_directory_path() / "vexo_memory_bench";
  engine::Log::SetEcho(false);
  for (auto _ : state) {
    engine::Engine e(bench::ContentOptions(data));
    e.Start();
    constexpr int kRounds = 3;
    for (int round = 1; round <= kRounds; ++round) {
      for (const std::string& name : engine::SceneManager::build_scenes()) {
        engine::SceneManager::LoadSceneNow(name);
        for (int i = 0; i < 60; ++i) e.Tick();
        if (auto* b = engine::RenderBackend::current()) b->DrawFrame();
      }
      state.counters["rss_round_" + std::to_string(round) + "_mib"] = bench::ResidentKib() / 1024.0;
    }
    e.Shutdown();
  }
  state.counters["peak_mib"] = bench::PeakRssKib() / 1024.0;
  engine::Log::SetEcho(true);
  fs::remove_all(data);
}
BENCHMARK(BM_BuildScenesRevisited)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
