/*
 * Maps between canvas, world and screen coordinates, sizes root canvases to the screen and decides
 * which canvases draw and in what order. CanvasScaler::Handle computes a root canvas's scale,
 * FitToScreen divides the pixel size by it, and space() bundles the result for the rect_utility
 * hit tests. Enabled canvases share one registry and each holds an overlay from OnEnable to
 * OnDisable. Nested canvases take scale and space from their root.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/live_list.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/ui/event_system.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() { return LiveList<Canvas>(); }
}  // namespace

// Offsets are measured from the rect's corner, not from the local origin. With rect.x = -400,
// scale = 2 and pixel_rect.x = 0, local x = 100 lands at (100 + 400) * 2 = 1000.
Vector2 CanvasSpace::ToScreen(Vector3 world) const {
  Vector3 p = from_world.MultiplyPoint(world);
  return {pixel_rect.x + (p.x - rect.x) * scale, pixel_rect.y + (p.y - rect.y) * scale};
}

// Inverse of ToScreen for points on the canvas plane, since local z is fixed at 0. Scale must not
// be zero.
Vector3 CanvasSpace::ToWorld(Vector2 screen) const {
  Vector3 p{rect.x + (screen.x - pixel_rect.x) / scale, rect.y + (screen.y - pixel_rect.y) / scale, 0};
  return to_world.MultiplyPoint(p);
}

float Canvas::scale_factor() const {
  if (is_root_canvas()) return scale_factor_;
  Canvas* r = root_canvas();
  return r ? r->scale_factor_ : scale_factor_;
}

bool Canvas::is_root_canvas() const {
  Transform* p = transform()->parent();
  return !p || !p->scene_object()->GetComponentInParent<Canvas>();
}

// Climbs to the top without stopping early, so the highest enabled canvas wins. Falls back to this
// canvas, so the result is never null.
Canvas* Canvas::root_canvas() const {
  Canvas* root = const_cast<Canvas*>(this);
  for (Transform* t = transform()->parent(); t; t = t->parent())
    for (Canvas* c : t->scene_object()->GetComponents<Canvas>())
      if (c->enabled()) root = c;
  return root;
}

// Unlike root_canvas(), this starts at the canvas itself and stops at the nearest match. Disabled
// canvases and inactive objects are passed over, and the fallback is this canvas.
Canvas* Canvas::sorting_canvas() const {
  for (Transform* t = transform(); t; t = t->parent()) {
    if (!t->scene_object()->active_in_hierarchy()) continue;
    for (Canvas* c : t->scene_object()->GetComponents<Canvas>())
      if (c->enabled() && (c->override_sorting || c->is_root_canvas())) return c;
  }
  return const_cast<Canvas*>(this);
}

Rect Canvas::pixel_rect() const {
  if (render_mode == RenderMode::ScreenSpaceCamera)
    if (Camera* cam = world_camera.get(); cam && cam->is_active_and_enabled()) return cam->pixel_rect();
  // Also used when the camera is missing or inactive. The minimum of 1 keeps the size positive for
  // a zero-sized window.
  return {0, 0, static_cast<float>(std::max(1, Screen::width())), static_cast<float>(std::max(1, Screen::height()))};
}

CanvasSpace Canvas::space() const {
  const Canvas* root = root_canvas();
  CanvasSpace s;
  s.to_world = root->transform()->local_to_world();
  s.from_world = s.to_world.inverse();
  if (auto* rt = root->rect_transform()) s.rect = rt->rect();
  s.scale = root->scale_factor_;
  s.pixel_rect = root->pixel_rect();
  s.screen_height = static_cast<float>(std::max(1, Screen::height()));
  return s;
}

void Canvas::FitToScreen() {
  if (!is_root_canvas() || render_mode == RenderMode::WorldSpace) return;
  RectTransform* rt = rect_transform();
  if (!rt) return;
  Rect px = pixel_rect();
  // With both anchors on one point, size_delta is the full size: 1920 pixels at scale 2 give 960
  // units.
  Vector2 size{px.width / scale_factor_, px.height / scale_factor_};
  rt->anchor_min = rt->anchor_max = {0.5f, 0.5f};
  rt->pivot = {0.5f, 0.5f};
  if (!(rt->size_delta == size)) rt->size_delta = size;
}

void Canvas::AddLayoutInputs(LayoutInputs& in) const {
  in.Add(render_mode);
  in.Add(sorting_order);
  in.Add(override_sorting);
  in.Add(reference_pixels_per_unit);
  in.Add(scale_factor_);
}

// This is the live list, so enabling or disabling a canvas while looping over it invalidates the
// iteration.
const std::vector<Canvas*>& Canvas::All() { return Registry(); }

std::vector<Canvas*> Canvas::SortedForDrawing() {
  std::vector<Canvas*> out;
  for (Canvas* c : Registry())
    if (c->sorting_canvas() == c && c->render_mode != RenderMode::WorldSpace) out.push_back(c);
  // A stable sort keeps canvases with equal sorting_order in registry order, so the later enabled
  // one comes later.
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->sorting_order < b->sorting_order; });
  return out;
}

void Canvas::OnEnable() {
  Registry().push_back(this);
  // Every canvas has an overlay; it draws only while this canvas sorts on its own.
  Ref<Canvas> self(this);
  overlay_order_ = sorting_canvas()->sorting_order;
  // The callback holds a Ref instead of a raw pointer and checks it on each draw.
  overlay_id_ = Graphics::AddOverlay(overlay_order_, [self](SDL_Renderer* r) {
    if (Canvas* c = self.get()) UiSystem::DrawCanvas(c, r);
  });
  // The first canvas brings the event system with it.
  EventSystem::EnsureExists();
}

void Canvas::OnDisable() {
  std::erase(Registry(), this);
  if (overlay_id_) Graphics::RemoveOverlay(overlay_id_);
  // Zero means no overlay, which stops SyncOverlay from reordering a removed one.
  overlay_id_ = 0;
}

void Canvas::SyncOverlay() {
  int order = sorting_canvas()->sorting_order;
  if (overlay_id_ && order != overlay_order_) Graphics::SetOverlayOrder(overlay_id_, order);
  overlay_order_ = order;
}

float CanvasScaler::ComputeScale(Vector2 screen) const {
  switch (ui_scale_mode) {
    case ScaleMode::ConstantPixelSize:
      return scale_factor > 0 ? scale_factor : 1;
    case ScaleMode::ConstantPhysicalSize:
      return Screen::dpi() / 96.0f;
    case ScaleMode::ScaleWithScreenSize:
      break;
  }
  // For an 800x600 reference on a 1920x1080 screen, sw = 2.4 and sh = 1.8. Expand picks 1.8, so
  // the whole reference area fits; Shrink picks 2.4, so the canvas is never larger than the
  // reference.
  float rw = std::max(1.0f, reference_resolution.x), rh = std::max(1.0f, reference_resolution.y);
  float sw = screen.x / rw, sh = screen.y / rh;
  switch (screen_match_mode) {
    case ScreenMatchMode::Expand:
      return std::min(sw, sh);
    case ScreenMatchMode::Shrink:
      return std::max(sw, sh);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  // Interpolate in log space so that 0.5 treats doubling width and height alike.
  float m = mathf::Clamp01(match_width_or_height);
  // With sw = 2, sh = 0.5 and m = 0.5 the logs 1 and -1 cancel and the scale is 1; a linear mix
  // would give 1.25.
  return std::exp2(std::log2(sw) * (1 - m) + std::log2(sh) * m);
}

// FitToScreen reads the scale set here, so it has to run afterwards for the canvas size to match.
void CanvasScaler::Handle() {
  Canvas* c = GetComponent<Canvas>();
  if (!c || !c->is_root_canvas() || c->render_mode == RenderMode::WorldSpace) return;
  Rect px = c->pixel_rect();
  c->set_scale_factor(ComputeScale({px.width, px.height}));
  c->reference_pixels_per_unit = reference_pixels_per_unit;
}

namespace rect_utility {

static Canvas* CanvasOf(const RectTransform* rt) {
  return rt ? rt->scene_object()->GetComponentInParent<Canvas>(true) : nullptr;
}

// Returns false and leaves local untouched when rt is null or has no canvas above it.
bool ScreenPointToLocal(const RectTransform* rt, Vector2 screen, Vector2& local) {
  Canvas* c = CanvasOf(rt);
  if (!c) return false;
  local = rt->InverseTransformPoint(c->space().ToWorld(screen));
  return true;
}

bool ScreenCorners(const RectTransform* rt, Vector2 out[4]) {
  Canvas* c = CanvasOf(rt);
  if (!c) return false;
  CanvasSpace s = c->space();
  Vector3 w[4];
  rt->GetWorldCorners(w);
  // Corners are mapped one by one, so a rotated rect keeps its true outline instead of a bounding
  // box.
  for (int i = 0; i < 4; ++i) out[i] = s.ToScreen(w[i]);
  return true;
}

bool PointInQuad(const Vector2 q[4], Vector2 p) {
  // Inside when on the same side of all four edges (either winding).
  int pos = 0, neg = 0;
  for (int i = 0; i < 4; ++i) {
    Vector2 a = q[i], b = q[(i + 1) % 4];
    float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    // A point on an edge gives 0 and counts for neither side, so edges belong to the quad: (0.5,
    // 0) in the unit square scores pos = 3, neg = 0.
    if (cross > 0)
      ++pos;
    else if (cross < 0)
      ++neg;
  }
  // A quad collapsed to a line or a point (a rect scaled to zero) holds nothing.
  return (pos == 0) != (neg == 0);
}

bool ContainsScreenPoint(const RectTransform* rt, Vector2 screen) {
  Vector2 q[4];
  return ScreenCorners(rt, q) && PointInQuad(q, screen);
}

}  // namespace rect_utility

VEXO_ENUM(RenderMode, {{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                       {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                       {"WorldSpace", RenderMode::WorldSpace}});
VEXO_ENUM(ScaleMode, {{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                      {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize},
                      {"ConstantPhysicalSize", ScaleMode::ConstantPhysicalSize}});
VEXO_ENUM(ScreenMatchMode, {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                            {"Expand", ScreenMatchMode::Expand},
                            {"Shrink", ScreenMatchMode::Shrink}});

// The scale and reference_pixels_per_unit are not registered here; CanvasScaler::Handle writes
// both on a root canvas outside world space.
VEXO_REGISTER(Canvas, UIBehaviour) {
  b.Field("render_mode", &Canvas::render_mode)
      .Field("sorting_order", &Canvas::sorting_order)
      .Field("override_sorting", &Canvas::override_sorting)
      .Field("plane_distance", &Canvas::plane_distance)
      .Field("world_camera", &Canvas::world_camera);
}

VEXO_REGISTER(CanvasScaler, UIBehaviour) {
  b.Field("ui_scale_mode", &CanvasScaler::ui_scale_mode)
      .Field("scale_factor", &CanvasScaler::scale_factor)
      .Field("reference_resolution", &CanvasScaler::reference_resolution)
      .Field("screen_match_mode", &CanvasScaler::screen_match_mode)
      .Field("match_width_or_height", &CanvasScaler::match_width_or_height)
      .Field("reference_pixels_per_unit", &CanvasScaler::reference_pixels_per_unit);
}

}  // namespace engine
