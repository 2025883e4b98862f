#include "engine/render/triangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace engine {
namespace {

// A picture as large as a sprite atlas: red follows x, green follows y, blue
// is a checker of 32-texel cells, so a texel mapped to the wrong place shows.
constexpr int kTex = 2048;
std::array<Uint8, 3> Texel(int x, int y) {
  x = std::clamp(x, 0, kTex - 1);
  y = std::clamp(y, 0, kTex - 1);
  return {static_cast<Uint8>(x * 255 / (kTex - 1)), static_cast<Uint8>(y * 255 / (kTex - 1)),
          static_cast<Uint8>(((x / 32 + y / 32) & 1) * 255)};
}

SDL_Surface* Pattern() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kTex, kTex, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < kTex; ++y)
    for (int x = 0; x < kTex; ++x) {
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      auto t = Texel(x, y);
      p[0] = t[0], p[1] = t[1], p[2] = t[2], p[3] = 255;
    }
  return s;
}

// A quad centred on the target: its size as fractions of the target, a turn
// in degrees, and the uv of its top-left and bottom-right corners.
struct Shape {
  const char* name;
  float width, height, degrees;
  SDL_FPoint uv_top_left, uv_bottom_right;
  bool quarter_turned_uv;  // u runs down the quad and v across it
};

// Corners in engine order: bottom-left, top-left, top-right, bottom-right.
struct Quad {
  SDL_FPoint corner[4];
  SDL_FPoint uv[4];
};

Quad Place(const Shape& s, int w, int h) {
  float cx = w * 0.5f, cy = h * 0.5f, hw = s.width * w * 0.5f, hh = s.height * h * 0.5f;
  float c = std::cos(s.degrees * 3.14159265f / 180), sn = std::sin(s.degrees * 3.14159265f / 180);
  const float local[4][2] = {{-hw, hh}, {-hw, -hh}, {hw, -hh}, {hw, hh}};
  float u0 = s.uv_top_left.x, v0 = s.uv_top_left.y, u1 = s.uv_bottom_right.x, v1 = s.uv_bottom_right.y;
  Quad q;
  for (int i = 0; i < 4; ++i)
    q.corner[i] = {cx + local[i][0] * c - local[i][1] * sn, cy + local[i][0] * sn + local[i][1] * c};
  if (s.quarter_turned_uv) {
    q.uv[0] = {u1, v0}, q.uv[1] = {u0, v0}, q.uv[2] = {u0, v1}, q.uv[3] = {u1, v1};
  } else {
    q.uv[0] = {u0, v1}, q.uv[1] = {u0, v0}, q.uv[2] = {u1, v0}, q.uv[3] = {u1, v1};
  }
  return q;
}

// The reference raster: each pixel centre mapped back into the quad, giving
// the texel it shows. Pixels within two of the quad's edges are left out
// (negative): renderers differ in which edge pixels they cover.
std::vector<SDL_FPoint> Reference(const Quad& q, int w, int h) {
  SDL_FPoint o = q.corner[1];
  double ax = q.corner[2].x - o.x, ay = q.corner[2].y - o.y;  // along s: top-left to top-right
  double bx = q.corner[0].x - o.x, by = q.corner[0].y - o.y;  // along t: top-left to bottom-left
  double det = ax * by - ay * bx, la = std::hypot(ax, ay), lb = std::hypot(bx, by);
  std::vector<SDL_FPoint> ref(static_cast<size_t>(w) * h, {-1, -1});
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      double px = x + 0.5 - o.x, py = y + 0.5 - o.y;
      double s = (px * by - py * bx) / det, t = (ax * py - ay * px) / det;
      if (s * la < 2 || (1 - s) * la < 2 || t * lb < 2 || (1 - t) * lb < 2) continue;
      double u = q.uv[1].x + s * (q.uv[2].x - q.uv[1].x) + t * (q.uv[0].x - q.uv[1].x);
      double v = q.uv[1].y + s * (q.uv[2].y - q.uv[1].y) + t * (q.uv[0].y - q.uv[1].y);
      ref[static_cast<size_t>(y) * w + x] = {static_cast<float>(u * kTex), static_cast<float>(v * kTex)};
    }
  return ref;
}

