/*
 * Turns a text string into one texture and draws it as a quad in the world. Drawing and measuring
 * both go through local_size, which calls Rebuild, and that rasterises again only when the
 * settings it remembers have changed. Each line is rendered to its own surface, the lines are
 * blitted into a shared one, and the resulting texture belongs to the component. Size and position
 * come afterwards from units_per_pixel, the anchor and the world matrix, so changing those or the
 * colour needs no new raster.
 */
#include "engine/render/text_renderer.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/graphics.h"

namespace engine {

namespace {

// Starts with one empty string, so the result is never empty: "" gives one line and "a\n" gives
// "a" and "". Carriage returns are dropped, so Windows line ends split like plain ones.
std::vector<std::string> SplitLines(const std::string& t) {
  std::vector<std::string> out(1);
  for (char c : t) {
    if (c == '\n')
      out.emplace_back();
    else if (c != '\r')
      out.back() += c;
  }
  return out;
}

// Pivot of the text block (0..1 from its bottom-left) for an anchor.
Vector2 AnchorPivot(TextAnchor a) {
  // Relies on the enum's order, three columns by three rows from the top: MiddleRight is 5, so x =
  // (5 % 3) * 0.5 = 1 and y = 1 - (5 / 3) * 0.5 = 0.5.
  int i = static_cast<int>(a);
  float x = (i % 3) * 0.5f;
  float y = 1.0f - (i / 3) * 0.5f;
  return {x, y};
}

}  // namespace

TextRenderer::TextRenderer() = default;

TextRenderer::~TextRenderer() {
  if (texture_) DestroyNow(texture_);
}

void TextRenderer::Rebuild() {
  Font* f = font ? font.get() : Font::Default();
  // The key holds what changes the pixels. A missing texture also fails the test, so text that
  // gave no picture is tried again on the next call.
  if (texture_ && built_text_ == text && built_size_ == font_size && built_font_ == f &&
      built_alignment_ == alignment && built_spacing_ == line_spacing)
    return;
  if (texture_) DestroyNow(texture_);
  texture_ = nullptr;
  built_text_ = text;
  built_size_ = font_size;
  built_font_ = f;
  built_alignment_ = alignment;
  built_spacing_ = line_spacing;
  if (!f || text.empty()) return;

  std::vector<SDL_Surface*> lines;
  int width = 0;
  // Distance between line tops, cut to whole pixels. A negative line_spacing counts as 0, which
  // puts the lines on top of each other.
  int skip = static_cast<int>(f->LineHeight(font_size) * std::max(line_spacing, 0.0f));
  for (auto& l : SplitLines(text)) {
    SDL_Surface* s = f->RenderLine(font_size, l);
    // A null surface is kept too, so that the index still gives the line's row.
    lines.push_back(s);
    if (s) width = std::max(width, s->w);
  }
  int line_h = f->LineHeight(font_size);
  // The last line takes its full height whatever the spacing: three lines of 40 pixels at spacing
  // 1.5 give 60 * 2 + 40 = 160.
  int height = skip * static_cast<int>(lines.size() - 1) + line_h;
  if (width <= 0 || height <= 0) {
    // The blit loop below would have freed these, so leaving early has to do it.
    for (auto* s : lines) SDL_FreeSurface(s);
    return;
  }
  SDL_Surface* all = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(all, nullptr, 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    SDL_Surface* s = lines[i];
    if (!s) continue;
    int x = alignment == TextAlignment::Left    ? 0
            : alignment == TextAlignment::Right ? width - s->w
                                                : (width - s->w) / 2;
    SDL_Rect dst{x, static_cast<int>(i) * skip, s->w, s->h};
    // Copies the glyphs' alpha as it is; blending here would mix it with the clear background, and
    // it is blended again when the quad is drawn.
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(s, nullptr, all, &dst);
    SDL_FreeSurface(s);
  }
  // The texture takes over the surface, so it is not freed here.
  texture_ = new Texture(all);
}

Vector2 TextRenderer::local_size() {
  Rebuild();
  if (!texture_) return {};
  return {texture_->width() * units_per_pixel(), texture_->height() * units_per_pixel()};
}

// Measuring may have to rasterise first, hence the const_cast. Without a picture, or with a
// character_size of zero or below, the base class answers.
Bounds TextRenderer::bounds() const {
  auto* self = const_cast<TextRenderer*>(this);
  Vector2 s = self->local_size();
  if (s.x <= 0) return Renderer::bounds();
  Vector2 p = AnchorPivot(anchor);
  Matrix4x4 m = transform()->local_to_world();
  // The pivot sits at the local origin: a 4 by 2 block anchored in the middle spans -2..2 and
  // -1..1 before the matrix is applied.
  Vector3 c[4] = {m.MultiplyPoint({-p.x * s.x, -p.y * s.y, 0}), m.MultiplyPoint({-p.x * s.x, (1 - p.y) * s.y, 0}),
                  m.MultiplyPoint({(1 - p.x) * s.x, (1 - p.y) * s.y, 0}),
                  m.MultiplyPoint({(1 - p.x) * s.x, -p.y * s.y, 0})};
  // A rotated block needs the minimum and maximum over its four corners, since no single pair of
  // them is sure to hold the extremes.
  Vector3 mn = c[0], mx = c[0];
  for (auto& q : c) {
    mn = {std::min(mn.x, q.x), std::min(mn.y, q.y), std::min(mn.z, q.z)};
    mx = {std::max(mx.x, q.x), std::max(mx.y, q.y), std::max(mx.z, q.z)};
  }
  return {(mn + mx) * 0.5f, (mx - mn) * 0.5f};
}

void TextRenderer::Draw(RenderContext& ctx) {
  // Must come before the texture_ test, because this call brings the texture up to date.
  Vector2 s = local_size();
  if (!texture_) return;
  Vector2 p = AnchorPivot(anchor);
  Matrix4x4 m = transform()->local_to_world();
  Vector3 c[4] = {m.MultiplyPoint({-p.x * s.x, -p.y * s.y, 0}), m.MultiplyPoint({-p.x * s.x, (1 - p.y) * s.y, 0}),
                  m.MultiplyPoint({(1 - p.x) * s.x, (1 - p.y) * s.y, 0}),
                  m.MultiplyPoint({(1 - p.x) * s.x, -p.y * s.y, 0})};
  // Same corner order as above, from bottom-left clockwise; v runs down, so the bottom corners
  // have v = 1.
  static const Vector2 kUv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  ctx.DrawQuad(texture_, c, kUv, color);
}

VEXO_ENUM(TextAnchor, {{"UpperLeft", TextAnchor::UpperLeft},
                       {"UpperCenter", TextAnchor::UpperCenter},
                       {"UpperRight", TextAnchor::UpperRight},
                       {"MiddleLeft", TextAnchor::MiddleLeft},
                       {"MiddleCenter", TextAnchor::MiddleCenter},
                       {"MiddleRight", TextAnchor::MiddleRight},
                       {"LowerLeft", TextAnchor::LowerLeft},
                       {"LowerCenter", TextAnchor::LowerCenter},
                       {"LowerRight", TextAnchor::LowerRight}});
VEXO_ENUM(TextAlignment,
          {{"Left", TextAlignment::Left}, {"Center", TextAlignment::Center}, {"Right", TextAlignment::Right}});

// The texture and the built_ values are left out, as Rebuild derives them from these fields.
VEXO_REGISTER(TextRenderer, Renderer) {
  b.Field("text", &TextRenderer::text)
      .Field("font", &TextRenderer::font)
      .Field("font_size", &TextRenderer::font_size)
      .Field("character_size", &TextRenderer::character_size)
      .Field("color", &TextRenderer::color)
      .Field("anchor", &TextRenderer::anchor)
      .Field("alignment", &TextRenderer::alignment)
      .Field("line_spacing", &TextRenderer::line_spacing);
}

}  // namespace engine
