// Drawing every scene of content/build.json in a window at 2048 x 1536 (a
// 4:3 tablet), vsync off, with the default renderer (GL, a software
// rasteriser here) and with SDL's software renderer. Each scene is reached as
// --scene does (from the settled main menu), settled 2 s, then its frame is
// drawn and presented again and again; "ms_min" and "ms_median" are per frame.
// The window is on $DISPLAY (Xvfb) when there is one, else on SDL's offscreen
// driver. Filter with --benchmark_filter=gl/Hose and the like.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/content_options.h"
#include "engine/core/log.h"
#include "engine/render/backend.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene_manager.h"
#include "framework/scene_management/scene_loader_base.h"

namespace {

constexpr int kW = 2048, kH = 1536;

std::vector<std::string> BuildScenes() {
  std::ifstream f(std::string(VEXO_SOURCE_DIR) + "/content/build.json");
  std::vector<std::string> out;
  nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
  if (j.is_object() && j["scenes"].is_array())
    for (const auto& s : j["scenes"])
      if (s.is_string()) out.push_back(s.get<std::string>());
  return out;
}

bool SceneReady(const std::string& name) {
  engine::Scene* s = engine::SceneManager::GetActiveScene();
  return s && s->name() == name && !Vexo::SceneManagement::SceneLoaderBase::IsLoadingLevel();
}

void DrawScene(benchmark::State& state, const std::string& driver, const std::string& scene) {
  namespace fs = std::filesystem;
  if (!std::getenv("DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  SDL_setenv("SDL_RENDER_DRIVER", driver.c_str(), 1);
  SDL_setenv("SDL_RENDER_VSYNC", "0", 1);
  fs::path data = fs::temp_directory_path() / "vexo_scene_draw_bench";
  engine::EngineOptions opt = bench::ContentOptions(data);
  opt.headless = false;
  opt.deterministic = true;
  opt.audio = false;
  opt.width = kW;
  opt.height = kH;
  engine::Log::SetEcho(false);
  {
    engine::Engine e(opt);
    bool ok = e.Start();
    auto* b = engine::RenderBackend::current();
    int i = 0;
    for (; ok && i < 1200 && !SceneReady("MainMenu"); ++i) e.Tick();
    if (ok && scene != "MainMenu" && SceneReady("MainMenu")) {
      Vexo::SceneManagement::SceneLoaderBase::SwitchToScene(scene);
      for (i = 0; i < 1200 && !SceneReady(scene); ++i) e.Tick();
    }
    if (!ok || !b || b->headless() || !b->window()) {
      state.SkipWithError("no window");
    } else if (!SceneReady(scene)) {
      state.SkipWithError("scene not reached");
    } else {
      for (i = 0; i < 120; ++i) e.Tick();
      SDL_RendererInfo info;
      if (SDL_GetRendererInfo(b->renderer(), &info) == 0 && driver != std::string(info.name)) {
        state.SkipWithError("another renderer came up");
      } else {
        b->DrawFrame();
        std::vector<double> ms;
        for (auto _ : state) {
          auto t0 = std::chrono::steady_clock::now();
          b->DrawFrame();
          double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
          state.SetIterationTime(s);
          ms.push_back(s * 1e3);
        }
        std::sort(ms.begin(), ms.end());
        if (!ms.empty()) {
          state.counters["ms_min"] = ms.front();
          state.counters["ms_median"] = ms[ms.size() / 2];
        }
      }
    }
    e.Shutdown();
  }
  engine::Log::SetEcho(true);
  fs::remove_all(data);
}

}  // namespace

int main(int argc, char** argv) {
  for (const char* driver : {"opengl", "software"})
    for (const std::string& scene : BuildScenes()) {
      if (scene == Vexo::SceneManagement::SceneLoaderBase::zero_scene) continue;  // it moves straight on
      std::string d = driver;
      benchmark::RegisterBenchmark((std::string(d == "opengl" ? "gl/" : "sw/") + scene).c_str(),
                                   [d, scene](benchmark::State& st) { DrawScene(st, d, scene); })
          ->UseManualTime()
          ->Iterations(30)
          ->Unit(benchmark::kMillisecond);
    }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
