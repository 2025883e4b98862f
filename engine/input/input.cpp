/*
 * Turns queued input into a per-frame snapshot that the getters read. The Inject calls only append
 * to a queue; NewFrame clears the previous frame's edges and events, then applies the queue in
 * order through the Apply overload for each kind. Mouse and touch both append to one pointer event
 * list, and one finger at a time also drives mouse button 0. All of it lives in a single shared
 * state, so nothing injected is visible until the next NewFrame.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <bitset>
#include <variant>

#include "engine/core/application.h"
#include "engine/core/subsystem.h"

namespace engine {

namespace {

constexpr int kButtons = 3;
constexpr int kKeys = static_cast<int>(KeyCode::Count);

struct PointerIn {
  PointerPhase phase;
  Vector2 pos;
  int button;
};
struct TouchIn {
  int finger;
  TouchPhase phase;
  Vector2 pos;
};
struct KeyIn {
  KeyCode key;
  bool down;
};
struct TextIn {
  std::string text;
};
using Queued = std::variant<PointerIn, TouchIn, KeyIn, TextIn>;

// Held flags, the mouse position and live touches carry over between frames. The down and up
// flags, events and text last one frame.
struct State {
  std::vector<Queued> queue;
  bool held[kButtons] = {}, down[kButtons] = {}, up[kButtons] = {};
  Vector2 mouse;
  std::bitset<kKeys> key_held, key_down, key_up;
  std::vector<Touch> touches;
  std::vector<PointerEvent> events;
  std::string text;
  int touch_supported = -1;  // -1: as the platform says
  bool multi_touch = true;
  int primary_finger = -1;  // the finger that drives the mouse state
};
State& S() {
  static State s;
  return s;
}

// Returns -1 for value 0 and for anything outside the key range, so callers can index the bitsets
// after one check.
int KeyIndex(KeyCode k) {
  int i = static_cast<int>(k);
  return i > 0 && i < kKeys ? i : -1;
}

// Records an edge only when the held state changes. A press and release applied in the same frame
// leave held false but both down and up true, so a quick click is still seen.
void MouseButton(State& s, int b, bool pressed, Vector2 pos) {
  if (b < 0 || b >= kButtons) return;
  s.mouse = pos;
  if (pressed && !s.held[b]) {
    s.held[b] = true;
    s.down[b] = true;
  } else if (!pressed && s.held[b]) {
    s.held[b] = false;
    s.up[b] = true;
  }
}

void Apply(State& s, const PointerIn& p) {
  PointerEvent e;
  e.pointer_id = -1;
  e.button = p.button;
  e.phase = p.phase;
  e.position = p.pos;
  // Must be taken before the mouse position is updated below, or it would be zero.
  e.delta = p.pos - s.mouse;
  if (p.phase == PointerPhase::Down) {
    if (p.button >= 0 && p.button < kButtons && s.held[p.button]) return;  // already down
    MouseButton(s, p.button, true, p.pos);
  } else if (p.phase == PointerPhase::Up) {
    if (p.button < 0 || p.button >= kButtons || !s.held[p.button]) return;  // a release without a press
    MouseButton(s, p.button, false, p.pos);
  } else {
    if (p.pos == s.mouse) return;
    s.mouse = p.pos;
  }
  s.events.push_back(e);
}

void Apply(State& s, const TouchIn& t) {
  auto it = std::find_if(s.touches.begin(), s.touches.end(), [&](const Touch& x) { return x.finger_id == t.finger; });
  PointerEvent e;
  e.pointer_id = t.finger;
  e.position = t.pos;
  if (t.phase == TouchPhase::Began) {
    // A finger that is still down can't begin again. One that ended earlier in this frame can, and
    // its old entry is replaced so that each id appears once.
    if (it != s.touches.end() && it->phase != TouchPhase::Ended && it->phase != TouchPhase::Canceled) return;
    if (it != s.touches.end()) s.touches.erase(it);
    // A finger refused here never enters the list, so its later moves and release find no entry
    // and are dropped too.
    if (!s.multi_touch && !s.touches.empty()) return;
    s.touches.push_back({t.finger, t.pos, {}, TouchPhase::Began, 1});
    e.phase = PointerPhase::Down;
    // The first finger down becomes the mouse. When it lifts, fingers already down are not
    // promoted; the next one to begin takes over.
    if (s.primary_finger < 0) {
      s.primary_finger = t.finger;
      MouseButton(s, 0, true, t.pos);
    }
  } else {
    if (it == s.touches.end() || it->phase == TouchPhase::Ended || it->phase == TouchPhase::Canceled) return;
    e.delta = t.pos - it->position;
    it->delta_position = e.delta;
    it->position = t.pos;
    if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
      it->phase = t.phase;
      e.phase = t.phase == TouchPhase::Ended ? PointerPhase::Up : PointerPhase::Cancel;
      if (s.primary_finger == t.finger) {
        s.primary_finger = -1;
        MouseButton(s, 0, false, t.pos);
      }
    } else {
      // A touch that began this frame stays Began even if it also moved, so code polling touches
      // doesn't miss the start.
      if (it->phase != TouchPhase::Began) it->phase = TouchPhase::Moved;
      e.phase = PointerPhase::Move;
      if (s.primary_finger == t.finger) s.mouse = t.pos;
    }
  }
  s.events.push_back(e);
}

// Repeated downs for a held key change nothing, so key repeat doesn't produce further down edges;
// an up without a down is ignored as well.
void Apply(State& s, const KeyIn& k) {
  int i = KeyIndex(k.key);
  if (i < 0) return;
  if (k.down && !s.key_held[i]) {
    s.key_held[i] = true;
    s.key_down[i] = true;
  } else if (!k.down && s.key_held[i]) {
    s.key_held[i] = false;
    s.key_up[i] = true;
  }
}

void Apply(State& s, const TextIn& t) { s.text += t.text; }

}  // namespace

bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().down[b]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().held[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().up[b]; }
Vector3 Input::mouse_position() { return {S().mouse.x, S().mouse.y, 0}; }

int Input::touch_count() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
  auto& t = S().touches;
  return i >= 0 && i < static_cast<int>(t.size()) ? t[i] : Touch{};
}
bool Input::touch_supported() {
  return S().touch_supported < 0 ? Application::is_mobile_platform() : S().touch_supported == 1;
}
void Input::set_touch_supported(bool v) { S().touch_supported = v ? 1 : 0; }
bool Input::multi_touch_enabled() { return S().multi_touch; }
void Input::set_multi_touch_enabled(bool v) { S().multi_touch = v; }

bool Input::GetKeyDown(KeyCode k) {
  int i = KeyIndex(k);
  return i >= 0 && S().key_down[i];
}
bool Input::GetKey(KeyCode k) {
  int i = KeyIndex(k);
  return i >= 0 && S().key_held[i];
}
bool Input::GetKeyUp(KeyCode k) {
  int i = KeyIndex(k);
  return i >= 0 && S().key_up[i];
}
// Mouse buttons count as keys here, and so does the primary finger through button 0.
bool Input::any_key_down() {
  auto& s = S();
  return s.key_down.any() || s.down[0] || s.down[1] || s.down[2];
}
bool Input::any_key() {
  auto& s = S();
  return s.key_held.any() || s.held[0] || s.held[1] || s.held[2];
}
const std::string& Input::input_string() { return S().text; }

// The reference is to shared storage that NewFrame clears and refills, so copy the events to keep
// them past the frame.
const std::vector<PointerEvent>& Input::pointer_events() { return S().events; }

void Input::InjectPointerDown(Vector2 p, int button) {
  S().queue.emplace_back(PointerIn{PointerPhase::Down, p, button});
}
void Input::InjectPointerMove(Vector2 p) { S().queue.emplace_back(PointerIn{PointerPhase::Move, p, 0}); }
void Input::InjectPointerUp(Vector2 p, int button) { S().queue.emplace_back(PointerIn{PointerPhase::Up, p, button}); }
void Input::InjectTouch(int finger, TouchPhase phase, Vector2 p) { S().queue.emplace_back(TouchIn{finger, phase, p}); }
void Input::InjectKeyDown(KeyCode k) { S().queue.emplace_back(KeyIn{k, true}); }
void Input::InjectKeyUp(KeyCode k) { S().queue.emplace_back(KeyIn{k, false}); }
void Input::InjectText(const std::string& t) { S().queue.emplace_back(TextIn{t}); }

void Input::NewFrame() {
  State& s = S();
  for (int b = 0; b < kButtons; ++b) s.down[b] = s.up[b] = false;
  s.key_down.reset();
  s.key_up.reset();
  s.events.clear();
  s.text.clear();
  // Ended touches stay readable for the frame in which they ended and are dropped here. This has
  // to precede the loop below, which would otherwise mark them Stationary and keep them alive.
  std::erase_if(s.touches,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.delta_position = {};
  }
  // Takes the whole queue out first, leaving an empty one to collect input for the following
  // frame.
  std::vector<Queued> q;
  q.swap(s.queue);
  for (auto& e : q) std::visit([&](auto& v) { Apply(s, v); }, e);
}

// Also discards queued input and restores the touch support and multi-touch settings to their
// defaults.
void Input::Reset() { S() = State{}; }

namespace {
// Starts each frame's input state from what was fed in since the last one.
class InputSystem : public EngineSystem {
 public:
  void BeginFrame() override { Input::NewFrame(); }
};
}  // namespace

// After the window's event pump (99).
VEXO_SYSTEM(InputSystem, 101);

}  // namespace engine
