#pragma once
// The platform backend: an SDL window with an accelerated renderer (vsync),
// or headless, a software renderer drawing onto an SDL_Surface (no display
// and no audio device needed). Every frame can be saved as PNG.
//
// As an engine system it opens the window at start (engine/window pumps its
// events and tells it of size changes); at render time it draws the cameras, then the overlays, then presents (at
// most at the display rate) or captures. Headless frames draw only when a
// picture is due; a pixel read or a screenshot draws a frame that was skipped (EngineOptions: screenshot_path is a PNG
// written at shutdown, or a folder receiving "frame_NNNNNN.png" every screenshot_interval frames).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"
#include "engine/render/png_writer.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;

namespace engine {

class RenderBackend : public EngineSystem {
 public:
  ~RenderBackend() override;
  void Start(const EngineOptions& options) override;
  void Render() override;
  void BeforeShutdown() override;
  void Shutdown() override;
  // The screenshot path was refused, or the one picture at shutdown was not saved.
  bool failed() const override { return screenshot_failed_; }

  // Opens without the engine (benchmarks, tools). False when no renderer could be made.
  bool Open(bool headless, int width, int height);
  void Close();
  // Draws one frame now (cameras, overlays) and presents it.
  void DrawFrame();

  // Saves the last drawn frame; false with an error line when it cannot.
  bool SaveScreenshot(const std::string& path);
  // A pixel of the last drawn frame, x right and y down from the top-left.
  Color ReadPixel(int x, int y);

  bool headless() const { return surface_ != nullptr; }
  // True while the SDL video subsystem is open (a window, or a failed attempt at one).
  bool has_video() const { return video_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The running backend (null when none).
  static RenderBackend* current();

  // Reads the renderer's output size again after the window changed size.
  void SyncOutputSize();

 private:
  // The last frame's pixels: the headless target itself, or a copy read back.
  struct FramePixels {
    const unsigned char* pixels = nullptr;
    int pitch = 0;
    PixelOrder order = PixelOrder::kRgba;
    std::vector<unsigned char> copy;
  };
  void Resize(int w, int h);
  bool Capture(FramePixels& out);
  bool ScreenshotDue() const;
  void DrawStale();
  void CapFrameRate();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  int width_ = 0, height_ = 0;
  bool video_ = false;
  std::string screenshot_path_;
  int screenshot_interval_ = 0;
  bool screenshot_failed_ = false;
  bool drew_ = false;
  bool stale_ = false;  // headless: the last frame ran without drawing
  unsigned long long last_present_ = 0;
};

}  // namespace engine
