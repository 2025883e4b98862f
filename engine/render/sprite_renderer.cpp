/*
 * Turns a sprite into a world-space quad. GetWorldCorners does the geometry, and both bounds and
 * Draw go through it, so culling and drawing see the same shape.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"

namespace engine {

namespace {
// Smallest axis-aligned box, as centre and half size; n must be at least 1, since p[0] is read.
Bounds BoundsOf(const Vector3* p, int n) {
  Vector3 mn = p[0], mx = p[0];
  for (int i = 1; i < n; ++i) {
    mn = {std::min(mn.x, p[i].x), std::min(mn.y, p[i].y), std::min(mn.z, p[i].z)};
    mx = {std::max(mx.x, p[i].x), std::max(mx.y, p[i].y), std::max(mx.z, p[i].z)};
  }
  return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}
}  // namespace

bool SpriteRenderer::GetWorldCorners(Vector3 out[4]) const {
  Sprite* s = sprite.get();
  if (!s) return false;
  s->GetLocalCorners(out);
  if (draw_mode != SpriteDrawMode::Simple) {
    // With pivot 0.5, 0.5 and size 4 x 2 the corners span x -2 to 2 and y -1 to 1.
    float x0 = -s->pivot.x * size.x, y0 = -s->pivot.y * size.y;
    out[0] = {x0, y0, 0};
    out[1] = {x0, y0 + size.y, 0};
    out[2] = {x0 + size.x, y0 + size.y, 0};
    out[3] = {x0 + size.x, y0, 0};
  }
  Matrix4x4 m = transform()->local_to_world();
  for (int i = 0; i < 4; ++i) {
    // Flips mirror about the object's origin, keeping each corner's uv.
    Vector3 p = out[i];
    // With the pivot at the left edge, a quad over x 0 to 2 moves to -2 to 0.
    if (flip_x) p.x = -p.x;
    if (flip_y) p.y = -p.y;
    out[i] = m.MultiplyPoint(p);
  }
  return true;
}

Bounds SpriteRenderer::bounds() const {
  Vector3 c[4];
  // Without a sprite the bounds are a point, which SortedFor takes as unknown size and does not
  // cull.
  if (!GetWorldCorners(c)) return Renderer::bounds();
  return BoundsOf(c, 4);
}

void SpriteRenderer::Draw(RenderContext& ctx) {
  Sprite* s = sprite.get();
  if (!s || !s->texture) return;  // a missing sprite draws nothing
  Vector3 c[4];
  Vector2 uv[4];
  GetWorldCorners(c);
  s->GetUVs(uv);
  ctx.DrawQuad(s->texture.get(), c, uv, color);
}

VEXO_ENUM(SpriteDrawMode,
          {{"Simple", SpriteDrawMode::Simple}, {"Sliced", SpriteDrawMode::Sliced}, {"Tiled", SpriteDrawMode::Tiled}});

VEXO_REGISTER(SpriteRenderer, Renderer) {
  b.Field("sprite", &SpriteRenderer::sprite)
      .Field("color", &SpriteRenderer::color)
      .Field("flip_x", &SpriteRenderer::flip_x)
      .Field("flip_y", &SpriteRenderer::flip_y)
      .Field("draw_mode", &SpriteRenderer::draw_mode)
      .Field("size", &SpriteRenderer::size);
}

}  // namespace engine
