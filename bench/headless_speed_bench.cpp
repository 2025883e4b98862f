// Headless speed on the app's real content: the start scene and what it
// loads, run at the fixed frame time. Reports simulated seconds per wall
// second ("sim_per_wall"); frames draw nothing unless a picture is asked for.
// BM_ColdStartToMainMenu: from making the engine to the end of the first
// frame with the main menu loaded (BM_ColdStartToDrawnMainMenu: and drawn).
// BM_MainMenuUndrawnFrame: one frame of the
// settled main menu that draws nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/content_options.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"

namespace {

void BM_HeadlessAppSeconds(benchmark::State& state) {
  namespace fs = std::filesystem;
  const double simulated = static_cast<double>(state.range(0));
  double wall = 0, sim = 0;
  fs::path data = fs::temp_directory_path() / "vexo_headless_bench";
  for (auto _ : state) {
    state.PauseTiming();
    engine::EngineOptions opt = bench::ContentOptions(data);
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

// With `drawn`, the first main-menu frame is drawn too (software renderer):
// the pictures on screen are decoded for it, the others are not.
void ColdStartToMainMenu(benchmark::State& state, bool drawn) {
  namespace fs = std::filesystem;
  fs::path data = fs::temp_directory_path() / "vexo_cold_start_bench";
  for (auto _ : state) {
    state.PauseTiming();
    engine::EngineOptions opt = bench::ContentOptions(data);
    engine::Log::SetEcho(false);
    bool menu = false;
    auto on_menu = [] {
      engine::Scene* s = engine::SceneManager::GetActiveScene();
      return s && s->name() == "MainMenu";
    };
    state.ResumeTiming();
    {
      engine::Engine e(opt);
      e.Start();
      for (int i = 0; i < 600 && !(menu = on_menu()); ++i) e.Tick();
      if (menu) e.Tick();
      if (auto* b = engine::RenderBackend::current(); menu && drawn && b) b->DrawFrame();
      state.PauseTiming();
      e.Shutdown();
    }
    state.ResumeTiming();
    if (!menu) {
      state.SkipWithError("no main menu");
      break;
    }
  }
  engine::Log::SetEcho(true);
  fs::remove_all(data);
}
void BM_ColdStartToMainMenu(benchmark::State& state) { ColdStartToMainMenu(state, false); }
void BM_ColdStartToDrawnMainMenu(benchmark::State& state) { ColdStartToMainMenu(state, true); }

void BM_MainMenuUndrawnFrame(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path data = fs::temp_directory_path() / "vexo_menu_frame_bench";
  engine::EngineOptions opt = bench::ContentOptions(data);
  engine::Log::SetEcho(false);
  {
    engine::Engine e(opt);
    e.Start();
    // The menu and its entrance tweens settle within a few seconds.
    for (int i = 0; i < 600; ++i) e.Tick();
    engine::Scene* s = engine::SceneManager::GetActiveScene();
    if (!s || s->name() != "MainMenu") state.SkipWithError("no main menu");
    for (auto _ : state) e.Tick();
    e.Shutdown();
  }
  engine::Log::SetEcho(true);
  fs::remove_all(data);
}
BENCHMARK(BM_MainMenuUndrawnFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ColdStartToDrawnMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
