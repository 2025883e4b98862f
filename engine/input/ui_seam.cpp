/*
 * Holds two replaceable callbacks, one offered pointer events and one asked about screen points.
 * While a callback is unset its question is answered with false, so colliders receive the presses.
 */
#include "engine/input/ui_seam.h"

namespace engine {

namespace {
UiInput::Handler& H() {
  static UiInput::Handler h;
  return h;
}
std::function<bool(Vector2)>& Q() {
  static std::function<bool(Vector2)> q;
  return q;
}
}  // namespace

void UiInput::SetHandler(Handler handler) { H() = std::move(handler); }
bool UiInput::Dispatch(const PointerEvent& e) { return H() ? H()(e) : false; }
void UiInput::SetOverQuery(std::function<bool(Vector2)> query) { Q() = std::move(query); }
bool UiInput::IsPointerOverUI(Vector2 p) { return Q() ? Q()(p) : false; }
void UiInput::Reset() {
  H() = nullptr;
  Q() = nullptr;
}

}  // namespace engine
