// Headless speed on the app's real content: the start scene and what it
// loads, run at the fixed frame time. Reports simulated seconds per wall
// second ("sim_per_wall"); frames draw nothing unless a picture is asked for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/runtime/engine.h"

namespace {

void BM_HeadlessAppSeconds(benchmark::State& state) {
  namespace fs = std::filesystem;
  const double simulated = static_cast<double>(state.range(0));
  double wall = 0, sim = 0;
  fs::path data = fs::temp_directory_path() / "vexo_headless_bench";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove_all(data);
    engine::EngineOptions opt;
    opt.headless = true;
    opt.content_dir = std::string(VEXO_SOURCE_DIR) + "/content";
    opt.data_dir = data.string();
    opt.seconds = static_cast<float>(simulated);
    engine::Log::SetEcho(false);
    state.ResumeTiming();
    auto t0 = std::chrono::steady_clock::now();
    {
      engine::Engine e(opt);
      e.Run();
    }
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    sim += simulated;
  }
  engine::Log::SetEcho(true);
  fs::remove_all(data);
  state.counters["sim_per_wall"] = wall > 0 ? sim / wall : 0;
}
BENCHMARK(BM_HeadlessAppSeconds)->Arg(60)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
