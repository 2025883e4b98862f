/*
 * Moves a content rect inside a view by changing its anchored position, from drags, normalized
 * positions, inertia and an elastic pull at the ends. The content is measured as a box in the
 * view's local space, and the drag, the frame update and the normalized getters and setters work
 * from that box. Drag events set the position directly, while LateUpdate moves the content after
 * release, estimates the velocity during a drag, then refreshes the scrollbars and notifies
 * listeners. Scrollbars report back through listeners added in OnEnable and removed in OnDisable.
 */
#include "engine/ui/scroll_rect.h"

#include <cmath>
#include <limits>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {
// Axis 0 is x and anything else is y, so one loop body can serve both axes; this overload returns
// a reference to write through.
float& At(Vector2& v, int axis) { return axis ? v.y : v.x; }
float At(const Vector2& v, int axis) { return axis ? v.y : v.x; }

// Critically damped spring step: e approximates exp(-x) with a polynomial, so large time steps
// stay stable. `speed` carries over between calls and is updated in place.
float SmoothDamp(float current, float target, float& speed, float smooth_time, float dt) {
  smooth_time = std::max(0.0001f, smooth_time);
  float omega = 2.0f / smooth_time;
  float x = omega * dt;
  float e = 1.0f / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (speed + omega * change) * dt;
  speed = (speed - omega * temp) * e;
  float out = target + (change + temp) * e;
  // True when the step reached or passed the target, from either side: it stops there with zero
  // speed. The dt test avoids dividing zero by zero.
  if ((target - current > 0) == (out > target)) {
    out = target;
    speed = dt > 0 ? (out - target) / dt : 0;
  }
  return out;
}

// How far the content may show past its end for a pull of `over`: it grows ever more slowly and
// stays below view_size. With over 100 and view_size 200, 1 - 1/1.275 is about 0.216, giving about
// 43.
float RubberDelta(float over, float view_size) {
  if (view_size <= 0) return 0;
  return (1 - 1 / (std::fabs(over) * 0.55f / view_size + 1)) * view_size * (over < 0 ? -1.0f : 1.0f);
}
}  // namespace

RectTransform* ScrollRect::view_rect() const {
  if (RectTransform* v = viewport.get()) return v;
  return rect_transform();
}

// In the view's own local space, the same space ContentBounds uses, so the two boxes can be
// compared directly.
ScrollRect::Box ScrollRect::ViewBounds() const {
  Rect r = view_rect()->rect();
  return {{r.x, r.y}, {r.x_max(), r.y_max()}};
}

// Axis-aligned box around the content's four corners in view space; a zero box without content.
ScrollRect::Box ScrollRect::ContentBounds() const {
  RectTransform* c = content.get();
  if (!c) return {};
  c->ApplyLayout();
  Vector3 w[4];
  c->GetWorldCorners(w);
  RectTransform* v = view_rect();
  Box b{{1e30f, 1e30f}, {-1e30f, -1e30f}};
  for (auto& p : w) {
    Vector3 l = v->InverseTransformPoint(p);
    b.min = {std::min(b.min.x, l.x), std::min(b.min.y, l.y)};
    b.max = {std::max(b.max.x, l.x), std::max(b.max.y, l.y)};
  }
  // Content smaller than the view lines up by its pivot.
  Box view = ViewBounds();
  // Widens a smaller box to the view's size, split by the pivot. With a view of 0..200 and content
  // at 0..100 with pivot 1, the box becomes -100..100, so CalculateOffset asks for +100 and the
  // content ends up at the right edge.
  for (int a = 0; a < 2; ++a) {
    float excess = At(view.size(), a) - At(b.size(), a);
    if (excess > 0) {
      float pivot = At(c->pivot, a);
      At(b.min, a) -= excess * pivot;
      At(b.max, a) += excess * (1 - pivot);
    }
  }
  return b;
}

// Uses the content's own rect and scale rather than ContentBounds, which pads small content up to
// the view's size. An excess of 0.01 or less counts as fitting.
bool ScrollRect::NeedsScrolling(int axis) const {
  if (!content) return false;
  RectTransform* c = content.get();
  Vector2 size = c->rect().size();
  Vector3 ls = c->local_scale();
  float content_size = At(size, axis) * std::fabs(axis ? ls.y : ls.x);
  return content_size > At(ViewBounds().size(), axis) + 0.01f;
}

// Share of the hidden length that lies before the view's min edge: content 500 and view 200 hide
// 300, so a content min 75 below the view's gives 0.25. It isn't clamped, so content pulled past
// an end reads below 0 or above 1. With nothing hidden the result is just 0 or 1.
float ScrollRect::Normalized(int axis) const {
  Box c = ContentBounds(), v = ViewBounds();
  float hidden = At(c.size(), axis) - At(v.size(), axis);
  if (hidden <= 0 || mathf::Approximately(hidden, 0)) return At(v.min, axis) > At(c.min, axis) ? 1.0f : 0.0f;
  return (At(v.min, axis) - At(c.min, axis)) / hidden;
}

