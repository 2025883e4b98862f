#include "engine/render/backend.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

#include "engine/assets/image_codec.h"
#include "engine/core/application.h"
#include "engine/core/engine_options.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/png_writer.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/screenshot_target.h"
#include "engine/render/sorting_layer.h"

namespace engine {

namespace {

RenderBackend* g_current = nullptr;

}  // namespace

RenderBackend::~RenderBackend() { Close(); }

RenderBackend* RenderBackend::current() { return g_current; }

void RenderBackend::Start(const EngineOptions& options) {
  screenshot_path_ = options.screenshot_path;
  screenshot_interval_ = options.screenshot_interval;
  screenshot_failed_ = false;
  // A path that can never take a picture is refused now, not after the run.
  if (!screenshot_path_.empty()) {
    bool folder = screenshot_interval_ > 0;
    std::string why =
        folder ? ScreenshotFolderProblem(screenshot_path_, false) : ScreenshotFileProblem(screenshot_path_, false);
    if (!why.empty()) {
      Log::Error(std::string(folder ? "Cannot save screenshots in " : "Cannot save screenshot ") + screenshot_path_ +
                 ": " + why);
      screenshot_path_.clear();
      screenshot_failed_ = true;
    }
  }
  if (!Open(options.headless, options.width, options.height)) Log::Error("No renderer; frames are not drawn");
  // Pictures are refused from their header past what the renderer can take.
  int side = options.max_image_side;
  SDL_RendererInfo info;
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
    if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
  }
  SetMaxImageSide(side);
}

namespace {

// The offscreen driver has no screen to show on, so its GL is a software
// rasteriser too; SDL's own software path draws the same frames without
// loading the GL driver (about 100 MB less resident). The environment's
// SDL_RENDER_DRIVER and SDL_FRAMEBUFFER_ACCELERATION still win.
void UseSoftwareWithoutDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || std::string_view(driver) != "offscreen") return;
  SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "software", SDL_HINT_DEFAULT);
  SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
}

}  // namespace

bool RenderBackend::Open(bool headless, int width, int height) {
  Close();
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  if (!headless) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
      video_ = true;
      UseSoftwareWithoutDisplay();
      window_ = SDL_CreateWindow(Application::product_name().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 width_, height_, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
      if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      }
      if (!renderer_) {
        Log::Warning(std::string("Cannot open a window (") + SDL_GetError() + "); running headless");
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
      } else {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        width_ = w;
        height_ = h;
      }
    } else {
      Log::Warning(std::string("No display (") + SDL_GetError() + "); running headless");
    }
  }
  if (!renderer_) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
      Log::Error(std::string("Cannot create a software renderer: ") + SDL_GetError());
      if (surface_) SDL_FreeSurface(surface_);
      surface_ = nullptr;
      return false;
    }
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Without a GPU, settled backgrounds and scaled pictures are made once and copied after.
  SDL_RendererInfo info;
  uint32_t format = 0;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
      (info.flags & SDL_RENDERER_TARGETTEXTURE)) {
    SDL_Surface* out = surface_ ? surface_ : SDL_GetWindowSurface(window_);
    if (out) format = out->format->format;
  }
  RenderPipeline::SetSoftwareOutput(format);
  Graphics::SetRenderer(renderer_);
  Screen::SetSize(width_, height_);
  g_current = this;
  return true;
}

void RenderBackend::Close() {
  if (renderer_) {
    RenderPipeline::SetSoftwareOutput(0);
    Graphics::DetachRenderer(renderer_);
    SDL_DestroyRenderer(renderer_);
  }
  renderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  video_ = false;
  drew_ = false;
  stale_ = false;
  last_present_ = 0;
  if (g_current == this) g_current = nullptr;
}

void RenderBackend::SyncOutputSize() {
  if (!renderer_ || surface_) return;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Resize(w, h);
}

void RenderBackend::Resize(int w, int h) {
  if (w <= 0 || h <= 0) return;
  width_ = w;
  height_ = h;
  Screen::SetSize(w, h);
}

void RenderBackend::DrawFrame() {
  if (!renderer_) return;
  Graphics::SetFramePass(FramePass::Full);
  RenderPipeline::RenderFrame(renderer_, width_, height_);
  drew_ = true;
  stale_ = false;
  if (surface_)
    SDL_RenderFlush(renderer_);
  else
    SDL_RenderPresent(renderer_);
}

bool RenderBackend::ScreenshotDue() const {
  if (screenshot_path_.empty() || screenshot_interval_ <= 0) return false;
  return Time::frame_count() % screenshot_interval_ == 0;
}

