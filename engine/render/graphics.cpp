/*
 * Turns world or pixel geometry into SDL vertices, runs the screen overlays and tracks which
 * renderers are alive. World geometry passes through the context's world_to_pixel matrix and is
 * either recorded by a capture or drawn; screen geometry is already in pixels and is drawn
 * directly. Overlays, renderer epochs and the frame pass live in one static state. Vertices are
 * built in one shared buffer, so drawing must not run on several threads at once.
 */
#include "engine/render/graphics.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/layer_cache.h"
#include "engine/render/texture.h"
#include "engine/render/triangles.h"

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
  // A new renderer may get the address of a destroyed one, so the pointer alone cannot identify
  // it. The epoch can: numbers start at 1 and are not reused, and 0 means not attached.
  std::map<SDL_Renderer*, unsigned long> epochs;
  unsigned long next_epoch = 0;
  FramePass pass = FramePass::Full;
};
State& S() {
  static State s;
  return s;
}

SDL_Color ToSdl(Color c) {
  // Adding 0.5 rounds to nearest instead of cutting down: 0.5 becomes 128, and 1 becomes 255.5,
  // which is stored as 255.
  auto b = [](float v) { return static_cast<Uint8>(mathf::Clamp01(v) * 255.0f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Reused between draws to avoid an allocation per call. The next draw overwrites the contents.
std::vector<SDL_Vertex>& Scratch() {
  static std::vector<SDL_Vertex> v;
  return v;
}

}  // namespace

float RenderContext::pixels_per_unit() const {
  // A viewport 600 pixels high with size 5 gives 60 pixels per unit. Without a camera, or with a
  // size of zero or less, it is 100.
  return camera && camera->orthographic_size > 0 ? viewport.height / (2 * camera->orthographic_size) : 100;
}

void RenderContext::DrawQuad(Texture* texture, const Vector3 world_corners[4], const Vector2 uv[4], Color color) {
  static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
  // Matches corners given as bottom-left, top-left, top-right, bottom-right, with v growing
  // downwards. The two triangles share the diagonal from corner 0 to corner 2.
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
  // Without uvs there is nothing to sample by, so the texture is dropped and the shape is drawn in
  // plain colour.
  SDL_Texture* t = texture && uvs ? texture->GetTexture(sdl) : nullptr;
  // A capture also receives the texture revision and viewport size. Captured geometry counts as a
  // draw call too.
  if (capture)
    capture->Add(sdl, t, t ? texture->revision() : 0, v.data(), vertex_count, indices, index_count, viewport.width,
                 viewport.height);
  else
    DrawTriangles(sdl, t, v.data(), vertex_count, indices, index_count, t ? texture->revision() : 0);
  ++draw_calls;
}

FramePass Graphics::frame_pass() { return S().pass; }
void Graphics::SetFramePass(FramePass pass) { S().pass = pass; }

int Graphics::AddOverlay(int order, OverlayFn fn) {
  State& s = S();
  // Ids start at 1, so 0 is never a valid overlay.
  int id = ++s.next_id;
  s.overlays.push_back({id, order, s.next_seq++, std::move(fn)});
  return id;
}

void Graphics::RemoveOverlay(int id) {
  auto& o = S().overlays;
  o.erase(std::remove_if(o.begin(), o.end(), [id](const Overlay& e) { return e.id == id; }), o.end());
}

void Graphics::SetOverlayOrder(int id, int order) {
  // The sequence number stays, so among equal orders the overlay keeps its place by time of
  // adding. An unknown id changes nothing.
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
    // The live list is checked before each call, so an overlay removed by an earlier one in this
    // pass is skipped at once. The copy in the snapshot also keeps a function alive while it
    // removes itself.
    for (auto& e : S().overlays) still |= e.id == o.id && e.fn;
    if (!still || !o.fn) continue;
    // Each overlay starts with the whole target, whatever viewport or clip the cameras or the
    // previous overlay left behind.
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
  // A new key starts at 0 and gets the next number; attaching the same renderer again keeps its
  // epoch.
  auto& e = S().epochs[r];
  if (e == 0) e = ++S().next_epoch;
}

void Graphics::DetachRenderer(SDL_Renderer* r) {
  // Forgetting the entry means a later renderer at this address gets a fresh epoch.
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
  DrawTriangles(r, t, v.data(), vertex_count, indices, index_count, t ? texture->revision() : 0);
}

void Graphics::DrawScreenRect(SDL_Renderer* r, Texture* texture, Rect px, Rect uv, Color color) {
  // Pixel y grows downwards, so corner 0 is the bottom-left: a rect at (10, 20) sized 30x40 starts
  // at (10, 60). The uv corners follow the same order.
  const Vector2 pos[4] = {
      {px.x, px.y + px.height}, {px.x, px.y}, {px.x + px.width, px.y}, {px.x + px.width, px.y + px.height}};
  const Vector2 tc[4] = {
      {uv.x, uv.y + uv.height}, {uv.x, uv.y}, {uv.x + uv.width, uv.y}, {uv.x + uv.width, uv.y + uv.height}};
  static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
  DrawScreenGeometry(r, texture, pos, texture ? tc : nullptr, nullptr, 4, kIdx, 6, color);
}

void Graphics::Reset() {
  // The id counter is not restarted, so an id kept from before cannot remove an overlay added
  // later. Renderers are left to DetachRenderer().
  S().overlays.clear();
  S().pass = FramePass::Full;
}

}  // namespace engine