// Whether a drawn pixel shows the picture within `slack` texels of where the
// reference puts it (software sampling rounds texels and pixels on its own),
// give or take a few levels; a blend across a checker edge in reach passes.
bool Shows(const Uint8* p, SDL_FPoint texel, float slack) {
  int x0 = static_cast<int>(std::floor(texel.x - slack)), x1 = static_cast<int>(std::floor(texel.x + slack));
  int y0 = static_cast<int>(std::floor(texel.y - slack)), y1 = static_cast<int>(std::floor(texel.y + slack));
  auto lo = Texel(x0, y0), hi = Texel(x1, y1);
  if (p[0] + 4 < lo[0] || p[0] > hi[0] + 4 || p[1] + 4 < lo[1] || p[1] > hi[1] + 4) return false;
  auto cell = [](int a) { return std::clamp(a, 0, kTex - 1) / 32; };
  if (cell(x0) != cell(x1) || cell(y0) != cell(y1)) return true;
  return std::abs(p[2] - lo[2]) <= 4;
}

TEST(DrawTriangles, LargeTexturedQuadsMatchAReferenceRasterAtEverySize) {
  const Shape shapes[] = {
      {"upright, whole texels", 0.8f, 0.8f, 0, {0, 0}, {1, 1}, false},
      {"upright, part of the picture", 0.85f, 0.75f, 0, {0.0613f, 0.1377f}, {0.9291f, 0.8823f}, false},
      {"quarter-turned picture", 0.6f, 0.9f, 0, {0.05f, 0.02f}, {0.97f, 0.99f}, true},
      {"turned 10 degrees", 0.7f, 0.7f, 10, {0, 0}, {1, 1}, false},
      {"mirrored", 0.8f, 0.8f, 0, {1, 0}, {0, 1}, false},
      {"turned, six times the screen", 6, 6, 5, {0, 0}, {1, 1}, false},
  };
  const std::pair<int, int> sizes[] = {{1280, 720}, {1600, 1200}, {1920, 1200}, {2048, 1536}, {2560, 1440}};
  SDL_Surface* picture = Pattern();
  ASSERT_NE(picture, nullptr);
  for (auto [w, h] : sizes) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(r, nullptr) << SDL_GetError();
    // As the engine's textures: blended, filtered.
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, picture);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    for (const Shape& shape : shapes) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + ", " + shape.name);
      Quad q = Place(shape, w, h);
      SDL_Vertex v[4];
      for (int i = 0; i < 4; ++i) v[i] = {q.corner[i], {255, 255, 255, 255}, q.uv[i]};
      const int idx[6] = {0, 1, 2, 0, 2, 3};
      SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
      SDL_RenderClear(r);
      DrawTriangles(r, tex, v, 4, idx, 6);
      SDL_RenderFlush(r);
      auto ref = Reference(q, w, h);
      long bad = 0, checked = 0;
      std::string first;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          SDL_FPoint texel = ref[static_cast<size_t>(y) * w + x];
          if (texel.x < 0) continue;
          ++checked;
          const Uint8* p = static_cast<const Uint8*>(target->pixels) + y * target->pitch + x * 4;
          if (!Shows(p, texel, 2) && bad++ == 0)
            first = "(" + std::to_string(x) + "," + std::to_string(y) + ") showing " + std::to_string(p[0]) + "," +
                    std::to_string(p[1]) + "," + std::to_string(p[2]);
        }
      EXPECT_GT(checked, static_cast<long>(w) * h / 3);
      EXPECT_EQ(bad, 0) << "of " << checked << " pixels; the first at " << first;
    }
    SDL_DestroyTexture(tex);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
  }
  SDL_FreeSurface(picture);
}

}  // namespace
}  // namespace engine
