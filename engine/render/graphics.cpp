#include "engine/render/graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"

namespace engine {

namespace {

struct Overlay {
  int id;
  int order;
  long seq;
  Graphics::OverlayFn fn;
};

struct State {
  std::vector<Overlay> overlays;
  int next_id = 0;
  long next_seq = 0;
  SDL_Renderer* renderer = nullptr;
  std::map<SDL_Renderer*, unsigned long> epochs;
  unsigned long next_epoch = 0;
  FramePass pass = FramePass::Full;
};
State& S() {
  static State s;
  return s;
}

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(mathf::Clamp01(v) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

std::vector<SDL_Vertex>& Scratch() {
  static std::vector<SDL_Vertex> v;
  return v;
}

// A textured quad that is an upright rectangle on screen, mapped without
// turning onto a whole-texel rectangle of its texture, in one colour, is drawn
// as a (possibly mirrored) copy. That is the common sprite case, and SDL's
// software renderer (headless runs) crashes on large textured triangles.
bool DrawAsCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int n, const int* idx, int idx_count) {
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (!t || n != 4 || !idx || idx_count != 6 || !std::equal(idx, idx + 6, kQuad)) return false;
  auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
  float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
  float u_at_x0 = v[0].tex_coord.x, v_at_y0 = v[0].tex_coord.y, u_at_x1 = u_at_x0, v_at_y1 = v_at_y0;
  for (int i = 1; i < 4; ++i) {
    const SDL_Vertex& p = v[i];
    if (p.color.r != v[0].color.r || p.color.g != v[0].color.g || p.color.b != v[0].color.b ||
        p.color.a != v[0].color.a)
      return false;
    if (!near(p.position.x, x0)) x1 = p.position.x, u_at_x1 = p.tex_coord.x;
    if (!near(p.position.y, y0)) y1 = p.position.y, v_at_y1 = p.tex_coord.y;
  }
  // Every corner on the rectangle's edges, with u following x and v following y alone.
  for (int i = 0; i < 4; ++i) {
    const SDL_Vertex& p = v[i];
    bool left = near(p.position.x, x0), top = near(p.position.y, y0);
    if ((!left && !near(p.position.x, x1)) || (!top && !near(p.position.y, y1))) return false;
    if (!near(p.tex_coord.x, left ? u_at_x0 : u_at_x1) || !near(p.tex_coord.y, top ? v_at_y0 : v_at_y1)) return false;
  }
  int tw = 0, th = 0;
  if (SDL_QueryTexture(t, nullptr, nullptr, &tw, &th) != 0) return false;
  float su = std::min(u_at_x0, u_at_x1) * tw, sv = std::min(v_at_y0, v_at_y1) * th;
  float sw = std::abs(u_at_x1 - u_at_x0) * tw, sh = std::abs(v_at_y1 - v_at_y0) * th;
  auto whole = [](float a) { return std::abs(a - std::round(a)) < 0.01f; };
  if (!whole(su) || !whole(sv) || !whole(sw) || !whole(sh) || su < -0.01f || sv < -0.01f || su + sw > tw + 0.01f ||
      sv + sh > th + 0.01f || sw < 0.5f || sh < 0.5f)
    return false;
  SDL_Rect src{static_cast<int>(std::round(su)), static_cast<int>(std::round(sv)), static_cast<int>(std::round(sw)),
               static_cast<int>(std::round(sh))};
  SDL_FRect dst{std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
  int flip = SDL_FLIP_NONE;
  if ((u_at_x1 < u_at_x0) != (x1 < x0)) flip |= SDL_FLIP_HORIZONTAL;
  if ((v_at_y1 < v_at_y0) != (y1 < y0)) flip |= SDL_FLIP_VERTICAL;
  SDL_SetTextureColorMod(t, v[0].color.r, v[0].color.g, v[0].color.b);
  SDL_SetTextureAlphaMod(t, v[0].color.a);
  SDL_RenderCopyExF(r, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  return true;
}

}  // namespace

float RenderContext::pixels_per_unit() const {
  return camera && camera->orthographic_size > 0 ? viewport.height / (2 * camera->orthographic_size) : 100;
}

void RenderContext::DrawQuad(Texture* texture, const Vector3 world_corners[4], const Vector2 uv[4], Color color) {
  static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
  static const Vector2 kFull[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  DrawGeometry(texture, world_corners, uv ? uv : kFull, nullptr, 4, kIdx, 6, color);
}

void RenderContext::DrawGeometry(Texture* texture, const Vector3* world_positions, const Vector2* uvs,
                                 const Color* colors, int vertex_count, const int* indices, int index_count,
                                 Color tint) {
  if (!sdl || vertex_count <= 0) return;
  auto& v = Scratch();
  v.resize(static_cast<size_t>(vertex_count));
  SDL_Color flat = ToSdl(tint);
  for (int i = 0; i < vertex_count; ++i) {
    Vector3 p = world_to_pixel.MultiplyPoint(world_positions[i]);
    v[i].position = {p.x, p.y};
    v[i].color = colors ? ToSdl(colors[i] * tint) : flat;
    v[i].tex_coord = uvs ? SDL_FPoint{uvs[i].x, uvs[i].y} : SDL_FPoint{0, 0};
  }
  SDL_Texture* t = texture && uvs ? texture->GetTexture(sdl) : nullptr;
  if (!DrawAsCopy(sdl, t, v.data(), vertex_count, indices, index_count))
    SDL_RenderGeometry(sdl, t, v.data(), vertex_count, indices, indices ? index_count : 0);
  ++draw_calls;
}

FramePass Graphics::frame_pass() { return S().pass; }
void Graphics::SetFramePass(FramePass pass) { S().pass = pass; }

int Graphics::AddOverlay(int order, OverlayFn fn) {
  State& s = S();
  int id = ++s.next_id;
  s.overlays.push_back({id, order, s.next_seq++, std::move(fn)});
  return id;
}

void Graphics::RemoveOverlay(int id) {
  auto& o = S().overlays;
  o.erase(std::remove_if(o.begin(), o.end(), [id](const Overlay& e) { return e.id == id; }), o.end());
}

void Graphics::SetOverlayOrder(int id, int order) {
  for (auto& e : S().overlays)
    if (e.id == id) e.order = order;
}

void Graphics::DrawOverlays(SDL_Renderer* renderer) {
  // A snapshot: overlays added or removed while drawing take effect next frame.
  std::vector<Overlay> snapshot = S().overlays;
  std::stable_sort(snapshot.begin(), snapshot.end(), [](const Overlay& a, const Overlay& b) {
    return a.order != b.order ? a.order < b.order : a.seq < b.seq;
  });
  for (auto& o : snapshot) {
    bool still = false;
    for (auto& e : S().overlays) still |= e.id == o.id && e.fn;
    if (!still || !o.fn) continue;
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    try {
      o.fn(renderer);
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
}

SDL_Renderer* Graphics::renderer() { return S().renderer; }

void Graphics::SetRenderer(SDL_Renderer* r) {
  S().renderer = r;
  if (r) AttachRenderer(r);
}

void Graphics::AttachRenderer(SDL_Renderer* r) {
  if (!r) return;
  auto& e = S().epochs[r];
  if (e == 0) e = ++S().next_epoch;
}

void Graphics::DetachRenderer(SDL_Renderer* r) {
  S().epochs.erase(r);
  if (S().renderer == r) S().renderer = nullptr;
}

unsigned long Graphics::RendererEpoch(SDL_Renderer* r) {
  auto it = S().epochs.find(r);
  return it == S().epochs.end() ? 0 : it->second;
}

void Graphics::DrawScreenGeometry(SDL_Renderer* r, Texture* texture, const Vector2* pixel_positions, const Vector2* uvs,
                                  const Color* colors, int vertex_count, const int* indices, int index_count,
                                  Color tint) {
  if (!r || vertex_count <= 0) return;
  auto& v = Scratch();
  v.resize(static_cast<size_t>(vertex_count));
  SDL_Color flat = ToSdl(tint);
  for (int i = 0; i < vertex_count; ++i) {
    v[i].position = {pixel_positions[i].x, pixel_positions[i].y};
    v[i].color = colors ? ToSdl(colors[i] * tint) : flat;
    v[i].tex_coord = uvs ? SDL_FPoint{uvs[i].x, uvs[i].y} : SDL_FPoint{0, 0};
  }
  SDL_Texture* t = texture && uvs ? texture->GetTexture(r) : nullptr;
  if (!DrawAsCopy(r, t, v.data(), vertex_count, indices, index_count))
    SDL_RenderGeometry(r, t, v.data(), vertex_count, indices, indices ? index_count : 0);
}

void Graphics::DrawScreenRect(SDL_Renderer* r, Texture* texture, Rect px, Rect uv, Color color) {
  const Vector2 pos[4] = {
      {px.x, px.y + px.height}, {px.x, px.y}, {px.x + px.width, px.y}, {px.x + px.width, px.y + px.height}};
  const Vector2 tc[4] = {
      {uv.x, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}};
  static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
  DrawScreenGeometry(r, texture, pos, texture ? tc : nullptr, nullptr, 4, kIdx, 6, color);
}

void Graphics::Reset() {
  S().overlays.clear();
  S().pass = FramePass::Full;
}

}  // namespace engine
