/*
 * Keeps attachments in one list keyed by slot index and name, and can copy a skin while moving its
 * region images into one shared texture. Adding and copying both go through SetAttachment, which
 * keeps every key unique. Repacking works in stages: copy the skin, gather distinct pixel
 * rectangles, try growing squares in the packer, copy the pixels, then point the copied
 * attachments at the new texture. An index into the source list ties each attachment to its packed
 * place.
 */
#include "engine/skeleton/skin.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

// Private copy of the packer: static functions, so no clash with other users of stb.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace engine {

void Skin::SetAttachment(int slot, const std::string& name, std::shared_ptr<Attachment> attachment) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->slot == slot && it->name == name) {
      // Replacing in place keeps the entry's position, so insertion order survives a change of
      // attachment.
      if (attachment)
        it->attachment = std::move(attachment);
      else
        entries_.erase(it);
      // Keys are unique, so the search can stop here; it must, since erase has invalidated the
      // iterator.
      return;
    }
  if (attachment) entries_.push_back({slot, name, std::move(attachment)});
}

Attachment* Skin::GetAttachment(int slot, std::string_view name) const {
  for (auto& e : entries_)
    if (e.slot == slot && e.name == name) return e.attachment.get();
  return nullptr;
}

std::shared_ptr<Attachment> Skin::GetAttachmentShared(int slot, std::string_view name) const {
  for (auto& e : entries_)
    if (e.slot == slot && e.name == name) return e.attachment;
  return nullptr;
}

std::vector<Skin::Entry> Skin::GetAttachments(int slot) const {
  std::vector<Entry> out;
  for (auto& e : entries_)
    if (e.slot == slot) out.push_back(e);
  return out;
}

void Skin::AddSkin(const Skin& other) {
  if (&other == this) return;
  for (auto& e : other.entries_) SetAttachment(e.slot, e.name, e.attachment);
}

void Skin::CopySkin(const Skin& other) {
  // Copying a skin into itself would swap its own attachments for copies while the list is being
  // walked.
  if (&other == this) return;
  for (auto& e : other.entries_) SetAttachment(e.slot, e.name, e.attachment ? e.attachment->Copy() : nullptr);
}

namespace {

struct SourceRegion {
  Texture* texture;
  SDL_Rect rect;
  stbrp_rect packed{};
};

bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

// Clamps a region to its texture, in whole pixels.
SDL_Rect PixelRect(const AtlasRegion& r) {
  Texture* t = r.texture.get();
  // The start is cut down to a whole pixel and the end is rounded: x 10.4 with width 20.3 gives 10
  // to 31, so 21 pixels. Using x0 as the lower bound for x1 keeps the width from going negative.
  int x0 = std::clamp(static_cast<int>(r.rect.x), 0, t->width());
  int y0 = std::clamp(static_cast<int>(r.rect.y), 0, t->height());
  int x1 = std::clamp(static_cast<int>(r.rect.x + r.rect.width + 0.5f), x0, t->width());
  int y1 = std::clamp(static_cast<int>(r.rect.y + r.rect.height + 0.5f), y0, t->height());
  return {x0, y0, x1 - x0, y1 - y0};
}

// Both surfaces must hold four bytes per pixel, and both rectangles must lie inside them; nothing
// is checked here. Rows are copied one by one because the two pitches can differ.
void CopyPixels(SDL_Surface* src, const SDL_Rect& from, SDL_Surface* dst, int to_x, int to_y) {
  if (SDL_MUSTLOCK(src)) SDL_LockSurface(src);
  for (int row = 0; row < from.h; ++row) {
    const auto* s = static_cast<const uint8_t*>(src->pixels) + (from.y + row) * src->pitch + from.x * 4;
    auto* d = static_cast<uint8_t*>(dst->pixels) + (to_y + row) * dst->pitch + to_x * 4;
    std::memcpy(d, s, static_cast<size_t>(from.w) * 4);
  }
  if (SDL_MUSTLOCK(src)) SDL_UnlockSurface(src);
}

}  // namespace

