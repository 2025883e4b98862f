#include "engine/render/backend.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sorting_layer.h"
#include "engine/runtime/engine.h"

namespace engine {

namespace {

RenderBackend* g_current = nullptr;

std::vector<std::pair<int, RenderBackend::EventWatcher>>& Watchers() {
  static std::vector<std::pair<int, RenderBackend::EventWatcher>> w;
  return w;
}
int g_next_watcher = 0;

KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_DELETE:
      return KeyCode::Delete;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_LSHIFT:
      return KeyCode::LeftShift;
    case SDLK_RSHIFT:
      return KeyCode::RightShift;
    case SDLK_LCTRL:
      return KeyCode::LeftControl;
    case SDLK_RCTRL:
      return KeyCode::RightControl;
    case SDLK_LALT:
      return KeyCode::LeftAlt;
    case SDLK_RALT:
      return KeyCode::RightAlt;
    case SDLK_HOME:
      return KeyCode::Home;
    case SDLK_END:
      return KeyCode::End;
    case SDLK_PAGEUP:
      return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
      return KeyCode::PageDown;
    default:
      return KeyCode::None;
  }
}

}  // namespace

RenderBackend::~RenderBackend() { Close(); }

RenderBackend* RenderBackend::current() { return g_current; }

int RenderBackend::AddEventWatcher(EventWatcher watcher) {
  Watchers().emplace_back(++g_next_watcher, std::move(watcher));
  return g_next_watcher;
}

void RenderBackend::RemoveEventWatcher(int id) {
  std::erase_if(Watchers(), [id](const auto& w) { return w.first == id; });
}

void RenderBackend::Start(const EngineOptions& options) {
  screenshot_path_ = options.screenshot_path;
  screenshot_interval_ = options.screenshot_interval;
  if (!Open(options.headless, options.width, options.height)) Log::Error("No renderer; frames are not drawn");
}

bool RenderBackend::Open(bool headless, int width, int height) {
  Close();
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  if (!headless) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
      video_ = true;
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
  Graphics::SetRenderer(renderer_);
  Screen::SetSize(width_, height_);
  g_current = this;
  return true;
}

void RenderBackend::Close() {
  if (renderer_) {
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
  if (g_current == this) g_current = nullptr;
}

void RenderBackend::BeginFrame() {
  if (video_) PumpEvents();
  Input::NewFrame();
}

void RenderBackend::PumpEvents() {
  // Window coordinates -> renderer pixels (they differ on high-DPI displays), y up.
  int ww = 1, wh = 1;
  if (window_) SDL_GetWindowSize(window_, &ww, &wh);
  float sx = ww > 0 ? static_cast<float>(width_) / ww : 1, sy = wh > 0 ? static_cast<float>(height_) / wh : 1;
  auto to_screen = [&](int x, int y) { return Vector2{x * sx, height_ - y * sy}; };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    auto watchers = Watchers();  // a watcher may remove itself
    for (auto& [id, w] : watchers)
      if (w) w(e);
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          if (Engine* en = Engine::current())
            en->SendFocus(focused);
          else
            Application::SetFocused(focused);
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          int w = 0, h = 0;
          SDL_GetRendererOutputSize(renderer_, &w, &h);
          Resize(w, h);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        Vector2 p = to_screen(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          Input::InjectPointerDown(p, b);
        else
          Input::InjectPointerUp(p, b);
        break;
      }
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) Input::InjectPointerMove(to_screen(e.motion.x, e.motion.y));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        Vector2 p{e.tfinger.x * width_, (1 - e.tfinger.y) * height_};
        TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                        : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                 : TouchPhase::Moved;
        Input::InjectTouch(static_cast<int>(e.tfinger.fingerId), ph, p);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        if (e.key.repeat) break;
        KeyCode k = MapKey(e.key.keysym.sym);
        if (k == KeyCode::None) break;
        if (e.type == SDL_KEYDOWN)
          Input::InjectKeyDown(k);
        else
          Input::InjectKeyUp(k);
        break;
      }
      case SDL_TEXTINPUT:
        Input::InjectText(e.text.text);
        break;
      default:
        break;
    }
  }
}

void RenderBackend::Resize(int w, int h) {
  if (w <= 0 || h <= 0) return;
  width_ = w;
  height_ = h;
  Screen::SetSize(w, h);
}

void RenderBackend::DrawFrame() {
  if (!renderer_) return;
  RenderPipeline::RenderFrame(renderer_, width_, height_);
  drew_ = true;
  if (surface_)
    SDL_RenderFlush(renderer_);
  else
    SDL_RenderPresent(renderer_);
}

void RenderBackend::Render() {
  if (!renderer_) return;
  if (!surface_) {
    // Capture before present: the back buffer is undefined afterwards.
    RenderPipeline::RenderFrame(renderer_, width_, height_);
    drew_ = true;
  } else {
    DrawFrame();
  }
  if (!screenshot_path_.empty() && screenshot_interval_ > 0 && Time::frame_count() % screenshot_interval_ == 0) {
    char name[32];
    std::snprintf(name, sizeof name, "frame_%06ld.png", Time::frame_count());
    std::error_code ec;
    std::filesystem::create_directories(screenshot_path_, ec);
    SaveScreenshot((std::filesystem::path(screenshot_path_) / name).string());
  }
  if (!surface_) SDL_RenderPresent(renderer_);
}

SDL_Surface* RenderBackend::Capture() {
  if (!renderer_ || !drew_) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (surface_) {
    SDL_RenderFlush(renderer_);
    SDL_BlitSurface(surface_, nullptr, s, nullptr);
  } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

bool RenderBackend::SaveScreenshot(const std::string& path) {
  SDL_Surface* s = Capture();
  if (!s) {
    Log::Error("Cannot capture a frame for " + path);
    return false;
  }
  // Opaque PNGs: the frame's alpha says nothing about the picture.
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
  for (int y = 0; y < s->h; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) row[x * 4 + 3] = 255;
  }
  std::filesystem::path p(path);
  std::error_code ec;
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  std::string tmp = path + ".tmp";
  bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
  SDL_FreeSurface(s);
  if (ok) {
    std::filesystem::rename(tmp, path, ec);
    ok = !ec;
  }
  if (!ok) {
    std::filesystem::remove(tmp, ec);
    Log::Error("Cannot save screenshot " + path);
    return false;
  }
  Log::Info("Screenshot saved: " + path);
  return true;
}

Color RenderBackend::ReadPixel(int x, int y) {
  if (!renderer_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  Uint8 px[4] = {0, 0, 0, 0};
  if (surface_) {
    SDL_RenderFlush(renderer_);
    const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    std::copy(p, p + 4, px);
  } else {
    SDL_Rect r{x, y, 1, 1};
    if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_RGBA32, px, 4) != 0) return Color::clear();
  }
  return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

void RenderBackend::Shutdown() {
  if (!screenshot_path_.empty() && screenshot_interval_ <= 0 && drew_) SaveScreenshot(screenshot_path_);
  Close();
  Graphics::Reset();
  SortingLayers::Reset();
  Font::Reset();
}

VEXO_SYSTEM(RenderBackend, 100);

}  // namespace engine