// Inverse of Normalized: finds where the content's min edge must lie and shifts the anchored
// position by the difference. Moves of 0.01 or less are dropped and leave the velocity alone; a
// real move stops the inertia on that axis.
void ScrollRect::SetNormalized(int axis, float value) {
  RectTransform* rt = content.get();
  if (!rt) return;
  Box c = ContentBounds(), v = ViewBounds();
  float hidden = At(c.size(), axis) - At(v.size(), axis);
  float wanted_min = At(v.min, axis) - value * hidden;
  Vector2 ap = rt->anchored_position();
  float np = At(ap, axis) + wanted_min - At(c.min, axis);
  if (std::fabs(np - At(ap, axis)) > 0.01f) {
    At(ap, axis) = np;
    rt->set_anchored_position(ap);
    At(velocity, axis) = 0;
  }
}

// Correction that brings the content box back to the view's edges once it has moved by `delta`.
// With a view of 0..200, a box of 0..500 and a delta of 30, the min edge would sit at 30, so the
// result is -30. Disabled axes and unrestricted movement give zero.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movement_type == MovementType::Unrestricted) return offset;
  Box c = ContentBounds(), v = ViewBounds();
  for (int a = 0; a < 2; ++a) {
    if (!(a ? vertical : horizontal)) continue;
    float mn = At(c.min, a) + At(delta, a), mx = At(c.max, a) + At(delta, a);
    if (mn > At(v.min, a) + 0.001f)
      At(offset, a) = At(v.min, a) - mn;
    else if (mx < At(v.max, a) - 0.001f)
      At(offset, a) = At(v.max, a) - mx;
  }
  return offset;
}

// Keeps the current coordinate on a disabled axis, so callers can pass both, and skips the write
// when nothing changes.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
  RectTransform* c = content.get();
  if (!c) return;
  Vector2 ap = c->anchored_position();
  if (!horizontal) p.x = ap.x;
  if (!vertical) p.y = ap.y;
  if (!(p == ap)) c->set_anchored_position(p);
}

