#pragma once
// A sprite shape: a spline drawn as a textured strip `width` units wide
// (times each point's height), the sprite repeated along it at its own
// aspect. Closed shapes draw their outline only; there is no fill.
#include "engine/effects/spline.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

class SpriteShapeController : public Renderer {
 public:
  Spline spline;
  Ref<Sprite> sprite;  // null: flat colour
  float width = 1;
  Color color = Color::white();
  int detail = 16;  // samples per curved segment

  // The strip's line in world space, from the sampled spline.
  std::vector<Vector3> WorldLine() const;
  // Kept for callers that refresh after editing points; drawing always reads the spline.
  void RefreshSpriteShape() {}

  Bounds bounds() const override;
  void Draw(RenderContext& ctx) override;
};

}  // namespace engine
