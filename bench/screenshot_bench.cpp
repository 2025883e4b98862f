// One screenshot of the main menu at 1280x720 and at 2048x1536 (capture,
// encode, write), alternating with the same picture saved by SDL_image's
// default encoder.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/alternate.h"
#include "bench/content_options.h"
#include "engine/assets/image_codec.h"
#include "engine/core/log.h"
#include "engine/render/backend.h"
#include "engine/runtime/engine.h"

namespace {

void BM_Screenshot(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / "vexo_screenshot_bench";
  // Clears what an earlier run may have left. The engine's data sits inside the same directory, so
  // one removal at the end covers everything.
  fs::remove_all(dir);
  engine::EngineOptions opt = bench::ContentOptions(dir / "data");
  opt.width = static_cast<int>(state.range(0));
  opt.height = static_cast<int>(state.range(1));
  engine::Log::SetEcho(false);
  engine::Engine e(opt);
  if (!e.Start()) {
    state.SkipWithError("engine did not start");
    return;
  }
  for (int i = 0; i < 120; ++i) e.Tick();
  auto* backend = engine::RenderBackend::current();
  const std::string ours = (dir / "ours.png").string();
  // This first save is read back to give SDL_image its pixels, so both sides encode the same
  // picture. The engine's side also pays for the capture, the other only for encoding and writing.
  backend->SaveScreenshot(ours);
  engine::ImageData im;
  engine::LoadImageFile(ours, im);
  // The surface borrows im's pixels without copying them, so im must stay alive and unresized
  // until the surface is freed. Rows are packed, four bytes a pixel.
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormatFrom(im.rgba.data(), im.width, im.height, 32, im.width * 4, SDL_PIXELFORMAT_RGBA32);
  const std::string theirs = (dir / "sdl_image.png").string();
  bench::Alternate(
      state, [&] { backend->SaveScreenshot(ours); }, [&] { IMG_SavePNG(s, theirs.c_str()); });
  state.counters["bytes"] = static_cast<double>(fs::file_size(ours));
  state.counters["baseline_bytes"] = static_cast<double>(fs::file_size(theirs));
  SDL_FreeSurface(s);
  e.Shutdown();
  engine::Log::SetEcho(true);
  fs::remove_all(dir);
}
BENCHMARK(BM_Screenshot)->Args({1280, 720})->Args({2048, 1536})->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