void RenderBackend::Render() {
  if (!renderer_) return;
  bool due = ScreenshotDue();
  if (surface_ && !due) {
    // Headless with no picture wanted: the frame's hooks run, nothing is drawn.
    Graphics::SetFramePass(FramePass::HooksOnly);
    RenderPipeline::RenderFrame(renderer_, width_, height_);
    Graphics::SetFramePass(FramePass::Full);
    drew_ = true;
    stale_ = true;
    return;
  }
  if (!surface_) {
    // Capture before present: the back buffer is undefined afterwards.
    Graphics::SetFramePass(FramePass::Full);
    RenderPipeline::RenderFrame(renderer_, width_, height_);
    drew_ = true;
    stale_ = false;
  } else {
    DrawFrame();
  }
  if (due && screenshot_interval_ > 0) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06ld.png", Time::frame_count());
    if (std::string why = ScreenshotFolderProblem(screenshot_path_, true); !why.empty())
      Log::Error("Cannot save screenshots in " + screenshot_path_ + ": " + why);
    else
      SaveScreenshot((std::filesystem::path(screenshot_path_) / name).string());
  }
  if (!surface_) {
    SDL_RenderPresent(renderer_);
    CapFrameRate();
  }
}

void RenderBackend::CapFrameRate() {
  // Vsync blocks in present where the driver honours it; where it does not
  // (offscreen and some virtual displays) frames would spin as fast as they
  // can, so wait out the rest of the display's frame time.
  int hz = 60;
  SDL_DisplayMode mode;
  if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) hz = mode.refresh_rate;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 period = freq / static_cast<Uint64>(hz);
  Uint64 now = SDL_GetPerformanceCounter();
  if (last_present_ != 0 && now - last_present_ < period) {
    Uint64 wait = period - (now - last_present_);
    SDL_Delay(static_cast<Uint32>(wait * 1000 / freq));
    now = SDL_GetPerformanceCounter();
  }
  last_present_ = now;
}

void RenderBackend::DrawStale() {
  if (!stale_ || !renderer_ || !surface_) return;
  // A picture of a frame that ran without drawing: draw the present state, hooks off.
  Graphics::SetFramePass(FramePass::DrawOnly);
  RenderPipeline::RenderFrame(renderer_, width_, height_);
  Graphics::SetFramePass(FramePass::Full);
  SDL_RenderFlush(renderer_);
  stale_ = false;
}

bool RenderBackend::Capture(FramePixels& out) {
  if (!renderer_ || !drew_) return false;
  if (surface_) {
    // The headless target is read where it lies: no copy of the frame.
    DrawStale();
    SDL_RenderFlush(renderer_);
    out.pixels = static_cast<const unsigned char*>(surface_->pixels);
    out.pitch = surface_->pitch;
    out.order = PixelOrder::kRgba;
    return true;
  }
  // BGRA is how a GL back buffer reads back, so SDL copies it without a conversion.
  out.pitch = width_ * 4;
  out.copy.resize(static_cast<size_t>(out.pitch) * static_cast<size_t>(height_));
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_BGRA32, out.copy.data(), out.pitch) != 0) return false;
  out.pixels = out.copy.data();
  out.order = PixelOrder::kBgra;
  return true;
}

bool RenderBackend::SaveScreenshot(const std::string& path) {
  FramePixels frame;
  if (!Capture(frame)) {
    Log::Error("Cannot capture a frame for " + path);
    return false;
  }
  // Encoded straight into the file: no whole PNG held in memory beside the
  // frame. Plain write(2), so a failure's reason stays in errno.
  std::string why;
  bool ok = ReplaceScreenshotFile(
      path,
      [&](const std::string& tmp) {
        int fd = open(tmp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd < 0) return false;
        bool encoded = EncodeOpaquePng(frame.pixels, width_, height_, frame.pitch, frame.order,
                                       [fd](const char* data, size_t size) {
                                         while (size > 0) {
                                           ssize_t n = write(fd, data, size);
                                           if (n < 0 && errno == EINTR) continue;
                                           if (n <= 0) {
                                             if (n == 0) errno = EIO;
                                             return false;
                                           }
                                           data += n;
                                           size -= static_cast<size_t>(n);
                                         }
                                         return true;
                                       });
        int saved = errno;
        if (close(fd) != 0 && encoded) return false;
        errno = saved;
        return encoded;
      },
      why);
  if (!ok) {
    Log::Error("Cannot save screenshot " + path + ": " + why);
    return false;
  }
  Log::Info("Screenshot saved: " + path);
  return true;
}

Color RenderBackend::ReadPixel(int x, int y) {
  if (!renderer_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  Uint8 px[4] = {0, 0, 0, 0};
  if (surface_) {
    if (!drew_) return Color::clear();
    DrawStale();
    SDL_RenderFlush(renderer_);
    const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    std::copy(p, p + 4, px);
  } else {
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return Color::clear();
  }
  return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

void RenderBackend::BeforeShutdown() {
  // The single picture at shutdown shows the last frame's scene, drawn now if it was skipped.
  if (!screenshot_path_.empty() && screenshot_interval_ <= 0) DrawStale();
}

void RenderBackend::Shutdown() {
  if (!screenshot_path_.empty() && screenshot_interval_ <= 0) {
    if (!drew_) Log::Error("Cannot save screenshot " + screenshot_path_ + ": no frame was drawn");
    if (!drew_ || !SaveScreenshot(screenshot_path_)) screenshot_failed_ = true;
  }
  Close();
  SetMaxImageSide(kDefaultMaxImageSide);
  Graphics::Reset();
  SortingLayers::Reset();
  Font::Reset();
}

VEXO_SYSTEM(RenderBackend, 100);

}  // namespace engine
