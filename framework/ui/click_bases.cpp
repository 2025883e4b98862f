/*
 * Turns clicks and toggle changes on UI elements into calls of virtual methods. Awake looks up the
 * Selectable, Button or Toggle on the same object, and the button and toggle classes also
 * subscribe to it there. Input then arrives at Click, OnButtonClick or OnValueChanged in the
 * derived class.
 */
#include "framework/ui/click_bases.h"

#include "engine/animation/animator.h"
#include "engine/core/registry.h"

namespace Vexo {

void PointerClickBase::Awake() { selectable = GetComponent<engine::Selectable>(); }

void PointerClickBase::OnPointerClick(engine::PointerEventData& data) {
  engine::Selectable* s = selectable.get();
  // An element without a Selectable has no interactable state to respect, so its clicks go
  // through.
  if (!s || s->IsInteractable()) Click(data);
}

namespace {
// Buttons animate while the game is paused.
void UseUnscaledAnimator(engine::Component* c) {
  if (auto* animator = c->GetComponent<engine::Animator>())
    animator->update_mode = engine::AnimatorUpdateMode::UnscaledTime;
}
}  // namespace

// A derived class that overrides Awake has to call this one, or OnButtonClick is never connected
// to the button.
void ButtonClickHandler::Awake() {
  rectTransform = scene_object()->rect_transform();
  button = GetComponent<engine::Button>();
  if (button) button->on_click.AddListener(engine::Delegate<void()>::Bind<&ButtonClickHandler::DispatchClick>(this));
  UseUnscaledAnimator(this);
  if (center_pivot && rectTransform) RectTransformUtils::CenterPivot(rectTransform.get());
}

void ToggleButton::Awake() {
  rectTransform = scene_object()->rect_transform();
  toggle = GetComponent<engine::Toggle>();
  if (toggle) toggle->on_value_changed.Add(engine::Delegate<void(bool)>::Bind<&ToggleButton::DispatchValue>(this));
  UseUnscaledAnimator(this);
  if (center_pivot && rectTransform) RectTransformUtils::CenterPivot(rectTransform.get());
}

void ToggleButton::SetToggle(bool value) {
  if (toggle) toggle->set_is_on(value);
}

void RectTransformUtils::CenterPivot(engine::RectTransform* rt) {
  if (!rt) return;
  engine::Vector2 p = rt->pivot;
  rt->pivot = {0.5f, 0.5f};
  engine::Vector3 scale = rt->local_scale();
  engine::Vector2 size = rt->size_delta;
  // Moves the position by as much as the pivot moved. For pivot (0,1), size 100 x 40 and scale 1
  // the shift is (50,-20).
  engine::Vector2 shift{(0.5f - p.x) * size.x * scale.x, (0.5f - p.y) * size.y * scale.y};
  rt->set_anchored_position(rt->anchored_position() + shift);
}

// Multiplies component by component: (2,3) and (4,0.5) give (8,1.5). An empty list gives (1,1).
engine::Vector2 RectTransformUtils::MultiplyV2(const std::vector<engine::Vector2>& vectors) {
  engine::Vector2 r{1, 1};
  for (auto& v : vectors) r = {r.x * v.x, r.y * v.y};
  return r;
}

VEXO_REGISTER(PointerClickBase, engine::Behaviour) {}
VEXO_REGISTER(PointerClickHandler, PointerClickBase) {}
VEXO_REGISTER(ButtonClickHandler, engine::Behaviour) { b.Field("center_pivot", &ButtonClickHandler::center_pivot); }
VEXO_REGISTER(ToggleButton, engine::Behaviour) { b.Field("center_pivot", &ToggleButton::center_pivot); }

}  // namespace Vexo
