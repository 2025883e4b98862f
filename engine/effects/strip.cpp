/*
 * Turns a polyline into textured quads lying in the x/y plane. DrawStrip first measures the whole
 * line to choose the texture period, then cuts each segment where a repetition ends and collects
 * the pieces for a single DrawGeometry call. StripBounds works from the same points but ignores
 * the joints' exact shape.
 */
#include "engine/effects/strip.h"

#include <algorithm>
#include <cmath>

#include "engine/render/graphics.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Adds the directions of the segments on both sides and turns the sum a quarter counter-clockwise,
// so a line along +x has the normal (0, 1). An end point uses its single segment.
Vector2 NormalAt(const std::vector<StripPoint>& line, size_t i) {
  Vector2 d;
  if (i + 1 < line.size()) d += Vector2(line[i + 1].position) - Vector2(line[i].position);
  if (i > 0) d += Vector2(line[i].position) - Vector2(line[i - 1].position);
  d = d.normalized();
  return {-d.y, d.x};
}

}  // namespace

void DrawStrip(RenderContext& ctx, const std::vector<StripPoint>& line, Sprite* sprite, float tile_length) {
  if (line.size() < 2) return;
  Texture* tex = sprite ? sprite->texture.get() : nullptr;
  Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};  // bottom-left, top-left, top-right, bottom-right
  if (sprite) sprite->GetUVs(uv);
  // Maps a position within one repetition to the sprite's own u range: with u from 0.25 to 0.5,
  // the middle of a tile is 0.375.
  auto u_at = [&](float u) { return uv[0].x + (uv[3].x - uv[0].x) * u; };
  float v_bottom = uv[0].y, v_top = uv[1].y;

  float total = 0;
  for (size_t i = 1; i < line.size(); ++i) total += Vector2::Distance(line[i].position, line[i - 1].position);
  // Points that all coincide would otherwise give a period of 0 to divide by when no tile length
  // is set.
  if (total <= 0) return;
  float period = tile_length > 0 ? tile_length : total;

  std::vector<Vector3> pos;
  std::vector<Vector2> uvs;
  std::vector<Color> cols;
  std::vector<int> idx;
  struct Edge {
    Vector3 lo, hi;
    Color c;
  };
  auto edge_at = [&](size_t i, float f) {
    // Interpolates the edge pair between points i and i+1.
    const StripPoint& a = line[i];
    const StripPoint& b = line[std::min(i + 1, line.size() - 1)];
    // Both segments at a joint use the same normal there, so their quads share an edge and leave
    // no gap.
    Vector2 na = NormalAt(line, i), nb = NormalAt(line, std::min(i + 1, line.size() - 1));
    Vector2 n = (na + (nb - na) * f).normalized();
    Vector3 p = Vector3::Lerp(a.position, b.position, f);
    float w = (a.width + (b.width - a.width) * f) / 2;
    return Edge{
        {p.x - n.x * w, p.y - n.y * w, p.z}, {p.x + n.x * w, p.y + n.y * w, p.z}, Color::Lerp(a.color, b.color, f)};
  };
  auto quad = [&](const Edge& e0, float u0, const Edge& e1, float u1) {
    int base = static_cast<int>(pos.size());
    pos.insert(pos.end(), {e0.lo, e0.hi, e1.hi, e1.lo});
    uvs.insert(uvs.end(), {{u_at(u0), v_bottom}, {u_at(u0), v_top}, {u_at(u1), v_top}, {u_at(u1), v_bottom}});
    cols.insert(cols.end(), {e0.c, e0.c, e1.c, e1.c});
    for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
  };

  float along = 0;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    float len = Vector2::Distance(line[i + 1].position, line[i].position);
    if (len <= 0) continue;
    // Split the segment where a texture repetition ends, so every piece maps inside 0..1.
    float f0 = 0;
    // With a period of 2, a segment starting at 1 and 4 long is cut at 2 and 4: the pieces cover u
    // 0.5 to 1, 0 to 1 and 0 to 0.5.
    while (f0 < 1) {
      float d0 = along + f0 * len;
      // The small offset lets a start that rounding left just below a boundary count as the next
      // tile.
      float tile_start = std::floor(d0 / period + 1e-6f) * period;
      float d1 = std::min(along + len, tile_start + period);
      float f1 = std::min(1.0f, (d1 - along) / len);
      // Rounding could leave f1 at f0 and repeat the loop for ever; going straight to the end
      // guarantees progress.
      if (f1 <= f0) f1 = 1;
      float u0 = (d0 - tile_start) / period, u1 = (along + f1 * len - tile_start) / period;
      quad(edge_at(i, f0), std::clamp(u0, 0.0f, 1.0f), edge_at(i, f1), std::clamp(u1, 0.0f, 1.0f));
      f0 = f1;
    }
    along += len;
  }
  ctx.DrawGeometry(tex, pos.data(), uvs.data(), cols.data(), static_cast<int>(pos.size()), idx.data(),
                   static_cast<int>(idx.size()));
}

Bounds StripBounds(const std::vector<StripPoint>& line) {
  if (line.empty()) return {};
  Vector3 lo = line[0].position, hi = lo;
  float w = 0;
  for (auto& p : line) {
    lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y), std::min(lo.z, p.position.z)};
    hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y), std::max(hi.z, p.position.z)};
    w = std::max(w, std::fabs(p.width));
  }
  // The padding applies to x and y only. Points at x = 0 and x = 10 with width 2 span -1 to 11, so
  // the centre is 5 and the half size 6.
  Vector3 pad{w / 2, w / 2, 0};
  lo -= pad;
  hi += pad;
  return {(lo + hi) / 2, (hi - lo) / 2};
}

}  // namespace engine
