#pragma once
// The UI event system's place in pointer dispatch: the handler sees every
// pointer event of the frame first (phase 6); returning true for a Down means
// the UI took the press, so no collider gets it (nor its drag and release).
#include <functional>

#include "engine/input/input.h"

namespace engine {

class UiInput {
 public:
  using Handler = std::function<bool(const PointerEvent&)>;
  static void SetHandler(Handler handler);  // empty: no UI
  static bool Dispatch(const PointerEvent& e);
  // The UI may also say whether a screen point is over a raycast target.
  static void SetOverQuery(std::function<bool(Vector2 screen)> query);
  static bool IsPointerOverUI(Vector2 screen);
  static void Reset();
};

}  // namespace engine
