#pragma once
// Bases for reacting to taps on UI elements: a click that respects the
// element's interactable state, a click as an event, a button and a toggle.
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/toggle.h"

namespace Vexo {

class PointerClickBase : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  engine::Ref<engine::Selectable> selectable;

  void Awake() override;
  void OnPointerClick(engine::PointerEventData& data) override;
  virtual void Click(engine::PointerEventData& data) = 0;
};

class PointerClickHandler : public PointerClickBase {
 public:
  using Handler = engine::Delegate<void(engine::PointerEventData&)>;
  engine::Event<engine::PointerEventData&> click;

  PointerClickHandler* OnClick(Handler handler) {
    click.Add(std::move(handler));
    return this;
  }
  void Click(engine::PointerEventData& data) override { click(data); }
};

class ButtonClickHandler : public engine::Behaviour {
 public:
  bool center_pivot = true;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::RectTransform> rectTransform;

  void Awake() override;
  virtual void OnButtonClick() = 0;

 private:
  void DispatchClick() { OnButtonClick(); }
};

class ToggleButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Toggle> toggle;
  engine::Ref<engine::RectTransform> rectTransform;
  bool center_pivot = true;

  void Awake() override;
  void SetToggle(bool value);
  virtual void OnValueChanged(bool value) = 0;

 private:
  void DispatchValue(bool value) { OnValueChanged(value); }
};

class RectTransformUtils {
 public:
  // Pivot to the middle, keeping the element where it is.
  static void CenterPivot(engine::RectTransform* rt);
  static engine::Vector2 MultiplyV2(const std::vector<engine::Vector2>& vectors);
};

}  // namespace Vexo
