#pragma once
// Draws a sprite as a quad through the object's full world matrix, so
// rotations about x and y foreshorten and mirror under the orthographic camera.
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Renderer {
 public:
  Ref<Sprite> sprite;
  Color color = Color::white();  // alpha unclamped; clamped when drawn
  bool flip_x = false;
  bool flip_y = false;
  SpriteDrawMode draw_mode = SpriteDrawMode::Simple;  // only Simple is drawn as such; others stretch to size
  Vector2 size{1, 1};                                 // used by Sliced/Tiled: size in units

  Bounds bounds() const override;
  void Draw(RenderContext& ctx) override;
  // World corners (bottom-left, top-left, top-right, bottom-right); false without a sprite.
  bool GetWorldCorners(Vector3 out[4]) const;
};

}  // namespace engine
