/*
 * Drains SDL's event queue once per frame and passes each event on as engine input, an application
 * notice or a backend resize. BeginFrame starts this only when the current backend has video. Pump
 * first works out the scale from window coordinates to renderer pixels, then shows each event to
 * the registered watchers before handling it itself. Positions leave here in pixels with y running
 * up, and keys pass through MapKey, which drops those the engine has no code for.
 */
#include "engine/window/event_pump.h"

#include <SDL.h>

#include <utility>
#include <vector>

#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/render/backend.h"
#include "engine/runtime/engine.h"

namespace engine {

namespace {

// A function-local static is built on first use, so a watcher can be added during static
// initialization of another source file.
std::vector<std::pair<int, EventPump::Watcher>>& Watchers() {
  static std::vector<std::pair<int, EventPump::Watcher>> w;
  return w;
}
int g_next_watcher = 0;

// Letters, digits and function keys are mapped by offset, so KeyCode must keep A to Z, Alpha0 to
// Alpha9 and F1 to F12 consecutive and in SDL's order. For example, SDLK_c is 2 past SDLK_a and
// becomes KeyCode::A + 2.
KeyCode MapKey(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
    // Android's back button acts as Escape.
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

int EventPump::AddWatcher(Watcher watcher) {
  // Ids count up from 1 and are not reused, so 0 can stand for no watcher and a stale id removes
  // nothing.
  Watchers().emplace_back(++g_next_watcher, std::move(watcher));
  return g_next_watcher;
}

void EventPump::RemoveWatcher(int id) {
  std::erase_if(Watchers(), [id](const auto& w) { return w.first == id; });
}

void EventPump::BeginFrame() {
  RenderBackend* backend = RenderBackend::current();
  if (backend && backend->has_video()) Pump(*backend);
}

void EventPump::Pump(RenderBackend& backend) {
  // Window coordinates -> renderer pixels (they differ on high-DPI displays), y up.
  int ww = 1, wh = 1;
  if (backend.window()) SDL_GetWindowSize(backend.window(), &ww, &wh);
  const float width = static_cast<float>(backend.width()), height = static_cast<float>(backend.height());
  // A window reported with zero width or height gets scale 1 instead of a division by zero. An
  // 800x600 window with 1600x1200 output gives 2 on both axes, and a click at (100, 50) lands on
  // (200, 1100).
  float sx = ww > 0 ? width / ww : 1, sy = wh > 0 ? height / wh : 1;
  auto to_screen = [&](int x, int y) { return Vector2{x * sx, height - y * sy}; };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // The copy is taken anew for each event, so a watcher added or removed during a call counts
    // from the next event on.
    auto watchers = Watchers();  // a watcher may remove itself
    for (auto& [id, w] : watchers)
      if (w) w(e);
    switch (e.type) {
      case SDL_QUIT:
        Application::Quit();
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // A running engine is told through SendFocus; without one the application's flag is set
          // directly.
          bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
          if (Engine* en = Engine::current())
            en->SendFocus(focused);
          else
            Application::SetFocused(focused);
        } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          backend.SyncOutputSize();
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) break;  // fingers arrive as touches
        // Left is 0, right is 1, and the middle and extra buttons share 2.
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
        // SDL reports fingers as fractions of the window with y down, so they scale by the output
        // size directly: y 0.25 on a height of 1200 becomes 900.
        Vector2 p{e.tfinger.x * width, (1 - e.tfinger.y) * height};
        TouchPhase ph = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                        : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                 : TouchPhase::Moved;
        Input::InjectTouch(static_cast<int>(e.tfinger.fingerId), ph, p);
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // A held key counts as one press, so the system's auto-repeat is dropped.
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
        // Typed characters come as UTF-8 apart from the key events, since layouts and input
        // methods can turn several keys into one character.
        Input::InjectText(e.text.text);
        break;
      default:
        break;
    }
  }
}

// Before the input system (101) turns what was fed in into this frame's state.
VEXO_SYSTEM(EventPump, 99);

}  // namespace engine
