/*
 * Turns a value in 0..1 and a relative handle size into the handle's anchors, and pointer drags
 * back into a value. Changes made through the setters pass through Set or set_size, which clamp
 * and then redraw the handle. OnBeginDrag must run before OnDrag, since it records where the
 * handle was grabbed.
 */
#include "engine/ui/scrollbar.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace engine {

// Clamps, then rounds to the nearest step: with 5 steps, 0.6 becomes round(2.4) / 4 = 0.5. Step
// counts of 0 and 1 stay continuous, which also avoids dividing by zero.
float Scrollbar::Stepped(float v) const {
  v = mathf::Clamp01(v);
  if (number_of_steps > 1) v = std::round(v * (number_of_steps - 1)) / (number_of_steps - 1);
  return v;
}

float Scrollbar::value() const { return Stepped(value_field); }

void Scrollbar::set_size(float s) {
  size_field = mathf::Clamp01(s);
  UpdateVisuals();
}

// Listeners run last, with the stored value and the handle already up to date, and only if the
// value changed.
void Scrollbar::Set(float v, bool notify) {
  float nv = Stepped(v);
  bool changed = nv != value_field;
  value_field = nv;
  UpdateVisuals();
  if (changed && notify) on_value_changed(nv);
}

void Scrollbar::UpdateVisuals() {
  RectTransform* h = handle_rect.get();
  if (!h) return;
  int a = axis();
  float s = mathf::Clamp01(size_field);
  float v = value();
  // The handle travels over the part it doesn't cover: size 0.2 at value 0.5 spans 0.4 to 0.6.
  float start = (1 - s) * (reversed() ? 1 - v : v);
  Vector2 mn = h->anchor_min, mx = h->anchor_max;
  (a ? mn.y : mn.x) = start;
  (a ? mx.y : mx.x) = start + s;
  h->set_anchors(mn, mx);
}

void Scrollbar::OnPointerDown(PointerEventData& d) { Selectable::OnPointerDown(d); }

void Scrollbar::OnBeginDrag(PointerEventData& d) {
  // Stays zero when the press is outside the handle, so the handle's centre goes to the pointer.
  drag_offset_ = {};
  RectTransform* h = handle_rect.get();
  if (!h || !IsInteractable()) return;
  // Grabbing the handle keeps the grab point under the pointer.
  Vector2 local;
  if (rect_utility::ContainsScreenPoint(h, d.press_position) &&
      rect_utility::ScreenPointToLocal(h, d.press_position, local))
    drag_offset_ = local - h->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& d) {
  RectTransform* h = handle_rect.get();
  if (!h || d.button != InputButton::Left || !IsInteractable()) return;
  auto* area = dynamic_cast<RectTransform*>(h->parent());
  if (!area) return;
  Vector2 local;
  if (!rect_utility::ScreenPointToLocal(area, d.position, local)) return;
  Rect r = area->rect();
  int a = axis();
  float len = a ? r.height : r.width;
  float free = len * (1 - mathf::Clamp01(size_field));
  // A handle that fills the bar has nowhere to go, and p / free would divide by zero.
  if (free <= 0) return;
  float handle_len = len - free;
  // Where the handle's near edge should be: on a 200 long bar with size 0.2, a pointer at 100
  // gives 100 - 20 = 80, and 80 / 160 is 0.5.
  float p = (a ? local.y - drag_offset_.y - r.y : local.x - drag_offset_.x - r.x) - handle_len / 2;
  float v = mathf::Clamp01(p / free);
  set_value(reversed() ? 1 - v : v);
}

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

VEXO_ENUM(ScrollbarDirection, {{"LeftToRight", ScrollbarDirection::LeftToRight},
                               {"RightToLeft", ScrollbarDirection::RightToLeft},
                               {"BottomToTop", ScrollbarDirection::BottomToTop},
                               {"TopToBottom", ScrollbarDirection::TopToBottom}});
VEXO_REGISTER(Scrollbar, Selectable) {
  b.Field("handle_rect", &Scrollbar::handle_rect)
      .Field("direction", &Scrollbar::direction)
      .Field("size", &Scrollbar::size_field)
      .Field("number_of_steps", &Scrollbar::number_of_steps)
      .Field("value", &Scrollbar::value_field);
}

}  // namespace engine
