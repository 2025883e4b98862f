#include "engine/render/triangles.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/kept_copies.h"

namespace engine {

namespace {

// The corners of an axis-aligned quad (0-1-2, 0-2-3) of one colour, and for
// each vertex whether it sits on the left and top edges.
struct Upright {
  float x0, y0, x1, y1;
  bool left[4], top[4];
};

bool FindUpright(const SDL_Vertex* v, int n, const int* idx, int idx_count, Upright& q) {
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  if (n != 4 || !idx || idx_count != 6 || !std::equal(idx, idx + 6, kQuad)) return false;
  auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
  q.x0 = q.x1 = v[0].position.x, q.y0 = q.y1 = v[0].position.y;
  for (int i = 1; i < 4; ++i) {
    const SDL_Vertex& p = v[i];
    if (p.color.r != v[0].color.r || p.color.g != v[0].color.g || p.color.b != v[0].color.b ||
        p.color.a != v[0].color.a)
      return false;
    if (!near(p.position.x, q.x0)) q.x1 = p.position.x;
    if (!near(p.position.y, q.y0)) q.y1 = p.position.y;
  }
  for (int i = 0; i < 4; ++i) {
    q.left[i] = near(v[i].position.x, q.x0), q.top[i] = near(v[i].position.y, q.y0);
    if ((!q.left[i] && !near(v[i].position.x, q.x1)) || (!q.top[i] && !near(v[i].position.y, q.y1))) return false;
  }
  return true;
}

// The pixels whose centres are inside the rectangle, as the rasteriser fills them.
SDL_Rect Covered(const Upright& q) {
  float left = std::round(std::min(q.x0, q.x1)), top = std::round(std::min(q.y0, q.y1));
  float right = std::round(std::max(q.x0, q.x1)), bottom = std::round(std::max(q.y0, q.y1));
  return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
          static_cast<int>(bottom - top)};
}

// A flat-coloured upright quad as one rectangle: the software renderer fills
// each triangle into a new surface of its bounding box before blending it.
bool DrawAsFill(SDL_Renderer* r, const SDL_Vertex* v, int n, const int* idx, int idx_count) {
  Upright q;
  if (!FindUpright(v, n, idx, idx_count, q)) return false;
  SDL_Rect rect = Covered(q);
  if (rect.w < 1 || rect.h < 1) return true;
  return KeptCopies::DrawFilled(r, rect, v[0].color);
}

// The software renderer scales a copy that passes the view's edges whole into
// a new surface before blending what is seen: a picture zoomed to several
// times the view (a camera moving in) took tens of megabytes a draw. Past
// three times the view's area (scene backgrounds stay below that on every
// screen shape, and keep their exact pixels), only the texels seen (and one
// beside them, for the filter) are copied, to where they fall; the stretch
// then lands within a pixel of the whole one's.
void ClipToView(SDL_Renderer* r, SDL_Rect& src, Upright& q) {
  SDL_Rect view;
  SDL_RenderGetViewport(r, &view);
  const float x0 = std::min(q.x0, q.x1), x1 = std::max(q.x0, q.x1);
  const float y0 = std::min(q.y0, q.y1), y1 = std::max(q.y0, q.y1);
  const float vw = static_cast<float>(view.w), vh = static_cast<float>(view.h);
  if ((x1 - x0) * (y1 - y0) <= 3 * vw * vh || (x0 >= 0 && y0 >= 0 && x1 <= vw && y1 <= vh)) return;
  const float sx = (x1 - x0) / static_cast<float>(src.w), sy = (y1 - y0) / static_cast<float>(src.h);
  // Texels [a, b) of the source's span seen between pixels lo and hi.
  auto seen = [](float start, float scale, int texels, float lo, float hi, int& a, int& b) {
    a = std::max(0, static_cast<int>(std::floor((lo - start) / scale)) - 1);
    b = std::min(texels, static_cast<int>(std::ceil((hi - start) / scale)) + 1);
  };
  int ax, bx, ay, by;
  seen(x0, sx, src.w, std::max(x0, 0.0f), std::min(x1, vw), ax, bx);
  seen(y0, sy, src.h, std::max(y0, 0.0f), std::min(y1, vh), ay, by);
  if (bx <= ax || by <= ay) return;
  q.x0 = x0 + static_cast<float>(ax) * sx, q.x1 = x0 + static_cast<float>(bx) * sx;
  q.y0 = y0 + static_cast<float>(ay) * sy, q.y1 = y0 + static_cast<float>(by) * sy;
  src = {src.x + ax, src.y + ay, bx - ax, by - ay};
}

bool DrawAsCopy(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int n, const int* idx, int idx_count,
                bool software, unsigned long revision) {
  Upright q;
  if (!t || !FindUpright(v, n, idx, idx_count, q)) return false;
  auto near = [](float a, float b) { return std::abs(a - b) < 0.01f; };
  // u must follow x and v follow y alone.
  float u_at_x0 = v[0].tex_coord.x, u_at_x1 = u_at_x0, v_at_y0 = v[0].tex_coord.y, v_at_y1 = v_at_y0;
  for (int i = 0; i < 4; ++i) (q.left[i] ? u_at_x0 : u_at_x1) = v[i].tex_coord.x;
  for (int i = 0; i < 4; ++i) (q.top[i] ? v_at_y0 : v_at_y1) = v[i].tex_coord.y;
  for (int i = 0; i < 4; ++i)
    if (!near(v[i].tex_coord.x, q.left[i] ? u_at_x0 : u_at_x1) || !near(v[i].tex_coord.y, q.top[i] ? v_at_y0 : v_at_y1))
      return false;
  const float x0 = q.x0, y0 = q.y0, x1 = q.x1, y1 = q.y1;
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
  if (software) {
    if (flip == SDL_FLIP_NONE) ClipToView(r, src, q);
    // It truncates the rectangle's corner and size apart, losing up to two
    // pixels of the far edges; cover the pixels whose centres are inside.
    SDL_Rect px = Covered(q);
    if (px.w < 1 || px.h < 1) return true;
    if (flip == SDL_FLIP_NONE && KeptCopies::DrawStretched(r, t, revision, src, px, v[0].color)) return true;
    dst = {static_cast<float>(px.x), static_cast<float>(px.y), static_cast<float>(px.w), static_cast<float>(px.h)};
  }
  SDL_SetTextureColorMod(t, v[0].color.r, v[0].color.g, v[0].color.b);
  SDL_SetTextureAlphaMod(t, v[0].color.a);
  SDL_RenderCopyExF(r, t, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  return true;
}

bool IsSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// The rasteriser works in half pixels and overflows once a vertex's texel
// coordinate times the doubled area (in pixels squared) passes 2^29; keep a
// factor of four below that.
constexpr double kPieceBudget = 134217728.0;  // 2^27
constexpr int kMaxCuts = 64;

// Cuts per triangle edge so that every piece fits the budget; 1 when none is needed.
int CutsNeeded(SDL_Texture* t, const SDL_Vertex* v, const int* idx, int idx_count) {
  int tw = 1, th = 1;
  if (t) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  double worst = 0;
  for (int i = 0; i + 2 < idx_count; i += 3) {
    const SDL_Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
    double area2 = std::abs(double(b.position.x - a.position.x) * (c.position.y - a.position.y) -
                            double(b.position.y - a.position.y) * (c.position.x - a.position.x));
    double texel = 1;
    if (t)
      for (const SDL_Vertex* p : {&a, &b, &c})
        texel = std::max({texel, std::abs(double(p->tex_coord.x) * tw), std::abs(double(p->tex_coord.y) * th)});
    worst = std::max(worst, area2 * texel);
  }
  if (worst <= kPieceBudget) return 1;
  return std::min(kMaxCuts, static_cast<int>(std::ceil(std::sqrt(worst / kPieceBudget))));
}

// The software rasteriser truncates positions to whole pixels and a vertex's
// texel to trunc(uv * (size - 1)). A piece corner is put on the nearest pixel
// and given the attributes the triangle has there, its texel rounded to the
// nearest (kept inside 0..1, which SDL insists on): the pieces then show the
// picture where a GPU would, within about a texel, where plain truncation
// would shift each piece by up to a pixel and a texel of its own.
class Pieces {
 public:
  Pieces(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int n, int tw, int th)
      : a_(a), b_(b), c_(c), n_(n), tw_(tw), th_(th) {
    e1x_ = double(b.position.x) - a.position.x, e1y_ = double(b.position.y) - a.position.y;
    e2x_ = double(c.position.x) - a.position.x, e2y_ = double(c.position.y) - a.position.y;
    det_ = e1x_ * e2y_ - e1y_ * e2x_;
  }
  bool flat() const { return det_ == 0; }

  // The corner with weights (n - j - k, j, k) / n. Points on an edge come out
  // bit-identical in every triangle sharing that edge (the zero term adds
  // nothing, a sum of two is the same either way round), so no seam opens.
  SDL_Vertex Corner(int j, int k) const {
    const int i = n_ - j - k;
    auto mix = [&](double pa, double pb, double pc) { return (i * pa + j * pb + k * pc) / n_; };
    double px = std::round(static_cast<float>(mix(a_.position.x, b_.position.x, c_.position.x)));
    double py = std::round(static_cast<float>(mix(a_.position.y, b_.position.y, c_.position.y)));
    double dx = px - a_.position.x, dy = py - a_.position.y;
    double wb = (dx * e2y_ - dy * e2x_) / det_, wc = (e1x_ * dy - e1y_ * dx) / det_;
    auto at = [&](double va, double vb, double vc) { return va + wb * (vb - va) + wc * (vc - va); };
    auto byte = [&](Uint8 ca, Uint8 cb, Uint8 cc) {
      return static_cast<Uint8>(std::clamp(std::lround(at(ca, cb, cc)), 0L, 255L));
    };
    auto texel = [](double uv, int size) {
      if (size <= 1) return static_cast<float>(std::clamp(uv, 0.0, 1.0));
      return static_cast<float>(std::clamp((std::round(uv * size) + 0.5) / (size - 1), 0.0, 1.0));
    };
    SDL_Vertex out;
    out.position = {static_cast<float>(px), static_cast<float>(py)};
    out.color = {byte(a_.color.r, b_.color.r, c_.color.r), byte(a_.color.g, b_.color.g, c_.color.g),
                 byte(a_.color.b, b_.color.b, c_.color.b), byte(a_.color.a, b_.color.a, c_.color.a)};
    out.tex_coord = {texel(at(a_.tex_coord.x, b_.tex_coord.x, c_.tex_coord.x), tw_),
                     texel(at(a_.tex_coord.y, b_.tex_coord.y, c_.tex_coord.y), th_)};
    return out;
  }

 private:
  const SDL_Vertex &a_, &b_, &c_;
  int n_, tw_, th_;
  double e1x_, e1y_, e2x_, e2y_, det_;
};

bool OffViewport(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, float w, float h) {
  auto all = [&](auto pred) { return pred(a.position) && pred(b.position) && pred(c.position); };
  return all([](SDL_FPoint p) { return p.x < 0; }) || all([](SDL_FPoint p) { return p.y < 0; }) ||
         all([w](SDL_FPoint p) { return p.x > w; }) || all([h](SDL_FPoint p) { return p.y > h; });
}

void DrawInPieces(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, const int* idx, int idx_count, int n) {
  SDL_Rect view{0, 0, 0, 0};
  SDL_RenderGetViewport(r, &view);
  const float w = static_cast<float>(view.w), h = static_cast<float>(view.h);
  static std::vector<SDL_Vertex> out;
  static std::vector<int> tris;
  static std::vector<int> row_start;
  out.clear();
  tris.clear();
  row_start.resize(static_cast<size_t>(n) + 2);
  int tw = 1, th = 1;
  if (t) SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  for (int q = 0; q + 2 < idx_count; q += 3) {
    const SDL_Vertex &a = v[idx[q]], &b = v[idx[q + 1]], &c = v[idx[q + 2]];
    Pieces pieces(a, b, c, n, tw, th);
    if (pieces.flat() || OffViewport(a, b, c, w, h)) continue;
    // Grid point (j, k): weight j on b, k on c, the rest on a; row j holds n - j + 1 points.
    const int base = static_cast<int>(out.size());
    for (int j = 0, at = 0; j <= n; ++j) {
      row_start[j] = at;
      for (int k = 0; k <= n - j; ++k, ++at) out.push_back(pieces.Corner(j, k));
    }
    auto at = [&](int j, int k) { return base + row_start[j] + k; };
    auto emit = [&](int p0, int p1, int p2) {
      if (OffViewport(out[p0], out[p1], out[p2], w, h)) return;
      tris.insert(tris.end(), {p0, p1, p2});
    };
    for (int j = 0; j < n; ++j)
      for (int k = 0; k < n - j; ++k) {
        emit(at(j, k), at(j + 1, k), at(j, k + 1));
        if (k + 1 < n - j) emit(at(j + 1, k), at(j + 1, k + 1), at(j, k + 1));
      }
  }
  if (!tris.empty())
    SDL_RenderGeometry(r, t, out.data(), static_cast<int>(out.size()), tris.data(), static_cast<int>(tris.size()));
}

}  // namespace

bool DrawsNothing(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int n) {
  for (int i = 0; i < n; ++i)
    if (v[i].color.a != 0) return false;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  if (t ? SDL_GetTextureBlendMode(t, &mode) : SDL_GetRenderDrawBlendMode(r, &mode)) return false;
  return mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD;
}

void DrawTriangles(SDL_Renderer* r, SDL_Texture* t, const SDL_Vertex* v, int n, const int* idx, int idx_count,
                   unsigned long revision) {
  if (!r || !v || n <= 0) return;
  // A faded-out full-screen veil would otherwise cost a whole scaled blend.
  if (DrawsNothing(r, t, v, n)) return;
  const bool software = IsSoftware(r);
  if (DrawAsCopy(r, t, v, n, idx, idx_count, software, revision)) return;
  if (software) {
    if (!t && DrawAsFill(r, v, n, idx, idx_count)) return;
    std::vector<int> seq;
    if (!idx) {
      seq.resize(static_cast<size_t>(n - n % 3));
      for (size_t i = 0; i < seq.size(); ++i) seq[i] = static_cast<int>(i);
      idx = seq.data();
      idx_count = static_cast<int>(seq.size());
    }
    // Bad indices are left to SDL, which refuses them.
    bool valid = std::all_of(idx, idx + idx_count, [n](int i) { return i >= 0 && i < n; });
    int cuts = valid ? CutsNeeded(t, v, idx, idx_count) : 1;
    if (cuts > 1) {
      DrawInPieces(r, t, v, idx, idx_count, cuts);
      return;
    }
  }
  SDL_RenderGeometry(r, t, v, n, idx, idx ? idx_count : 0);
}

}  // namespace engine
