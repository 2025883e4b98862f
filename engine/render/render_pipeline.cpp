#include "engine/render/render_pipeline.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/kept_copies.h"
#include "engine/render/layer_cache.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

RenderPipeline::Stats g_stats;
uint32_t g_cache_format = 0;

LayerCache& Cache() {
  static LayerCache cache;
  return cache;
}

DrawList& CameraDraws() {
  static DrawList list;
  return list;
}

struct Item {
  Renderer* r;
  Bounds bounds;
  bool sized;  // bounds with no extent mean "unknown size" and are never culled
  int layer;   // object layer
};

struct Key {
  int layer;
  int order;
  float depth;
  unsigned long serial;
  Renderer* r;
};

bool Drawable(const Renderer* r) { return r->is_active_and_enabled() && !r->scene_object()->is_destroying(); }

// Whether a component of the renderer's object hears visibility notices.
bool Listens(const Renderer* r) {
  for (const Component* c : r->scene_object()->components())
    if (c && (c->hooks() & kHookVisibility)) return true;
  return false;
}

// Drawable renderers with their world bounds, computed once per frame; with
// `listeners_only`, only those whose object hears visibility notices (the
// bounds of the others serve only drawing).
std::vector<Item> Gather(bool listeners_only = false) {
  std::vector<Item> items;
  if (listeners_only && Lifecycle::VisibilityListeners() == 0) return items;
  items.reserve(listeners_only ? 16 : Renderer::All().size());
  for (Renderer* r : Renderer::All()) {
    if (!Drawable(r) || (listeners_only && !Listens(r))) continue;
    Bounds b = r->bounds();
    bool sized = b.extents.x != 0 || b.extents.y != 0 || b.extents.z != 0;
    items.push_back({r, b, sized, r->scene_object()->layer()});
  }
  return items;
}

std::vector<Renderer*> SortedFor(const Camera& cam, const std::vector<Item>& items) {
  std::vector<Key> keys;
  keys.reserve(items.size());
  Camera::View view = cam.view();
  for (const Item& it : items) {
    if (!cam.DrawsLayer(it.layer) || (cam.view_culling && it.sized && !view.Sees(it.bounds))) continue;
    Renderer* r = it.r;
    keys.push_back({r->sorting_layer_value(), r->sorting_order, r->sort_depth(), RenderPipeline::SerialOf(r), r});
  }
  std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.serial < b.serial;
  });
  std::vector<Renderer*> out;
  out.reserve(keys.size());
  for (auto& k : keys) out.push_back(k.r);
  return out;
}

void Notify(std::vector<std::pair<Ref<Renderer>, bool>>& changes) {
  // Hooks run after the pass: they may create, move or destroy renderers.
  for (auto& [ref, became_seen] : changes) {
    bool seen = became_seen;  // clang before 16 cannot capture a structured binding
    Renderer* r = ref.get();
    if (!r || r->is_destroying()) continue;
    std::vector<Ref<Component>> comps(r->scene_object()->components().begin(), r->scene_object()->components().end());
    for (auto& c : comps) {
      Component* p = c.get();
      if (!p || p->is_destroying() || !p->scene_object()->active_in_hierarchy()) continue;
      LogExceptions([&] {
        if (seen)
          p->OnBecameVisible();
        else
          p->OnBecameInvisible();
      });
    }
  }
}

// With `listeners_only` (items from Gather(true)), renderers whose object
// hears no notices keep their flag as the last drawn frame left it.
void Visibility(const std::vector<Item>& items, const std::vector<Camera*>& cams, bool listeners_only = false) {
  if (listeners_only && Lifecycle::VisibilityListeners() == 0) return;
  std::vector<std::pair<Ref<Renderer>, bool>> changes;
  std::vector<Camera::View> views;
  for (Camera* c : cams) views.push_back(c->view());
  size_t i = 0;
  for (Renderer* r : Renderer::All()) {
    bool seen = false;
    // items are in Renderer::All() order, a subset of it.
    bool gathered = i < items.size() && items[i].r == r;
    if (listeners_only && !gathered && !Listens(r)) continue;
    if (gathered) {
      const Item& it = items[i++];
      for (size_t k = 0; k < cams.size(); ++k)
        if (cams[k]->DrawsLayer(it.layer) && (!cams[k]->view_culling || views[k].Sees(it.bounds))) {
          seen = true;
          break;
        }
    }
    if (seen != RenderPipeline::VisibleFlag(r)) {
      RenderPipeline::VisibleFlag(r) = seen;
      changes.emplace_back(r, seen);
    }
  }
  Notify(changes);
}

}  // namespace

std::vector<Renderer*> RenderPipeline::CollectForCamera(const Camera& cam) { return SortedFor(cam, Gather()); }

