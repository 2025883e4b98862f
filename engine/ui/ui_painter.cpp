/*
 * Turns geometry given in an element's local units into screen-pixel vertices and hands them to
 * the SDL renderer. Begin sets the matrix, pixel density and group alpha that later calls use, so
 * it has to run before an element is drawn. Quad goes through Triangles, which maps points with
 * ToScreen and colors with ToSdl. Clips form a stack of pixel rectangles, each cut to the one
 * below it, with the top one applied to the renderer.
 */
#include "engine/ui/ui_painter.h"

#include <cmath>

#include "engine/render/texture.h"
#include "engine/render/triangles.h"

namespace engine {

UiPainter::UiPainter(SDL_Renderer* renderer, const CanvasSpace& space) : renderer_(renderer), space_(space) {}

UiPainter::~UiPainter() {
  // The clip rectangle belongs to the renderer and outlives the painter, so clips still pushed
  // here must not leak into later drawing.
  if (renderer_ && !clips_.empty()) SDL_RenderSetClipRect(renderer_, nullptr);
}

void UiPainter::Begin(const RectTransform* rt, float group_alpha) {
  to_canvas_ = space_.from_world * rt->local_to_world();
  Vector3 ax = to_canvas_.MultiplyVector({1, 0, 0});
  // The length of the mapped x axis holds under rotation: an element scaled 1.5 on a canvas scale
  // of 2 gives 3 pixels per unit.
  ppu_ = Vector2(ax.x, ax.y).magnitude() * space_.scale;
  alpha_ = group_alpha;
}

Vector2 UiPainter::ToScreen(Vector2 local) const {
  Vector3 p = to_canvas_.MultiplyPoint({local.x, local.y, 0});
  const Rect& r = space_.rect;
  // With the canvas rect starting at x -100, a scale of 2 and pixel_rect.x 0, canvas x 50 becomes
  // (50 + 100) * 2 = 300.
  return space_.ToSdl(
      {space_.pixel_rect.x + (p.x - r.x) * space_.scale, space_.pixel_rect.y + (p.y - r.y) * space_.scale});
}

SDL_Color UiPainter::ToSdl(Color c) const {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a * alpha_)};
}

void UiPainter::Quad(Rect l, Color c, Texture* texture, Rect uv) {
  std::vector<Vector2> pos{{l.x, l.y}, {l.x, l.y_max()}, {l.x_max(), l.y_max()}, {l.x_max(), l.y}};
  // uv y runs down the texture while local y runs up.
  std::vector<Vector2> tex{{uv.x, uv.y_max()}, {uv.x, uv.y}, {uv.x_max(), uv.y}, {uv.x_max(), uv.y_max()}};
  Triangles(texture, pos, tex, c, {0, 1, 2, 0, 2, 3});
}

void UiPainter::Triangles(Texture* texture, const std::vector<Vector2>& pos, const std::vector<Vector2>& uv, Color c,
                          const std::vector<int>& indices) {
  if (!renderer_ || pos.empty() || clipped_out()) return;
  // A picture that failed to upload (or a text raster too large for the
  // renderer) draws nothing, never a flat box in its place.
  SDL_Texture* t = texture ? texture->GetTexture(renderer_) : nullptr;
  if (texture && !t) return;
  SDL_Color col = ToSdl(c);
  if (col.a == 0) return;
  std::vector<SDL_Vertex> v(pos.size());
  for (size_t i = 0; i < pos.size(); ++i) {
    Vector2 s = ToScreen(pos[i]);
    v[i].position = {s.x, s.y};
    v[i].color = col;
    v[i].tex_coord = i < uv.size() ? SDL_FPoint{uv[i].x, uv[i].y} : SDL_FPoint{0, 0};
  }
  DrawTriangles(renderer_, t, v.data(), static_cast<int>(v.size()), indices.data(), static_cast<int>(indices.size()),
                t ? texture->revision() : 0);
}

void UiPainter::PushClip(const RectTransform* rt) {
  Rect r = rt->rect();
  // Replaces the current matrix, so whatever is drawn after a push needs its own Begin; the alpha
  // stays.
  Begin(rt, alpha_);
  Vector2 c[4] = {ToScreen({r.x, r.y}), ToScreen({r.x, r.y_max()}), ToScreen({r.x_max(), r.y_max()}),
                  ToScreen({r.x_max(), r.y})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // Rounds outwards so partly covered pixels stay visible: edges 10.3 and 20.2 give x 10 and width
  // 11.
  SDL_Rect s{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
  s.w = std::max(0, static_cast<int>(std::ceil(x1)) - s.x);
  s.h = std::max(0, static_cast<int>(std::ceil(y1)) - s.y);
  if (!clips_.empty()) {
    SDL_Rect out{0, 0, 0, 0};
    if (!SDL_IntersectRect(&clips_.back(), &s, &out)) out = {0, 0, 0, 0};
    s = out;
  }
  clips_.push_back(s);
  ApplyClip();
}

void UiPainter::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  ApplyClip();
}

bool UiPainter::clipped_out() const { return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0); }

void UiPainter::ApplyClip() {
  if (!renderer_) return;
  // An empty clip is not passed to SDL; Triangles does the skipping through clipped_out().
  if (clips_.empty() || clipped_out())
    SDL_RenderSetClipRect(renderer_, nullptr);
  else
    SDL_RenderSetClipRect(renderer_, &clips_.back());
}

}  // namespace engine
