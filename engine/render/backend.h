#pragma once
// The platform backend: an SDL window with an accelerated renderer (vsync),
// or headless, a software renderer drawing onto an SDL_Surface (no display
// and no audio device needed). Every frame can be saved as PNG.
//
// As an engine system it pumps SDL events at the start of the frame and
// feeds engine/input (pointer, touch, keys), quit, focus and the screen size;
// at render time it draws the cameras, then the overlays, then presents or
// captures (EngineOptions: screenshot_path is a PNG written at shutdown, or a
// folder receiving "frame_NNNNNN.png" every screenshot_interval frames).
#include <functional>
#include <string>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class RenderBackend : public EngineSystem {
 public:
  ~RenderBackend() override;
  void Start(const EngineOptions& options) override;
  void BeginFrame() override;
  void Render() override;
  void Shutdown() override;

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
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The running backend (null when none).
  static RenderBackend* current();

  // Sees every SDL event the backend pumps (the immediate-mode GUI uses it), before input.
  using EventWatcher = std::function<void(const SDL_Event&)>;
  static int AddEventWatcher(EventWatcher watcher);
  static void RemoveEventWatcher(int id);

 private:
  void PumpEvents();
  void Resize(int w, int h);
  SDL_Surface* Capture();
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  int width_ = 0, height_ = 0;
  bool video_ = false;
  std::string screenshot_path_;
  int screenshot_interval_ = 0;
  bool drew_ = false;
};

}  // namespace engine
