#pragma once
// Buttons: a click (pointer or code) runs on_click while interactable.
#include "engine/core/action_list.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
 public:
  ActionList on_click;

  // Clicks by code, with the same checks as a pointer click.
  void Press();
  void OnPointerClick(PointerEventData& d) override;
};

}  // namespace engine
