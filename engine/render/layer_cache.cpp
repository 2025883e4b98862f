/*
 * Records a camera's draws with a hash key for each, then replays them, taking the settled bottom
 * ones from a texture where possible. DrawList copies vertices and indices into its own arrays, so
 * the caller's buffers need not outlive Add. LayerCache::Draw compares keys with the previous
 * call's by position, decides whether the texture can be used or rebuilt, and replays the rest
 * from the list. Ages count calls, so it is meant to run once per frame.
 */
#include "engine/render/layer_cache.h"

#include <xxhash.h>

#include <algorithm>

#include "engine/render/graphics.h"
#include "engine/render/render_target.h"
#include "engine/render/triangles.h"

namespace engine {

void DrawList::Add(SDL_Renderer* r, SDL_Texture* texture, unsigned long revision, const SDL_Vertex* v, int n,
                   const int* idx, int idx_count, float view_w, float view_h) {
  if (!v || n <= 0 || DrawsNothing(r, texture, v, n)) return;
  if (!idx) idx_count = 0;
  struct Head {
    SDL_Texture* texture;
    unsigned long revision;
    int n, idx_count;
  } head{texture, revision, n, idx_count};
  // Each hash seeds the next, so a change in texture, revision, counts, vertices or indices gives
  // a new key, barring a collision.
  uint64_t key = XXH3_64bits(&head, sizeof head);
  key = XXH3_64bits_withSeed(v, sizeof(SDL_Vertex) * static_cast<size_t>(n), key);
  if (idx_count > 0) key = XXH3_64bits_withSeed(idx, sizeof(int) * static_cast<size_t>(idx_count), key);
  float x0 = v[0].position.x, y0 = v[0].position.y, x1 = x0, y1 = y0;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, v[i].position.x), x1 = std::max(x1, v[i].position.x);
    y0 = std::min(y0, v[i].position.y), y1 = std::max(y1, v[i].position.y);
  }
  // Clamping both edges measures just the visible part: in a view 100 wide, x from -20 to 150
  // gives 100, and 120 to 150 gives 0.
  float w = std::clamp(x1, 0.0f, view_w) - std::clamp(x0, 0.0f, view_w);
  float h = std::clamp(y1, 0.0f, view_h) - std::clamp(y0, 0.0f, view_h);
  commands_.push_back({texture, revision, key, static_cast<int>(vertices_.size()), n, static_cast<int>(indices_.size()),
                       idx_count, w * h});
  vertices_.insert(vertices_.end(), v, v + n);
  if (idx_count > 0) indices_.insert(indices_.end(), idx, idx + idx_count);
}

void DrawList::Clear() {
  commands_.clear();
  vertices_.clear();
  indices_.clear();
}

void DrawList::Draw(SDL_Renderer* r, size_t from, size_t to) const {
  for (size_t i = from; i < to && i < commands_.size(); ++i) {
    const Command& c = commands_[i];
    DrawTriangles(r, c.texture, &vertices_[static_cast<size_t>(c.first_vertex)], c.vertex_count,
                  c.index_count > 0 ? &indices_[static_cast<size_t>(c.first_index)] : nullptr, c.index_count,
                  c.revision);
  }
}

// Compares against the old owner_ and epoch, so it must run before they are replaced. Size and
// format may stay stale, because their readers test texture_ first.
void LayerCache::Reset() {
  // A texture of a renderer still attached is ours to free; one of a
  // destroyed renderer went with it.
  if (texture_ && owner_ && Graphics::RendererEpoch(owner_) == owner_epoch_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  owner_ = nullptr;
  owner_epoch_ = 0;
  kept_.clear();
  last_.clear();
  ages_.clear();
}

size_t LayerCache::Draw(SDL_Renderer* r, const DrawList& list, SDL_Rect view, SDL_Color background, uint32_t format) {
  if (r != owner_ || Graphics::RendererEpoch(r) != owner_epoch_) {
    Reset();
    owner_ = r;
    owner_epoch_ = Graphics::RendererEpoch(r);
  }
  const auto& cmds = list.commands();
  const size_t n = cmds.size();

  // How long each draw of the settled bottom has looked the same.
  std::vector<int> ages(n, 0);
  // A changed draw also resets those above it, since the texture holds an unbroken run from the
  // bottom: new keys A B C followed by A X C give ages 1, 0, 0.
  bool same = true;
  for (size_t i = 0; i < n; ++i) {
    same = same && i < last_.size() && last_[i] == cmds[i].key;
    ages[i] = same ? ages_[i] + 1 : 0;
  }
  last_.resize(n);
  for (size_t i = 0; i < n; ++i) last_[i] = cmds[i].key;
  ages_ = std::move(ages);

  const bool fits = texture_ && width_ == view.w && height_ == view.h && format_ == format &&
                    background_.r == background.r && background_.g == background.g && background_.b == background.b;
  size_t kept = 0;
  // All or nothing: one changed key among the kept draws rules out the texture this frame. The
  // size test must come first, as std::equal reads kept_.size() commands.
  if (fits && !kept_.empty() && kept_.size() <= n &&
      std::equal(kept_.begin(), kept_.end(), cmds.begin(), [](uint64_t k, const auto& c) { return k == c.key; }))
    kept = kept_.size();

  // A draw reaches age 2 in its third identical frame. Areas are summed even where they overlap,
  // so in an 800x600 view two stacked draws of 180000 pixels reach the 360000 needed.
  size_t settled = 0;
  float covered = 0;
  while (settled < n && ages_[settled] >= kSettleFrames) covered += cmds[settled++].area;
  // Copying the texture costs about one full-view fill: worth it only when
  // the kept draws fill at least that much.
  const float worth = 0.75f * static_cast<float>(view.w) * static_cast<float>(view.h);
  // A failed rebuild has already emptied kept_, so 0 makes the whole list be drawn directly.
  if (settled > kept && covered >= worth) kept = Rebuild(r, list, settled, view, background, format) ? settled : 0;

  if (kept > 0) {
    SDL_Rect all{0, 0, view.w, view.h};
    SDL_RenderCopy(r, texture_, nullptr, &all);
  } else {
    SDL_SetRenderDrawColor(r, background.r, background.g, background.b, 255);
    SDL_RenderClear(r);
  }
  list.Draw(r, kept, n);
  return kept;
}

bool LayerCache::Rebuild(SDL_Renderer* r, const DrawList& list, size_t count, SDL_Rect view, SDL_Color background,
                         uint32_t format) {
  if (texture_ && (width_ != view.w || height_ != view.h || format_ != format)) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  // Emptied before drawing, so a failure below leaves no keys vouching for an incomplete texture.
  kept_.clear();
  if (!texture_) {
    texture_ = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, view.w, view.h);
    if (!texture_) return false;
    // Copying then overwrites the output, which is why Draw skips the clear on that path.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    width_ = view.w, height_ = view.h, format_ = format;
  }
  const bool drawn = DrawIntoTexture(r, texture_, [&] {
    SDL_SetRenderDrawColor(r, background.r, background.g, background.b, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    list.Draw(r, 0, count);
    return true;
  });
  if (!drawn) return false;
  background_ = background;
  kept_.reserve(count);
  for (size_t i = 0; i < count; ++i) kept_.push_back(list.commands()[i].key);
  ++rebuilds_;
  return true;
}

}  // namespace engine
