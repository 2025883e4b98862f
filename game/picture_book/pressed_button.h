#pragma once
// A pressed minigame button darkens its images to half their colour. The
// book is kept across visits, so the half is taken of each image's original
// colour, and a new visit shows the originals again.
#include <vector>

#include "engine/core/math.h"

namespace Book {

class PressedButton {
 public:
  // The images' colours as the button was made.
  void Remember(const std::vector<engine::Color>& originals) { originals_ = originals; }
  // What each image tweens to on press.
  std::vector<engine::Color> PressTargets() const;
  // What each image shows when the button is enabled again.
  const std::vector<engine::Color>& Originals() const { return originals_; }
  static engine::Color DarkerColor(engine::Color c) { return {c.r / 2, c.g / 2, c.b / 2, c.a / 2}; }

 private:
  std::vector<engine::Color> originals_;
};

}  // namespace Book
