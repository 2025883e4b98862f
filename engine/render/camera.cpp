/*
 * Converts points between world, viewport and screen space for orthographic cameras, tests bounds
 * against their view, and keeps the list of live cameras. The conversions chain: world goes
 * through the inverse of the transform's position and rotation into camera space, then to 0..1 of
 * the viewport, then to pixels, and the way back reverses those steps. The constructor and
 * destructor maintain the shared list that main() and AllCameras() search.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/live_list.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace engine {

namespace {
std::vector<Camera*>& List() { return LiveList<Camera>(); }
unsigned long g_serial = 0;
}  // namespace

Camera::Camera() : serial_(++g_serial) { List().push_back(this); }

Camera::~Camera() {
  // main() and AllCameras() dereference the pointers in this list, so a camera has to leave it
  // before its memory goes. The erase keeps the order of the others, which breaks ties in
  // AllCameras().
  auto& l = List();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Rect Camera::pixel_rect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // Both edges are clamped rather than the size, so a rect hanging off the screen is cut at the
  // border: x 0.5 with width 1 on an 800 pixel screen gives 0.5..1, that is x 400 and width 400.
  float x0 = mathf::Clamp01(rect.x), y0 = mathf::Clamp01(rect.y);
  float x1 = mathf::Clamp01(rect.x + rect.width), y1 = mathf::Clamp01(rect.y + rect.height);
  return {x0 * w, y0 * h, (x1 - x0) * w, (y1 - y0) * h};
}

float Camera::aspect() const {
  Rect r = pixel_rect();
  return r.height > 0 ? r.width / r.height : 1;
}

Matrix4x4 Camera::world_to_camera() const {
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).inverse();
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 c = world_to_camera().MultiplyPoint(world);
  // A zero size would divide by zero, so a tiny one stands in. With size 5, camera-space y of 5
  // gives 5 / 5 * 0.5 + 0.5 = 1, the top edge, and y of 0 gives 0.5.
  float o = orthographic_size != 0 ? orthographic_size : 1e-6f;
  return {c.x / (o * aspect()) * 0.5f + 0.5f, c.y / o * 0.5f + 0.5f, c.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 v = WorldToViewportPoint(world);
  Rect r = pixel_rect();
  return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
  // Undoes WorldToViewportPoint(): with size 5, viewport y of 1 becomes (1 - 0.5) * 2 * 5 = 5
  // units above the centre. z passes through as the distance along forward.
  Vector3 c{(v.x - 0.5f) * 2 * orthographic_size * aspect(), (v.y - 0.5f) * 2 * orthographic_size, v.z};
  return Matrix4x4::TRS(transform()->position(), transform()->rotation(), Vector3::one()).MultiplyPoint(c);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
  Rect r = pixel_rect();
  return {r.width > 0 ? (s.x - r.x) / r.width : 0, r.height > 0 ? (s.y - r.y) / r.height : 0, s.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  // z survives both conversions unchanged, so the origin lands on the near plane. Orthographic
  // rays are parallel, hence one direction for every screen point.
  return {ScreenToWorldPoint({screen.x, screen.y, near_clip_plane}), transform()->forward().normalized()};
}

Matrix4x4 Camera::WorldToViewportPixels(float width, float height) const {
  float o = orthographic_size != 0 ? orthographic_size : 1e-6f;
  // One scale serves both axes, and width just places the centre. At 800x600 with size 5 it is 60,
  // so camera-space (1, 1) lands on pixel (460, 240); the negative y scale turns y up into y down.
  float ppu = height / (2 * o);
  Matrix4x4 p;
  p.m[0][0] = ppu;
  p.m[1][1] = -ppu;
  p.m[3][0] = width / 2;
  p.m[3][1] = height / 2;
  return p * world_to_camera();
}

Camera::View Camera::view() const { return {world_to_camera(), orthographic_size * aspect(), orthographic_size}; }

bool Camera::View::Sees(const Bounds& world) const {
  const Matrix4x4& m = world_to_camera;
  // The camera-space extent of a box is |M| * extents around the transformed centre.
  Vector3 c = m.MultiplyPoint(world.center);
  // Taking absolute values lets a rotated box grow to its true reach: extents of 1 by 1 turned 45
  // degrees about z reach about 1.41 on both axes. A box that touches the edge counts as seen, and
  // depth is not tested.
  Vector3 e = world.extents;
  float ex = std::fabs(m.m[0][0]) * e.x + std::fabs(m.m[1][0]) * e.y + std::fabs(m.m[2][0]) * e.z;
  float ey = std::fabs(m.m[0][1]) * e.x + std::fabs(m.m[1][1]) * e.y + std::fabs(m.m[2][1]) * e.z;
  return c.x + ex >= -half_width && c.x - ex <= half_width && c.y + ey >= -half_height && c.y - ey <= half_height;
}

Bounds Camera::view_bounds() const {
  // All four corners are needed because a rolled camera can put any of them at an extreme. The
  // result is axis aligned, so it can then cover more than the real view.
  Vector3 a = ViewportToWorldPoint({0, 0, 0}), b = ViewportToWorldPoint({1, 1, 0});
  Vector3 c = ViewportToWorldPoint({0, 1, 0}), d = ViewportToWorldPoint({1, 0, 0});
  Vector3 mn{std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}), -1e6f};
  Vector3 mx{std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y}), 1e6f};
  return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

std::vector<Camera*> Camera::AllCameras() {
  std::vector<Camera*> out;
  for (Camera* c : List())
    if (c->is_active_and_enabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* Camera::main() {
  Camera* named = nullptr;
  Camera* any = nullptr;
  for (Camera* c : List()) {
    if (!c->is_active_and_enabled()) continue;
    // A tag ends the search at once, while a name match has to wait for the whole list since a
    // later camera may carry the tag.
    if (c->CompareTag("MainCamera")) return c;
    if (!named && c->scene_object()->name() == "Main Camera") named = c;
    if (!any) any = c;
  }
  return named ? named : any;
}

VEXO_ENUM(CameraClearFlags, {{"Skybox", CameraClearFlags::Skybox},
                             {"SolidColor", CameraClearFlags::SolidColor},
                             {"Depth", CameraClearFlags::Depth},
                             {"Nothing", CameraClearFlags::Nothing}});

VEXO_REGISTER(Camera, Behaviour) {
  b.Field("orthographic_size", &Camera::orthographic_size)
      .Field("orthographic", &Camera::orthographic)
      .Field("depth", &Camera::depth)
      .Field("rect", &Camera::rect)
      .Field("clear_flags", &Camera::clear_flags)
      .Field("background_color", &Camera::background_color)
      .Field("culling_mask", &Camera::culling_mask)
      .Field("view_culling", &Camera::view_culling)
      .Field("near_clip_plane", &Camera::near_clip_plane)
      .Field("far_clip_plane", &Camera::far_clip_plane);
}

}  // namespace engine
