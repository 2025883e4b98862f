#pragma once
// Pointer, touch and key state for the current frame.
//
// The backend (SDL events) and tests (Inject*) queue events; they are applied
// at phase 1 of the next frame, in order. Mouse and touch are unified as
// pointers: the mouse is pointer id -1; each finger is its own pointer and also
// drives the mouse state (first finger = button 0), as on a phone.
// Positions are screen pixels with y up from the bottom-left.
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/key_code.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int finger_id = 0;
  Vector2 position;
  Vector2 delta_position;
  TouchPhase phase = TouchPhase::Began;
  int tap_count = 1;
};

enum class PointerPhase { Down, Move, Up, Cancel };

// One pointer event of this frame (UI and picking walk them in order).
struct PointerEvent {
  int pointer_id = -1;  // -1 mouse, else finger id
  int button = 0;       // mouse button (0 left, 1 right, 2 middle); 0 for touches
  PointerPhase phase = PointerPhase::Down;
  Vector2 position;  // screen pixels, y up
  Vector2 delta;
};

class Input {
 public:
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector3 mouse_position();  // z is 0
  static bool mouse_present() { return true; }

  static int touch_count();
  static Touch GetTouch(int index);  // a default Touch when out of range
  static bool touch_supported();     // a mobile platform unless set
  static void set_touch_supported(bool s);
  static bool multi_touch_enabled();
  static void set_multi_touch_enabled(bool e);

  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static bool any_key_down();
  static bool any_key();
  static const std::string& input_string();  // text typed this frame (UTF-8)

  // The pointer events applied this frame, in order.
  static const std::vector<PointerEvent>& pointer_events();

  // Scripted input: applied at phase 1 of the next frame, in call order.
  static void InjectPointerDown(Vector2 position, int button = 0);
  static void InjectPointerMove(Vector2 position);
  static void InjectPointerUp(Vector2 position, int button = 0);
  static void InjectTouch(int finger_id, TouchPhase phase, Vector2 position);
  static void InjectKeyDown(KeyCode key);
  static void InjectKeyUp(KeyCode key);
  static void InjectText(const std::string& utf8);

  // Engine use: start a frame (clears per-frame state, applies the queue).
  static void NewFrame();
  static void Reset();
};

}  // namespace engine
