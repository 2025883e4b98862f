/*
 * Turns the spline into a line of world-space strip points and passes it to the shared strip code.
 * StripOf is the one source of that line: WorldLine, bounds and Draw each rebuild it on every
 * call, so they agree with each other as long as the shape and transform stay the same.
 */
#include "engine/effects/sprite_shape_controller.h"

#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/effects/strip.h"

namespace engine {
namespace {

std::vector<StripPoint> StripOf(const SpriteShapeController& c) {
  std::vector<StripPoint> line;
  const Spline& s = c.spline;
  int segs = s.segment_count();
  Transform* t = c.transform();
  // Only the vertical scale affects the width, and its absolute value keeps a flipped object's
  // strip from turning inside out.
  float scale = std::fabs(t->lossy_scale().y);
  for (int k = 0; k < segs; ++k) {
    // The modulo cannot divide by zero, because a segment exists only with two or more points. One
    // step is enough for a straight segment even when its heights differ, since DrawStrip
    // interpolates width between points.
    bool linear = s.GetRightTangent(k) == Vector3{} && s.GetLeftTangent((k + 1) % s.GetPointCount()) == Vector3{};
    int steps = linear ? 1 : std::max(c.detail, 1);
    for (int i = 0; i < steps; ++i) {
      float f = static_cast<float>(i) / steps;
      line.push_back({t->TransformPoint(s.Evaluate(k, f)), c.width * s.HeightAt(k, f) * scale, c.color});
    }
  }
  // The loops leave out the end of the last segment. On a closed shape this is the first point
  // again, which closes the outline.
  if (segs > 0)
    line.push_back({t->TransformPoint(s.Evaluate(segs - 1, 1)), c.width * s.HeightAt(segs - 1, 1) * scale, c.color});
  return line;
}

}  // namespace

std::vector<Vector3> SpriteShapeController::WorldLine() const {
  std::vector<Vector3> out;
  for (auto& p : StripOf(*this)) out.push_back(p.position);
  return out;
}

Bounds SpriteShapeController::bounds() const {
  auto line = StripOf(*this);
  if (line.empty()) return Renderer::bounds();
  return StripBounds(line);
}

void SpriteShapeController::Draw(RenderContext& ctx) {
  auto line = StripOf(*this);
  float tile = 0;
  if (sprite) {
    Vector2 s = sprite->size();
    float w = std::fabs(width) * std::fabs(transform()->lossy_scale().y);
    // One repetition keeps the sprite's proportions: a strip 2 wide with a 4 by 1 sprite repeats
    // every 8 units. A sprite without height gives 0, which makes DrawStrip stretch it.
    tile = s.y > 0 ? std::max(w, 1e-3f) * s.x / s.y : 0;
  }
  DrawStrip(ctx, line, sprite.get(), tile);
}

VEXO_REGISTER(SpriteShapeController, engine::Renderer) {
  b.Field("spline", &SpriteShapeController::spline)
      .Field("sprite", &SpriteShapeController::sprite)
      .Field("width", &SpriteShapeController::width)
      .Field("color", &SpriteShapeController::color)
      .Field("detail", &SpriteShapeController::detail);
}

}  // namespace engine
