/*
 * Sizes and draws a sprite, or a plain rect when there is none. Draw fits the rect to the sprite's
 * aspect if asked, then emits one quad for unfilled or full images, a cropped quad for linear
 * fills, or a triangle fan for radial ones. The partial shapes take their texture coordinates from
 * the position inside the full rect, so a fill uncovers the picture instead of squeezing it.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/ui_painter.h"

namespace engine {

float Image::pixels_per_unit() const {
  float ref = 100;
  if (Canvas* c = canvas()) ref = c->reference_pixels_per_unit;
  float sppu = sprite ? sprite->pixels_per_unit : 100;
  // Sprite pixels per canvas unit: a sprite at 200 with a reference of 100 and multiplier 1 gives
  // 2, so 64 pixels become 32 units. Non-positive settings fall back to defaults to keep the
  // divisor sound.
  return sppu / (ref > 0 ? ref : 100) * (pixels_per_unit_multiplier > 0 ? pixels_per_unit_multiplier : 1);
}

Vector2 Image::preferred_size() const {
  if (!sprite) return {0, 0};
  float ppu = pixels_per_unit();
  return {sprite->rect.width / ppu, sprite->rect.height / ppu};
}

void Image::AddLayoutInputs(LayoutInputs& in) const {
  // Lists what preferred_size reads from the sprite and this component. The sprite's size and
  // density are added beside its pointer so that a change inside the same sprite also counts.
  in.Add(sprite.get());
  if (sprite) {
    in.Add(sprite->rect.size());
    in.Add(sprite->pixels_per_unit);
  }
  in.Add(pixels_per_unit_multiplier);
}

void Image::SetNativeSize() {
  RectTransform* rt = rect_transform();
  if (!rt || !sprite) return;
  Vector2 s = preferred_size();
  // The anchors collapse first, so that the size delta is the full size and not an offset from a
  // stretched parent rect.
  rt->anchor_max = rt->anchor_min;
  rt->set_size_delta(s);
}

Rect Image::DrawingRect() const {
  Rect r = rect_transform()->rect();
  if (!preserve_aspect || !sprite || sprite->rect.height <= 0 || r.height <= 0) return r;
  float sa = sprite->rect.width / sprite->rect.height, ra = r.width / r.height;
  Vector2 pivot = rect_transform()->pivot;
  // A 200x100 sprite in a 100x100 rect has aspect 2 against 1, so the height shrinks to 50. The
  // pivot shares out the spare 50: at 0.5 the rect moves up by 25, at 0 it stays at the bottom.
  if (sa > ra) {
    float h = r.width / sa;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * sa;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

namespace {
// Where a ray from `c` at `angle` (radians) leaves the rect.
Vector2 RayToRect(Vector2 c, float angle, const Rect& r) {
  Vector2 d{std::cos(angle), std::sin(angle)};
  float t = 1e9f;
  // Takes the nearest side the ray heads for. The margin matters for centres on an edge: at angle
  // kPi the sine comes out near -9e-8, and dividing by it would give t = 0 and collapse the ray.
  if (d.x > 1e-6f) t = std::min(t, (r.x_max() - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, (r.x - c.x) / d.x);
  if (d.y > 1e-6f) t = std::min(t, (r.y_max() - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, (r.y - c.y) / d.y);
  if (t > 1e8f) t = 0;
  return c + d * t;
}
}  // namespace

void Image::Draw(UiPainter& p) {
  Rect r = DrawingRect();
  if (r.width <= 0 || r.height <= 0) return;
  Texture* tex = nullptr;
  // Order is bottom-left, top-left, top-right, bottom-right, with v growing downwards.
  Vector2 uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  if (Sprite* s = active_sprite()) {
    tex = s->texture.get();
    // A sprite without a texture draws nothing, while no sprite at all goes on with a null
    // texture.
    if (!tex) return;
    s->GetUVs(uv);
  }
  // Local point -> sprite uv, by position inside the drawn rect.
  auto uv_at = [&](Vector2 l) {
    // Clamped: rounding just outside the sprite makes SDL's software renderer drop the triangle.
    float fx = mathf::Clamp01((l.x - r.x) / r.width), fy = mathf::Clamp01((l.y - r.y) / r.height);
    return Vector2{uv[0].x + (uv[2].x - uv[0].x) * fx, uv[0].y + (uv[1].y - uv[0].y) * fy};
  };
  Color c = drawn_color();
  if (type != ImageType::Filled || fill_amount >= 1) {
    p.Quad(r, c, tex, {uv[1].x, uv[1].y, uv[2].x - uv[1].x, uv[0].y - uv[1].y});
    return;
  }
  float fill = mathf::Clamp01(fill_amount);
  if (fill <= 0) return;
  if (fill_method == FillMethod::Horizontal || fill_method == FillMethod::Vertical) {
    Rect f = r;
    if (fill_method == FillMethod::Horizontal) {
      f.width = r.width * fill;
      if (fill_origin == 1) f.x = r.x_max() - f.width;
    } else {
      f.height = r.height * fill;
      if (fill_origin == 1) f.y = r.y_max() - f.height;
    }
    // Top-left and bottom-right of the kept part. A horizontal fill of 0.25 from the left, with
    // full-range uvs, gives the uv rect 0, 0, 0.25, 1.
    Vector2 a = uv_at({f.x, f.y_max()}), b = uv_at({f.x_max(), f.y});
    p.Quad(f, c, tex, {a.x, a.y, b.x - a.x, b.y - a.y});
    return;
  }
  // Radial: a fan from the centre (360), an edge middle (180) or a corner (90).
  float sweep = fill_method == FillMethod::Radial360 ? 2 * kPi : fill_method == FillMethod::Radial180 ? kPi : kPi / 2;
  Vector2 centre = r.center();
  float start = 0;
  // Wraps any origin into 0..3, negatives included: -1 becomes 3.
  int o = ((fill_origin % 4) + 4) % 4;
  if (fill_method == FillMethod::Radial360) {
    const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
    start = starts[o];
  } else if (fill_method == FillMethod::Radial180) {
    // Bottom, left, top, right: not the order used by the full circle above.
    const Vector2 mids[4] = {
        {r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, r.y_max()}, {r.x_max(), r.center().y}};
    const float starts[4] = {kPi, kPi / 2, 0, -kPi / 2};
    centre = mids[o];
    start = starts[o];
  } else {
    const Vector2 corners[4] = {{r.x, r.y}, {r.x, r.y_max()}, {r.x_max(), r.y_max()}, {r.x_max(), r.y}};
    const float starts[4] = {kPi / 2, 0, -kPi / 2, kPi};
    centre = corners[o];
    start = starts[o];
  }
  float dir = fill_clockwise ? -1.0f : 1.0f;
  // Corner and edge fans: the starts above are the clockwise ends of the rect's angle range.
  if (fill_method != FillMethod::Radial360 && !fill_clockwise) start -= sweep;
  float end = start + dir * sweep * fill;
  // Sample the boundary at the ends and at every corner angle in between.
  std::vector<float> angles{start};
  const Vector2 rc[4] = {{r.x, r.y}, {r.x, r.y_max()}, {r.x_max(), r.y_max()}, {r.x_max(), r.y}};
  std::vector<float> extra;
  // Without a point at each corner inside the sweep, a triangle would cut straight across that
  // corner.
  for (const Vector2& k : rc) {
    Vector2 d = k - centre;
    // A quarter fan's centre is itself a corner and has no direction.
    if (d.sqr_magnitude() < 1e-8f) continue;
    float a = std::atan2(d.y, d.x);
    // Bring into the swept interval.
    float rel = (a - start) * dir;
    rel = std::fmod(rel, 2 * kPi);
    if (rel < 0) rel += 2 * kPi;
    // Corners that coincide with either end are left out, as they would only add empty triangles.
    if (rel > 1e-5f && rel < sweep * fill - 1e-5f) extra.push_back(rel);
  }
  // The corners were visited in rect order, but the fan needs them in sweep order.
  std::sort(extra.begin(), extra.end());
  for (float rel : extra) angles.push_back(start + dir * rel);
  angles.push_back(end);
  std::vector<Vector2> pos{centre}, uvs{uv_at(centre)};
  for (float a : angles) {
    Vector2 q = RayToRect(centre, a, r);
    pos.push_back(q);
    uvs.push_back(uv_at(q));
  }
  std::vector<int> idx;
  // Each triangle joins the centre at index 0 to two neighbouring boundary points; four boundary
  // points make three triangles.
  for (size_t i = 1; i + 1 < pos.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  p.Triangles(tex, pos, uvs, c, idx);
}

VEXO_ENUM(ImageType, {{"Simple", ImageType::Simple},
                      {"Sliced", ImageType::Sliced},
                      {"Tiled", ImageType::Tiled},
                      {"Filled", ImageType::Filled}});
VEXO_ENUM(FillMethod, {{"Horizontal", FillMethod::Horizontal},
                       {"Vertical", FillMethod::Vertical},
                       {"Radial90", FillMethod::Radial90},
                       {"Radial180", FillMethod::Radial180},
                       {"Radial360", FillMethod::Radial360}});

VEXO_REGISTER(Image, Graphic) {
  b.Field("sprite", &Image::sprite)
      .Field("image_type", &Image::type)  // "type" names the component in scene data
      .Field("fill_method", &Image::fill_method)
      .Field("fill_origin", &Image::fill_origin)
      .Field("fill_amount", &Image::fill_amount)
      .Field("fill_clockwise", &Image::fill_clockwise)
      .Field("preserve_aspect", &Image::preserve_aspect)
      .Field("pixels_per_unit_multiplier", &Image::pixels_per_unit_multiplier)
      .Method("SetNativeSize", &Image::SetNativeSize);
}

}  // namespace engine
