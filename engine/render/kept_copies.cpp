#include "engine/render/kept_copies.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "engine/render/graphics.h"
#include "engine/render/render_target.h"

namespace engine {

namespace {

// A stretched picture (texture, revision, source rectangle) or a filled one
// (no texture; colour and format in place of the revision and rectangle), of
// a size.
struct Key {
  SDL_Texture* texture;
  unsigned long revision;
  int sx, sy, sw, sh, dw, dh;
  bool operator==(const Key& o) const {
    return std::tie(texture, revision, sx, sy, sw, sh, dw, dh) ==
           std::tie(o.texture, o.revision, o.sx, o.sy, o.sw, o.sh, o.dw, o.dh);
  }
};

struct KeyHash {
  size_t operator()(const Key& k) const {
    size_t h = std::hash<const void*>()(k.texture) ^ (k.revision * 0x9E3779B97F4A7C15ull);
    for (int v : {k.sx, k.sy, k.sw, k.sh, k.dw, k.dh}) h = h * 1000003u ^ static_cast<size_t>(v);
    return h;
  }
};

struct Copy {
  SDL_Texture* texture;
  size_t bytes;
  bool drawn;
};

struct State {
  SDL_Renderer* owner = nullptr;
  unsigned long epoch = 0;
  uint32_t output_format = 0;
  std::unordered_map<Key, Copy, KeyHash> copies;
  size_t bytes = 0;
};

constexpr int kFillBand = 32;  // rows

State& S() {
  static State s;
  return s;
}

// Forgets the copies of another renderer, or of this one attached anew.
void Own(SDL_Renderer* r) {
  State& s = S();
  if (s.owner == r && s.epoch == Graphics::RendererEpoch(r)) return;
  KeptCopies::Reset();
  s.owner = r;
  s.epoch = Graphics::RendererEpoch(r);
}

// The size and format of what the renderer draws into now.
bool Target(SDL_Renderer* r, int* w, int* h, uint32_t* format) {
  if (SDL_Texture* t = SDL_GetRenderTarget(r)) return SDL_QueryTexture(t, format, nullptr, w, h) == 0;
  *format = S().output_format;
  return SDL_GetRendererOutputSize(r, w, h) == 0;
}

// Whether the renderer would make a surface of the destination's size: no
// clip, and a view filling its target or holding the rectangle whole.
// Elsewhere it clips the source first, which gives other pixels.
bool Unclipped(SDL_Renderer* r, const SDL_Rect& dst, int tw, int th) {
  if (SDL_RenderIsClipEnabled(r)) return false;
  SDL_Rect view;
  SDL_RenderGetViewport(r, &view);
  const bool whole_view = view.x == 0 && view.y == 0 && view.w == tw && view.h == th;
  const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.w <= view.w && dst.y + dst.h <= view.h;
  return whole_view || inside;
}

// A new target texture of `format` with what `draw` puts in it; null when that fails.
template <class Fn>
SDL_Texture* MakeTexture(SDL_Renderer* r, uint32_t format, int w, int h, Fn&& draw) {
  SDL_Texture* out = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (out && !DrawIntoTexture(r, out, draw)) {
    SDL_DestroyTexture(out);
    return nullptr;
  }
  return out;
}

// The kept copy under `key`, made by `make` when missing and within budget.
template <class Fn>
SDL_Texture* Find(const Key& key, int tw, int th, Fn&& make) {
  State& s = S();
  auto it = s.copies.find(key);
  if (it == s.copies.end()) {
    const size_t bytes = static_cast<size_t>(key.dw) * static_cast<size_t>(key.dh) * 4;
    const size_t budget = static_cast<size_t>(tw) * static_cast<size_t>(th) * 4;  // a frame of 32-bit pixels
    if (s.bytes + bytes > budget) return nullptr;
    SDL_Texture* t = make();
    if (!t) return nullptr;
    it = s.copies.emplace(key, Copy{t, bytes, false}).first;
    s.bytes += bytes;
  }
  it->second.drawn = true;
  return it->second.texture;
}

}  // namespace

void KeptCopies::SetOutputFormat(uint32_t format) { S().output_format = format; }

bool KeptCopies::DrawStretched(SDL_Renderer* r, SDL_Texture* t, unsigned long revision, const SDL_Rect& src,
                               const SDL_Rect& dst, SDL_Color tint) {
  if (!r || !t || revision == 0 || dst.w <= 0 || dst.h <= 0 || (src.w == dst.w && src.h == dst.h)) return false;
  Own(r);
  // Only filtered copies are stretched into a surface; nearest ones are
  // scaled as they are blended.
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  if (SDL_GetTextureScaleMode(t, &scale) != 0 || scale == SDL_ScaleModeNearest) return false;
  int tw = 0, th = 0;
  uint32_t target_format = 0;
  if (!Target(r, &tw, &th, &target_format) || !Unclipped(r, dst, tw, th)) return false;
  uint32_t format = 0;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (SDL_QueryTexture(t, &format, nullptr, nullptr, nullptr) != 0 || SDL_GetTextureBlendMode(t, &mode) != 0)
    return false;
  SDL_Texture* copy = Find({t, revision, src.x, src.y, src.w, src.h, dst.w, dst.h}, tw, th, [&] {
    return MakeTexture(r, format, dst.w, dst.h, [&] {
      // Unblended and untinted, as the renderer's own stretch.
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
      SDL_SetTextureColorMod(t, 255, 255, 255);
      SDL_SetTextureAlphaMod(t, 255);
      SDL_Rect all{0, 0, dst.w, dst.h};
      bool ok = SDL_RenderCopy(r, t, &src, &all) == 0;
      SDL_SetTextureBlendMode(t, mode);
      return ok;
    });
  });
  if (!copy) return false;
  SDL_SetTextureBlendMode(copy, mode);
  SDL_SetTextureColorMod(copy, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(copy, tint.a);
  SDL_RenderCopy(r, copy, nullptr, &dst);
  return true;
}

bool KeptCopies::DrawFilled(SDL_Renderer* r, const SDL_Rect& rect, SDL_Color c) {
  if (!r || rect.w <= 0 || rect.h <= 0) return false;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (SDL_GetRenderDrawBlendMode(r, &mode) != 0) return false;
  Uint8 cr, cg, cb, ca;
  SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
  if (mode == SDL_BLENDMODE_NONE) {
    // Written as it is, as the triangles would.
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRect(r, &rect);
    SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
    return true;
  }
  if (mode != SDL_BLENDMODE_BLEND) return false;
  Own(r);
  int tw = 0, th = 0;
  uint32_t target_format = 0;
  if (!Target(r, &tw, &th, &target_format) || target_format == 0 || !Unclipped(r, rect, tw, th)) return false;
  // The renderer fills into the target's format when it has alpha, else into 32-bit ARGB.
  const uint32_t format = SDL_ISPIXELFORMAT_ALPHA(target_format) ? target_format : uint32_t{SDL_PIXELFORMAT_ARGB8888};
  const unsigned long colour = (static_cast<unsigned long>(c.r) << 24 | static_cast<unsigned long>(c.g) << 16 |
                                static_cast<unsigned long>(c.b) << 8 | c.a) +
                               (1ul << 32);
  // A band of the colour, copied down the rectangle: every pixel blends on
  // its own, and the band costs a few rows of memory, not a frame.
  const int band = std::min(rect.h, kFillBand);
  SDL_Texture* fill = Find({nullptr, colour, static_cast<int>(format), 0, 0, 0, rect.w, band}, tw, th, [&] {
    return MakeTexture(r, format, rect.w, band, [&] {
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
      return SDL_RenderClear(r) == 0;
    });
  });
  if (!fill) return false;
  SDL_SetTextureBlendMode(fill, SDL_BLENDMODE_BLEND);
  for (int y = 0; y < rect.h; y += band) {
    const int h = std::min(band, rect.h - y);
    SDL_Rect from{0, 0, rect.w, h}, to{rect.x, rect.y + y, rect.w, h};
    SDL_RenderCopy(r, fill, &from, &to);
  }
  return true;
}

void KeptCopies::EndFrame() {
  State& s = S();
  for (auto it = s.copies.begin(); it != s.copies.end();) {
    if (it->second.drawn) {
      it->second.drawn = false;
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.texture);
    s.bytes -= it->second.bytes;
    it = s.copies.erase(it);
  }
}

void KeptCopies::Reset() {
  State& s = S();
  // Copies of a renderer that is gone went with it.
  const bool alive = s.owner && Graphics::RendererEpoch(s.owner) == s.epoch;
  if (alive)
    for (auto& [key, c] : s.copies) SDL_DestroyTexture(c.texture);
  s.copies.clear();
  s.bytes = 0;
  s.owner = nullptr;
  s.epoch = 0;
}

size_t KeptCopies::bytes() { return S().bytes; }

}  // namespace engine
