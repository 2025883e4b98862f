#pragma once
// Sliders: a value between min and max (optionally whole numbers), shown by
// a fill rect and a handle, set by pointer press and drag.
#include "engine/core/delegate.h"
#include "engine/ui/selectable.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler {
 public:
  Ref<RectTransform> fill_rect;
  Ref<RectTransform> handle_rect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float min_value = 0;
  float max_value = 1;
  bool whole_numbers = false;
  Event<float> on_value_changed;
  float value_field = 0;  // scene data; use value()/set_value()

  float value() const;
  void set_value(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalized_value() const;
  void set_normalized_value(float n);

  void OnPointerDown(PointerEventData& d) override;
  void OnDrag(PointerEventData& d) override;
  void OnEnable() override;
  void UpdateVisuals();

 private:
  float ClampValue(float v) const;
  void Set(float v, bool notify);
  void UpdateDrag(const PointerEventData& d);
  int axis() const {
    return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
  }
  bool reversed() const {
    return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  }
};

}  // namespace engine
