#pragma once
// A minigame button on a book page grows under the pointer, shrinks back when
// it leaves, and shakes when pressed.
#include "engine/core/component.h"
#include "engine/tween/tween.h"

namespace Book {

class MinigameButton : public engine::Behaviour {
 public:
  float highlightSize = 1.1f;
  float duration = 0.2f;
  float tapStrength = 0.2f;
  int buttonVibration = 10;
  float startingScale = 1;

  void OnPointerEnter() override { ScaleTo(highlightSize); }
  void OnPointerExit() override { ScaleTo(startingScale); }
  void OnPointerDown() override;

 private:
  void ScaleTo(float s);
  engine::TweenHandle tween_;
};

}  // namespace Book
