#pragma once
// A pressed minigame button darkens its images to half their colour. The
// book is kept across visits, so the half is taken of each image's original
// colour, and the button shows its originals again when it is enabled.
#include <vector>

#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace Book {

class PressedButton : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Image>> buttonImages;
  float darkeningTime = 0.2f;

  static engine::Color DarkerColor(engine::Color c) { return {c.r / 2, c.g / 2, c.b / 2, c.a / 2}; }

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown() override;

 private:
  void RememberOriginals();
  void KillTweens();
  std::vector<engine::Color> originals_;
  std::vector<engine::TweenHandle> tweens_;
};

}  // namespace Book