void ScrollRect::OnBeginDrag(PointerEventData& d) {
  if (d.button != InputButton::Left || !is_active_and_enabled() || !content) return;
  Vector2 local;
  // From the press, so the content stays under the finger past the drag threshold too.
  if (!rect_utility::ScreenPointToLocal(view_rect(), d.press_position, local)) return;
  // OnDrag works from these two starting points rather than summing pointer steps, so corrections
  // at the ends don't build up.
  pointer_start_ = local;
  content_start_ = content->anchored_position();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& d) {
  if (!dragging_ || d.button != InputButton::Left || !is_active_and_enabled() || !content) return;
  Vector2 local;
  if (!rect_utility::ScreenPointToLocal(view_rect(), d.position, local)) return;
  Vector2 position = content_start_ + (local - pointer_start_);
  // CalculateOffset expects a move relative to where the content is now, not to where the drag
  // began.
  Vector2 offset = CalculateOffset(position - content->anchored_position());
  position += offset;
  // The full offset has pinned the content to its end; elastic movement gives part of the pull
  // back. An offset of -100 in a 200 view leaves the content about 43 past the end.
  if (movement_type == MovementType::Elastic) {
    Box v = ViewBounds();
    for (int a = 0; a < 2; ++a)
      if (At(offset, a) != 0) At(position, a) -= RubberDelta(At(offset, a), At(v.size(), a));
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& d) {
  if (d.button != InputButton::Left) return;
  dragging_ = false;
}

// Moves the content first, then compares bounds with the last frame's, so the scrollbars and
// listeners see this frame's position.
void ScrollRect::LateUpdate() {
  RectTransform* c = content.get();
  if (!c) return;
  float dt = Time::unscaled_delta_time();
  Vector2 offset = CalculateOffset({});
  if (!dragging_ && (!(offset == Vector2{}) || !(velocity == Vector2{}))) {
    Vector2 position = c->anchored_position();
    for (int a = 0; a < 2; ++a) {
      // Past an end the spring takes over from inertia, starting with the current velocity, so a
      // fling runs over the edge and returns smoothly.
      if (movement_type == MovementType::Elastic && At(offset, a) != 0) {
        float speed = At(velocity, a);
        At(position, a) = SmoothDamp(At(position, a), At(position, a) + At(offset, a), speed, elasticity, dt);
        if (std::fabs(speed) < 1) speed = 0;
        At(velocity, a) = speed;
      } else if (inertia) {
        // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
        // 1000 falls to 135 after one second. Speeds below 1 become zero so the motion ends.
        At(velocity, a) *= std::pow(deceleration_rate, dt);
        if (std::fabs(At(velocity, a)) < 1) At(velocity, a) = 0;
        At(position, a) += At(velocity, a) * dt;
      } else {
        At(velocity, a) = 0;
      }
    }
    // Inertia may have carried the content past an end in this step; clamped movement takes the
    // excess back before the position is set.
    if (movement_type == MovementType::Clamped) position += CalculateOffset(position - c->anchored_position());
    SetContentAnchoredPosition(position);
  }
  // Estimates the release speed from the movement since the last frame, blended to smooth out
  // jitter: a dt of 0.02 takes 20% of the new value.
  if (dragging_ && inertia && dt > 0) {
    Vector2 nv = (c->anchored_position() - prev_position_) / dt;
    velocity = Vector2::Lerp(velocity, nv, std::min(1.0f, dt * 10));
  }
  Box cb = ContentBounds(), vb = ViewBounds();
  bool changed = !has_prev_ || !(cb.min == prev_content_.min) || !(cb.max == prev_content_.max) ||
                 !(vb.min == prev_view_.min) || !(vb.max == prev_view_.max) ||
                 !(c->anchored_position() == prev_position_);
  UpdateScrollbarVisibility();
  if (changed) {
    UpdateScrollbars(offset);
    // The first update after enabling sets the scrollbars but doesn't notify, as there is no
    // earlier state to compare with.
    if (has_prev_) on_value_changed(normalized_position());
  }
  // These boxes were taken before the listeners ran, so content moved by a listener counts as a
  // change in the next frame.
  prev_content_ = cb;
  prev_view_ = vb;
  prev_position_ = c->anchored_position();
  has_prev_ = true;
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
  Box c = ContentBounds(), v = ViewBounds();
  Ref<Scrollbar> bars[2] = {horizontal_scrollbar, vertical_scrollbar};
  for (int a = 0; a < 2; ++a) {
    Scrollbar* s = bars[a].get();
    if (!s) continue;
    float cs = At(c.size(), a);
    // The handle shrinks while the content is pulled past an end: view 200, content 500 and an
    // offset of 50 give 0.3 instead of 0.4.
    s->set_size(cs > 0 ? mathf::Clamp01((At(v.size(), a) - std::fabs(At(offset, a))) / cs) : 1);
    // Setting it without notifying keeps the scrollbar from calling back into SetNormalized, which
    // would zero the velocity.
    s->SetValueWithoutNotify(Normalized(a));
  }
}

void ScrollRect::UpdateScrollbarVisibility() {
  Ref<Scrollbar> bars[2] = {horizontal_scrollbar, vertical_scrollbar};
  ScrollbarVisibility vis[2] = {horizontal_scrollbar_visibility, vertical_scrollbar_visibility};
  for (int a = 0; a < 2; ++a) {
    Scrollbar* s = bars[a].get();
    if (!s || vis[a] == ScrollbarVisibility::Permanent) continue;
    bool show = NeedsScrolling(a);
    if (s->scene_object()->active_self() != show) s->scene_object()->SetActive(show);
  }
}

// Each listener is keyed by the address of its scrollbar field; OnDisable passes the same address
// with an empty lambda to remove it. The lambdas capture `this`, so they must not outlive this
// object.
void ScrollRect::OnEnable() {
  has_prev_ = false;
  if (Scrollbar* h = horizontal_scrollbar.get())
    h->on_value_changed.Add({&horizontal_scrollbar, [this](float v) { set_horizontal_normalized_position(v); }});
  if (Scrollbar* v = vertical_scrollbar.get())
    v->on_value_changed.Add({&vertical_scrollbar, [this](float x) { set_vertical_normalized_position(x); }});
}

// Ends the drag and the motion, so the view is at rest when enabled again.
void ScrollRect::OnDisable() {
  dragging_ = false;
  velocity = {};
  if (Scrollbar* h = horizontal_scrollbar.get()) h->on_value_changed.Remove({&horizontal_scrollbar, [](float) {}});
  if (Scrollbar* v = vertical_scrollbar.get()) v->on_value_changed.Remove({&vertical_scrollbar, [](float) {}});
}

VEXO_ENUM(MovementType, {{"Unrestricted", MovementType::Unrestricted},
                         {"Elastic", MovementType::Elastic},
                         {"Clamped", MovementType::Clamped}});
VEXO_ENUM(ScrollbarVisibility, {{"Permanent", ScrollbarVisibility::Permanent},
                                {"AutoHide", ScrollbarVisibility::AutoHide},
                                {"AutoHideAndExpandViewport", ScrollbarVisibility::AutoHideAndExpandViewport}});
VEXO_REGISTER(ScrollRect, UIBehaviour) {
  b.Field("content", &ScrollRect::content)
      .Field("viewport", &ScrollRect::viewport)
      .Field("horizontal", &ScrollRect::horizontal)
      .Field("vertical", &ScrollRect::vertical)
      .Field("movement_type", &ScrollRect::movement_type)
      .Field("elasticity", &ScrollRect::elasticity)
      .Field("inertia", &ScrollRect::inertia)
      .Field("deceleration_rate", &ScrollRect::deceleration_rate)
      .Field("scroll_sensitivity", &ScrollRect::scroll_sensitivity)
      .Field("horizontal_scrollbar", &ScrollRect::horizontal_scrollbar)
      .Field("vertical_scrollbar", &ScrollRect::vertical_scrollbar)
      .Field("horizontal_scrollbar_visibility", &ScrollRect::horizontal_scrollbar_visibility)
      .Field("vertical_scrollbar_visibility", &ScrollRect::vertical_scrollbar_visibility);
}

}  // namespace engine