std::shared_ptr<Skin> Skin::GetRepackedSkin(std::string new_name, int max_size, int padding) const {
  auto out = std::make_shared<Skin>(std::move(new_name));
  // Work on copies, so that the region changes below do not reach this skin's attachments.
  out->CopySkin(*this);

  std::vector<SourceRegion> sources;
  std::vector<std::pair<RegionAttachment*, size_t>> users;
  for (auto& e : out->entries_) {
    auto* ra = AttachmentAs<RegionAttachment>(e.attachment.get());
    // Attachments skipped here stay in the new skin and keep drawing as they did.
    if (!ra || !ra->region.valid() || !ra->region.texture->surface()) continue;
    SDL_Rect r = PixelRect(ra->region);
    if (r.w <= 0 || r.h <= 0) continue;
    // Attachments that show the same pixels of the same texture share one source, so these are
    // packed only once.
    size_t i = 0;
    while (i < sources.size() && !(sources[i].texture == ra->region.texture.get() && SameRect(sources[i].rect, r))) ++i;
    if (i == sources.size()) sources.push_back({ra->region.texture.get(), r});
    // An index stays valid when the sources vector grows; a pointer into it would not.
    users.emplace_back(ra, i);
  }
  if (sources.empty()) return out;

  padding = std::max(0, padding);
  max_size = std::max(1, max_size);
  // Smallest power-of-two square that holds every region; else the largest with what fits.
  std::vector<stbrp_rect> rects(sources.size());
  int chosen = max_size;
  // Sizes double from 64, with max_size itself as the last step: a limit of 1000 tries 64, 128,
  // 256, 512, 1000.
  for (int s = std::min(64, max_size); s <= max_size; s = s * 2 > max_size && s < max_size ? max_size : s * 2) {
    for (size_t i = 0; i < sources.size(); ++i) {
      // Each pass starts from fresh rectangles, since the packer writes its results into them.
      rects[i] = {};
      rects[i].id = static_cast<int>(i);
      rects[i].w = sources[i].rect.w + padding;
      rects[i].h = sources[i].rect.h + padding;
    }
    std::vector<stbrp_node> nodes(static_cast<size_t>(s));
    stbrp_context ctx;
    // Each rectangle carries padding on its right and bottom, which is not needed at the texture's
    // far edge. The target grows by the same amount, so with padding 2 a 64 pixel region, packed
    // as 66, still fits a 64 pixel texture.
    stbrp_init_target(&ctx, s + padding, s + padding, nodes.data(), s);
    bool all = stbrp_pack_rects(&ctx, rects.data(), static_cast<int>(rects.size())) != 0;
    chosen = s;
    // At the largest size a partial result is kept, and was_packed tells which rectangles found a
    // place.
    if (all || s >= max_size) break;
  }

  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, chosen, chosen, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error("Repacking skin '" + out->name() + "': cannot make a " + std::to_string(chosen) + " px texture");
    return out;
  }
  SDL_FillRect(surface, nullptr, 0);
  int left_out = 0;
  for (size_t i = 0; i < sources.size(); ++i) {
    stbrp_rect& r = rects[i];
    // The packer was given room for the trailing padding; the region itself must lie inside.
    if (!r.was_packed || r.x + sources[i].rect.w > chosen || r.y + sources[i].rect.h > chosen) {
      // Clearing the flag makes the last loop leave the attachments of this source on their old
      // texture.
      r.was_packed = 0;
      ++left_out;
      continue;
    }
    SDL_Surface* src = sources[i].texture->surface();
    // CopyPixels moves raw four-byte pixels without converting them, so other formats are not
    // copied.
    if (src->format->format != SDL_PIXELFORMAT_RGBA32) {
      r.was_packed = 0;
      ++left_out;
      continue;
    }
    CopyPixels(src, sources[i].rect, surface, r.x, r.y);
    sources[i].packed = r;
  }
  auto* texture = new Texture(surface);
  texture->set_name(out->name());
  // The deleter hands the texture to DestroyNow instead of plain delete once the last owner lets
  // go.
  out->owned_texture_ = std::shared_ptr<Texture>(texture, [](Texture* t) { DestroyNow(t); });
  for (auto& [ra, i] : users) {
    const stbrp_rect& r = rects[i];
    if (!r.was_packed) continue;
    ra->region.texture = texture;
    // The size comes from the source rectangle, because the packed one includes the padding.
    ra->region.rect = {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(sources[i].rect.w),
                       static_cast<float>(sources[i].rect.h)};
  }
  if (left_out > 0)
    Log::Error("Repacking skin '" + out->name() + "': " + std::to_string(left_out) + " region(s) do not fit in " +
               std::to_string(max_size) + " px; they keep their own texture");
  return out;
}

}  // namespace engine
