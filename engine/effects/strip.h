#pragma once
// Builds a textured strip along a polyline (trails and sprite shapes).
#include <vector>

#include "engine/core/math.h"

namespace engine {

class RenderContext;
class Sprite;

struct StripPoint {
  Vector3 position;  // world
  float width = 1;
  Color color = Color::white();
};

// Draws the strip; `tile_length` > 0 repeats the texture every that many
// units along the line, else it is stretched once over the whole length.
void DrawStrip(RenderContext& ctx, const std::vector<StripPoint>& line, Sprite* sprite, float tile_length);
// World bounds of the strip's line, widened by half the largest width.
Bounds StripBounds(const std::vector<StripPoint>& line);

}  // namespace engine