void RenderPipeline::RenderFrame(SDL_Renderer* sdl, int width, int height) {
  g_stats = {};
  if (!Graphics::drawing()) {
    // Nothing to rasterise: the overlays run their hooks, then the notices,
    // which need the bounds of listening objects alone.
    std::vector<Item> items = Gather(true);
    Graphics::DrawOverlays(sdl);
    Visibility(items, Camera::AllCameras(), true);
    return;
  }
  SDL_RenderSetViewport(sdl, nullptr);
  SDL_RenderSetClipRect(sdl, nullptr);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);

  std::vector<Item> items = Gather();
  std::vector<Camera*> cams = Camera::AllCameras();
  auto clears = [](const Camera* cam) {
    return cam->clear_flags == CameraClearFlags::SolidColor || cam->clear_flags == CameraClearFlags::Skybox;
  };
  auto byte = [](float v) { return static_cast<Uint8>(mathf::Clamp01(v) * 255.0f + 0.5f); };
  auto viewport_of = [&](const Camera* cam) {
    float x0 = mathf::Clamp01(cam->rect.x), y0 = mathf::Clamp01(cam->rect.y);
    float x1 = mathf::Clamp01(cam->rect.x + cam->rect.width), y1 = mathf::Clamp01(cam->rect.y + cam->rect.height);
    return SDL_Rect{static_cast<int>(std::lround(x0 * width)), static_cast<int>(std::lround((1 - y1) * height)),
                    static_cast<int>(std::lround((x1 - x0) * width)),
                    static_cast<int>(std::lround((y1 - y0) * height))};
  };
  // One clear of the whole frame: with the first camera's colour when it covers
  // the frame (the usual case, saving a full-screen fill), else black.
  const Camera* full = nullptr;
  if (!cams.empty() && clears(cams.front())) {
    SDL_Rect vp = viewport_of(cams.front());
    if (vp.x == 0 && vp.y == 0 && vp.w == width && vp.h == height) full = cams.front();
  }
  if (full) {
    Color c = full->background_color;
    SDL_SetRenderDrawColor(sdl, byte(c.r), byte(c.g), byte(c.b), 255);
  } else {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
  }
  // With kept layers the clear waits: their copy may cover it.
  if (!full || g_cache_format == 0) SDL_RenderClear(sdl);

  for (Camera* cam : cams) {
    SDL_Rect vp = viewport_of(cam);
    if (vp.w <= 0 || vp.h <= 0) continue;
    ++g_stats.cameras;
    SDL_RenderSetViewport(sdl, &vp);
    if (clears(cam) && cam != full) {
      Color c = cam->background_color;
      SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(sdl, byte(c.r), byte(c.g), byte(c.b), 255);
      SDL_Rect all{0, 0, vp.w, vp.h};
      SDL_RenderFillRect(sdl, &all);
    }
    // Flat-coloured geometry blends with the draw blend mode.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    RenderContext ctx;
    ctx.sdl = sdl;
    ctx.camera = cam;
    ctx.viewport = {static_cast<float>(vp.x), static_cast<float>(vp.y), static_cast<float>(vp.w),
                    static_cast<float>(vp.h)};
    ctx.world_to_pixel = cam->WorldToViewportPixels(static_cast<float>(vp.w), static_cast<float>(vp.h));
    // The camera that clears the whole frame may draw its settled bottom from
    // the kept texture; its draws are recorded first to tell what changed.
    const bool keep = cam == full && g_cache_format != 0;
    if (keep) {
      CameraDraws().Clear();
      ctx.capture = &CameraDraws();
    }
    for (Renderer* r : SortedFor(*cam, items)) {
      LogExceptions([&] { r->Draw(ctx); });
      ++g_stats.renderers;
    }
    if (keep) {
      Color c = cam->background_color;
      g_stats.kept_draws += static_cast<int>(
          Cache().Draw(sdl, CameraDraws(), vp, {byte(c.r), byte(c.g), byte(c.b), 255}, g_cache_format));
    }
    g_stats.draw_calls += ctx.draw_calls;
  }
  SDL_RenderSetViewport(sdl, nullptr);
  SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
  Graphics::DrawOverlays(sdl);
  SDL_RenderSetViewport(sdl, nullptr);
  KeptCopies::EndFrame();
  if (Graphics::running_hooks()) Visibility(items, cams);
}

void RenderPipeline::SetSoftwareOutput(uint32_t pixel_format) {
  g_cache_format = pixel_format;
  Cache().Reset();
  KeptCopies::Reset();
  KeptCopies::SetOutputFormat(pixel_format);
}

void RenderPipeline::UpdateVisibility() { Visibility(Gather(), Camera::AllCameras()); }

const RenderPipeline::Stats& RenderPipeline::last_stats() { return g_stats; }
unsigned long RenderPipeline::SerialOf(const Renderer* r) { return r->serial_; }
bool& RenderPipeline::VisibleFlag(Renderer* r) { return r->visible_; }

}  // namespace engine
