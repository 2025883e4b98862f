#include "game/picture_book/pressed_button.h"

namespace Book {

std::vector<engine::Color> PressedButton::PressTargets() const {
  std::vector<engine::Color> out;
  out.reserve(originals_.size());
  for (const engine::Color& c : originals_) out.push_back(DarkerColor(c));
  return out;
}

}  // namespace Book
