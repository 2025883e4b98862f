/*
 * A click by pointer or by code ends in Press(), which invokes on_click only while active, enabled
 * and interactable; OnPointerClick drops non-left buttons first.
 */
#include "engine/ui/button.h"

#include "engine/core/registry.h"

namespace engine {

void Button::Press() {
  if (!is_active_and_enabled() || !IsInteractable()) return;
  on_click.Invoke();
}

void Button::OnPointerClick(PointerEventData& d) {
  if (d.button != InputButton::Left) return;
  Press();
}

VEXO_REGISTER(Button, Selectable) { b.Field("on_click", &Button::on_click).Method("Press", &Button::Press); }

}  // namespace engine
