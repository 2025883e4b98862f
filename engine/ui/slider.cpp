/*
 * Turns a pointer position or an assigned number into a clamped value and shows it by moving the
 * anchors of the fill and handle. Press and drag both go through UpdateDrag, which yields a
 * fraction from 0 to 1; set_normalized_value maps that to the value range, and Set stores it,
 * redraws and notifies. The direction is resolved in two independent parts, axis and reversal.
 */
#include "engine/ui/slider.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace engine {

float Slider::ClampValue(float v) const {
  // The limits may be given in either order: a min of 10 and a max of 0 still clamp to 0..10,
  // while the normalised value then runs downwards.
  float lo = std::min(min_value, max_value), hi = std::max(min_value, max_value);
  v = mathf::Clamp(v, lo, hi);
  if (whole_numbers) v = static_cast<float>(mathf::RoundToInt(v));  // halves to even, as the engine rounds
  return v;
}

// Clamps on reading too, because value_field and the limits are public and can change without
// passing through Set.
float Slider::value() const { return ClampValue(value_field); }

float Slider::normalized_value() const {
  // An empty range has no meaningful fraction, so it counts as 0.
  if (mathf::Approximately(min_value, max_value)) return 0;
  return mathf::InverseLerp(min_value, max_value, value());
}

void Slider::set_normalized_value(float n) { set_value(mathf::LerpUnclamped(min_value, max_value, mathf::Clamp01(n))); }

void Slider::Set(float v, bool notify) {
  float nv = ClampValue(v);
  // The comparison is with the stored field, before it is overwritten. The visuals are refreshed
  // even when nothing changed, and before listeners run, so a listener sees the slider already
  // moved.
  bool changed = nv != value_field;
  value_field = nv;
  UpdateVisuals();
  if (changed && notify) on_value_changed(nv);
}

void Slider::UpdateVisuals() {
  float n = normalized_value();
  int a = axis();
  if (RectTransform* f = fill_rect.get()) {
    // The fill grows from the starting edge: at 0.25 it spans anchors 0 to 0.25, or 0.75 to 1 when
    // reversed. The other axis keeps its anchors.
    Vector2 mn = f->anchor_min, mx = f->anchor_max;
    (a ? mn.y : mn.x) = reversed() ? 1 - n : 0;
    (a ? mx.y : mx.x) = reversed() ? 1 : n;
    f->set_anchors(mn, mx);
  }
  if (RectTransform* h = handle_rect.get()) {
    Vector2 mn = h->anchor_min, mx = h->anchor_max;
    float p = reversed() ? 1 - n : n;
    (a ? mn.y : mn.x) = p;
    (a ? mx.y : mx.x) = p;
    h->set_anchors(mn, mx);
  }
}

void Slider::UpdateDrag(const PointerEventData& d) {
  // The area the handle (or fill) moves in is its parent's rect.
  RectTransform* area = nullptr;
  if (RectTransform* h = handle_rect.get()) area = dynamic_cast<RectTransform*>(h->parent());
  if (!area)
    if (RectTransform* f = fill_rect.get()) area = dynamic_cast<RectTransform*>(f->parent());
  if (!area) area = rect_transform();
  Vector2 local;
  if (!rect_utility::ScreenPointToLocal(area, d.position, local)) return;
  Rect r = area->rect();
  // Positions outside the area end at 0 or 1, since set_normalized_value clamps. With TopToBottom
  // a pointer at the top edge gives t = 1, which the reversal turns into 0, the minimum.
  float t = axis() ? mathf::InverseLerp(r.y, r.y_max(), local.y) : mathf::InverseLerp(r.x, r.x_max(), local.x);
  set_normalized_value(reversed() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& d) {
  Selectable::OnPointerDown(d);
  if (d.button != InputButton::Left || !IsInteractable()) return;
  // The value follows the pointer at once, without waiting for the drag threshold.
  d.use_drag_threshold = false;
  UpdateDrag(d);
}

void Slider::OnDrag(PointerEventData& d) {
  if (d.button != InputButton::Left || !is_active_and_enabled() || !IsInteractable()) return;
  UpdateDrag(d);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Brings loaded data into range without raising on_value_changed.
  value_field = ClampValue(value_field);
  UpdateVisuals();
}

VEXO_ENUM(SliderDirection, {{"LeftToRight", SliderDirection::LeftToRight},
                            {"RightToLeft", SliderDirection::RightToLeft},
                            {"BottomToTop", SliderDirection::BottomToTop},
                            {"TopToBottom", SliderDirection::TopToBottom}});
VEXO_REGISTER(Slider, Selectable) {
  b.Field("fill_rect", &Slider::fill_rect)
      .Field("handle_rect", &Slider::handle_rect)
      .Field("direction", &Slider::direction)
      .Field("min_value", &Slider::min_value)
      .Field("max_value", &Slider::max_value)
      .Field("whole_numbers", &Slider::whole_numbers)
      .Field("value", &Slider::value_field);
}

}  // namespace engine
