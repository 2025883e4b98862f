#pragma once
// Scroll views: a content rect moved inside a viewport by dragging (or by
// normalized position, 0..1 per axis: 0 shows the left/bottom end, 1 the
// right/top end), clamped or elastic at the ends, with inertia and optional
// scrollbars that can hide themselves while the content fits.
#include "engine/core/delegate.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };
enum class ScrollbarVisibility { Permanent, AutoHide, AutoHideAndExpandViewport };

class ScrollRect : public UIBehaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // null: this object's rect
  bool horizontal = true;
  bool vertical = true;
  MovementType movement_type = MovementType::Elastic;
  float elasticity = 0.1f;
  bool inertia = true;
  float deceleration_rate = 0.135f;
  float scroll_sensitivity = 1;
  Ref<Scrollbar> horizontal_scrollbar;
  Ref<Scrollbar> vertical_scrollbar;
  ScrollbarVisibility horizontal_scrollbar_visibility = ScrollbarVisibility::Permanent;
  ScrollbarVisibility vertical_scrollbar_visibility = ScrollbarVisibility::Permanent;
  Event<Vector2> on_value_changed;
  Vector2 velocity;

  Vector2 normalized_position() const { return {horizontal_normalized_position(), vertical_normalized_position()}; }
  void set_normalized_position(Vector2 p) {
    set_horizontal_normalized_position(p.x);
    set_vertical_normalized_position(p.y);
  }
  float horizontal_normalized_position() const { return Normalized(0); }
  void set_horizontal_normalized_position(float v) { SetNormalized(0, v); }
  float vertical_normalized_position() const { return Normalized(1); }
  void set_vertical_normalized_position(float v) { SetNormalized(1, v); }
  void StopMovement() { velocity = {}; }
  bool dragging() const { return dragging_; }
  RectTransform* view_rect() const;
  // Whether the content is larger than the view on an axis.
  bool NeedsScrolling(int axis) const;

  void OnBeginDrag(PointerEventData& d) override;
  void OnDrag(PointerEventData& d) override;
  void OnEndDrag(PointerEventData& d) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  struct Box {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  Box ContentBounds() const;
  Box ViewBounds() const;
  float Normalized(int axis) const;
  void SetNormalized(int axis, float value);
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 p);
  void UpdateScrollbars(Vector2 offset);
  void UpdateScrollbarVisibility();
  bool dragging_ = false;
  Vector2 pointer_start_;
  Vector2 content_start_;
  Vector2 prev_position_;
  Box prev_content_, prev_view_;
  bool has_prev_ = false;
};

}  // namespace engine
