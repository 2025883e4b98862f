#pragma once
// Scrollbars: a handle of relative size `size` at position `value` (0..1),
// dragged by the pointer; scroll views drive and follow them.
#include "engine/core/delegate.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
 public:
  Ref<RectTransform> handle_rect;
  ScrollbarDirection direction = ScrollbarDirection::LeftToRight;
  float size_field = 0.2f;  // scene data "size"
  int number_of_steps = 0;  // 0: continuous
  Event<float> on_value_changed;
  float value_field = 0;  // scene data "value"

  float value() const;
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float size() const { return size_field; }
  void set_size(float s);

  void OnPointerDown(PointerEventData& d) override;
  void OnBeginDrag(PointerEventData& d) override;
  void OnDrag(PointerEventData& d) override;
  void OnEnable() override;
  void UpdateVisuals();
  int axis() const {
    return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft ? 0 : 1;
  }
  bool reversed() const {
    return direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom;
  }

 private:
  void Set(float v, bool notify);
  float Stepped(float v) const;
  Vector2 drag_offset_;
};

}  // namespace engine
