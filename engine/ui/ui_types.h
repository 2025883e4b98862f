#pragma once
// Small shared UI types: text anchors, axis helpers.
#include "engine/core/math.h"
// TextAnchor (nine anchors, 0 upper-left .. 8 lower-right) is shared with world texts.
#include "engine/render/text_renderer.h"

namespace engine {

// Fraction of the free space before the item on each axis: x 0 left .. 1 right,
// y 0 top .. 1 bottom (layout works top-down).
inline Vector2 AnchorFraction(TextAnchor a) {
  int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, (i / 3) * 0.5f};
}

struct RectOffset {
  int left = 0, right = 0, top = 0, bottom = 0;
  int horizontal() const { return left + right; }
  int vertical() const { return top + bottom; }
};

}  // namespace engine
