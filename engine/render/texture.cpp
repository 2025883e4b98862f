/*
 * Manages image pixels in CPU and GPU copies, and the sprites that show parts of them. A file
 * texture may begin with only its size; surface and GetTexture decode it through Reload when
 * pixels are needed. A non-empty source path is what permits dropping pixels, so edits clear it.
 * Live textures made from a surface or a file sit in a shared, locked set, and each use stamps the
 * current round, by which ReleaseUnused picks what to free. The loaders registered at the end
 * connect this to Resources.
 */
#include "engine/render/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_set>

#include "engine/assets/image_codec.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/render/graphics.h"

namespace engine {

namespace {

// Takes over the surface: it returns either the same pointer or a converted copy after freeing the
// original. Callers must use only the result, which is null if the conversion failed.
SDL_Surface* ToRgba(SDL_Surface* s) {
  if (!s) return nullptr;
  if (s->format->format == SDL_PIXELFORMAT_RGBA32) return s;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}

// Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(mathf::Clamp01(v) * 255.0f + 0.5f); }

// Every live texture, for ReleaseUnused. A round runs from one release to the next.
struct Registry {
  // Guards the set; the round is atomic because Touch reads it without the lock.
  std::mutex mutex;
  std::unordered_set<Texture*> all;
  std::atomic<unsigned> round{1};
};
Registry& Textures() {
  // Built on first call, so a texture created during static initialisation finds it ready.
  static Registry r;
  return r;
}

// Uses the pitch, so any padding at the end of the rows is counted.
size_t SurfaceBytes(const SDL_Surface* s) { return s ? static_cast<size_t>(s->pitch) * s->h : 0; }

SDL_Surface* DecodeFile(const std::string& file_path) {
  SDL_Surface* s = IMG_Load(file_path.c_str());
  if (!s) {
    Log::Error("Cannot read image " + file_path + ": " + IMG_GetError());
    return nullptr;
  }
  return ToRgba(s);
}

}  // namespace

Texture::Texture(SDL_Surface* surface) : surface_(ToRgba(surface)) {
  if (surface_) {
    width_ = surface_->w;
    height_ = surface_->h;
  }
  // Stamped before it joins the set, so a release in the same round spares a new texture.
  Touch();
  std::lock_guard lock(Textures().mutex);
  Textures().all.insert(this);
}

Texture::~Texture() {
  {
    // Leaves the set before anything is freed, so ReleaseUnused cannot reach a texture that is
    // being torn down.
    std::lock_guard lock(Textures().mutex);
    Textures().all.erase(this);
  }
  DropGpuCopy();
  if (surface_) SDL_FreeSurface(surface_);
}

void Texture::Touch() const { used_round_ = Textures().round.load(std::memory_order_relaxed); }

void Texture::DropGpuCopy() {
  // Only free it while its renderer lives; a destroyed renderer took it along.
  if (texture_ && Graphics::RendererEpoch(texture_owner_) == texture_epoch_ && texture_epoch_ != 0)
    SDL_DestroyTexture(texture_);
  texture_ = nullptr;
}

// True when CPU pixels are present afterwards. Without a source path there is nothing to decode
// from, so false then means the pixels are gone for good.
bool Texture::Reload() const {
  if (surface_) return true;
  if (source_path_.empty() || unreadable_) return false;
  SDL_Surface* s = DecodeFile(source_path_);
  if (!s) {
    unreadable_ = true;  // logged once; not tried again every frame
    return false;
  }
  // Sprite rects and texture coordinates were worked out from the first size, so pixels of another
  // size would not fit them.
  if (s->w != width_ || s->h != height_) {
    Log::Error("Image " + source_path_ + " changed its size on disk; its pixels are not read again");
    SDL_FreeSurface(s);
    return false;
  }
  surface_ = s;
  return true;
}

SDL_Surface* Texture::surface() const {
  Touch();
  // Read on the CPU (skins bake from it): keep the copy until a release.
  cpu_reads_ = true;
  Reload();
  return surface_;
}

unsigned long Texture::NextRevision() {
  // Counts from 1 and is atomic, so textures made on different threads still get different
  // numbers.
  static std::atomic<unsigned long> next{0};
  return ++next;
}

void Texture::MarkChanged() {
  changed_ = true;
  revision_ = NextRevision();
  // Without a path, neither a release nor an upload drops the edited pixels, and Reload cannot
  // replace them with the file's.
  source_path_.clear();
}

// Frees file textures whose stamp is not the current round, then starts the next. One last used in
// round 3 survives the release that ends round 3, and goes at the one ending round 4 unless it is
// touched in between.
size_t Texture::ReleaseUnused() {
  Registry& r = Textures();
  std::lock_guard lock(r.mutex);
  unsigned round = r.round.load();
  size_t freed = 0;
  for (Texture* t : r.all) {
    if (t->source_path_.empty() || t->used_round_ == round) continue;
    freed += SurfaceBytes(t->surface_);
    // An estimate of four bytes per pixel for the GPU copy.
    if (t->texture_) freed += static_cast<size_t>(t->width_) * t->height_ * 4;
    if (t->surface_) SDL_FreeSurface(t->surface_);
    t->surface_ = nullptr;
    // Forgets the earlier CPU read, so the next upload may drop the surface again.
    t->cpu_reads_ = false;
    t->DropGpuCopy();
  }
  r.round.store(round + 1);
  return freed;
}

Texture* Texture::LoadFile(const std::string& file_path) {
  int w = 0, h = 0;
  if (ReadImageFileSize(file_path, w, h)) {
    // Sizes that ImageSizeProblem objects to are turned down here, before any pixels are decoded.
    if (std::string why = ImageSizeProblem(w, h); !why.empty()) {
      Log::Error("Cannot read image " + file_path + ": " + why);
      return nullptr;
    }
  }
  if (w <= 0 || h <= 0) {
    // No header we can read ahead of decoding (other formats): decode now.
    SDL_Surface* s = DecodeFile(file_path);
    if (!s) return nullptr;
    auto* t = new Texture(s);
    t->source_path_ = file_path;
    return t;
  }
  // Decoded when first drawn or read: most pictures a scene loads sit on
  // templates, hidden panels and pages not shown yet, and headless frames
  // draw nothing at all.
  auto* t = new Texture(nullptr);
  // With the size set now, width, height and sprite rects work before any decoding.
  t->width_ = w;
  t->height_ = h;
  t->source_path_ = file_path;
  return t;
}

Texture* Texture::CreateSolid(int width, int height, Color color) {
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, std::max(width, 1), std::max(height, 1), 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)));
  return new Texture(s);
}

// Returns null without a renderer or when the pixels cannot be had. The order matters: a stale
// copy is dropped first, then a live one is refreshed in place, and only a missing one is created.
SDL_Texture* Texture::GetTexture(SDL_Renderer* renderer) {
  if (!renderer) return nullptr;
  Touch();
  unsigned long epoch = Graphics::RendererEpoch(renderer);
  // The epoch is compared as well as the pointer, since a new renderer can get the address of a
  // destroyed one.
  if (texture_ && (texture_owner_ != renderer || texture_epoch_ != epoch)) DropGpuCopy();
  if (texture_ && changed_ && surface_) {
    SDL_UpdateTexture(texture_, nullptr, surface_->pixels, surface_->pitch);
    changed_ = false;
  }
  if (!texture_) {
    if (!Reload()) return nullptr;
    texture_ = SDL_CreateTextureFromSurface(renderer, surface_);
    if (!texture_) return nullptr;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
    texture_owner_ = renderer;
    texture_epoch_ = epoch;
    // The fresh copy was made from the current pixels, so a pending change is already in it.
    changed_ = false;
    // The renderer holds the pixels now; the file gives them again if needed.
    if (!source_path_.empty() && !cpu_reads_) {
      SDL_FreeSurface(surface_);
      surface_ = nullptr;
    }
  }
  return texture_;
}

Color Texture::GetPixel(int x, int y) const {
  // Called for its effect: it decodes the pixels if needed and marks them as read by the CPU, so a
  // later upload keeps them.
  surface();
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  // Rows are pitch bytes apart, which may be more than width * 4. RGBA32 stores the bytes as r, g,
  // b, a on any byte order.
  const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
  // Has to run before the path is cleared, as decoding the file needs it.
  surface();
  source_path_.clear();
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
  uint8_t* p = static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  changed_ = true;
  revision_ = NextRevision();
}

// ---------------------------------------------------------------------------

Sprite* Sprite::Create(Texture* texture, Rect rect, Vector2 pivot, float pixels_per_unit) {
  auto* s = new Sprite();
  s->texture = texture;
  // An empty rect stands for the whole texture. This asks only for the size, so a file texture
  // stays undecoded.
  if (texture && (rect.width <= 0 || rect.height <= 0))
    rect = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->rect = rect;
  s->pivot = pivot;
  s->pixels_per_unit = pixels_per_unit > 0 ? pixels_per_unit : 100;
  return s;
}

Sprite::~Sprite() {
  // The reference may already be empty if the texture was destroyed elsewhere, so it is checked
  // first.
  if (owns_texture_)
    if (Texture* t = texture.get()) DestroyNow(t);
}

Vector2 Sprite::size() const {
  // The field is public and can be set to anything, so the fallback of 100 is repeated here to
  // avoid dividing by zero.
  float ppu = pixels_per_unit > 0 ? pixels_per_unit : 100;
  return {rect.width / ppu, rect.height / ppu};
}

Bounds Sprite::bounds() const {
  Vector2 s = size();
  // Centre, then half size. A 2 by 1 sprite with its pivot at (0, 0) has its centre at (1, 0.5).
  return {{(0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y, 0}, {s.x / 2, s.y / 2, 0}};
}

void Sprite::GetLocalCorners(Vector3 out[4]) const {
  Vector2 s = size();
  float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
  out[0] = {x0, y0, 0};
  out[1] = {x0, y0 + s.y, 0};
  out[2] = {x0 + s.x, y0 + s.y, 0};
  out[3] = {x0 + s.x, y0, 0};
}

// For a 64 by 64 texture and the rect {16, 0, 32, 32}, u runs from 0.25 to 0.75 and v from 0 to
// 0.5. A missing or empty texture counts as 1 by 1, which avoids a division by zero.
void Sprite::GetUVs(Vector2 out[4]) const {
  Texture* t = texture.get();
  float w = t && t->width() > 0 ? static_cast<float>(t->width()) : 1;
  float h = t && t->height() > 0 ? static_cast<float>(t->height()) : 1;
  float u0 = rect.x / w, u1 = (rect.x + rect.width) / w;
  float v0 = rect.y / h, v1 = (rect.y + rect.height) / h;  // v0 is the top edge
  out[0] = {u0, v1};
  out[1] = {u0, v0};
  out[2] = {u1, v0};
  out[3] = {u1, v1};
}

Sprite* CreateSpriteFromSurface(SDL_Surface* surface, Vector2 pivot, float pixels_per_unit) {
  auto* t = new Texture(surface);
  // The empty rect makes the sprite cover the whole surface.
  Sprite* s = Sprite::Create(t, {}, pivot, pixels_per_unit);
  s->set_owns_texture(true);
  return s;
}

namespace {

// Sidecar "<image file>.json": pivot, pixels_per_unit, rect. Bad values are logged and skipped.
void ReadSidecar(const std::string& file_path, Sprite& s) {
  std::ifstream in(file_path + ".json");
  // The sidecar is optional, so a missing one is no error and the sprite keeps its defaults.
  if (!in) return;
  std::stringstream ss;
  ss << in.rdbuf();
  // With false as the last argument, bad JSON gives a discarded value instead of an exception.
  Json j = Json::parse(ss.str(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("Bad sprite settings " + file_path + ".json");
    return;
  }
  auto num = [](const Json& v) { return v.is_number(); };
  if (auto it = j.find("pivot"); it != j.end() && it->is_array() && it->size() == 2 && num((*it)[0]) && num((*it)[1]))
    s.pivot = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  if (auto it = j.find("pixels_per_unit"); it != j.end() && num(*it) && it->get<float>() > 0)
    s.pixels_per_unit = it->get<float>();
  if (auto it = j.find("rect"); it != j.end() && it->is_array() && it->size() == 4) {
    Rect r{(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(), (*it)[3].get<float>()};
    Texture* t = s.texture.get();
    // The edges may touch the texture's border: in a 64 pixel wide image, x = 32 with width 32
    // passes, and width 33 is logged and skipped.
    bool inside = t && r.x >= 0 && r.y >= 0 && r.width > 0 && r.height > 0 && r.x + r.width <= t->width() &&
                  r.y + r.height <= t->height();
    if (inside)
      s.rect = r;
    else
      Log::Error("Sprite rect outside the image in " + file_path + ".json");
  }
}

Object* LoadSpriteAsset(const std::string& file_path, const std::string& resource_path) {
  Texture* t = Texture::LoadFile(file_path);
  if (!t) return nullptr;
  t->set_name(resource_path);
  Sprite* s = Sprite::Create(t);
  s->set_owns_texture(true);
  s->set_name(resource_path);
  // Comes after Create, because the rect is checked against the sprite's texture and replaces the
  // full-image default.
  ReadSidecar(file_path, *s);
  return s;
}

Object* LoadTextureAsset(const std::string& file_path, const std::string& resource_path) {
  Texture* t = Texture::LoadFile(file_path);
  if (t) t->set_name(resource_path);
  return t;
}

// Only the initialiser matters: it runs during static initialisation and registers the loaders and
// the releaser. The same extensions serve both types, so the requested type decides which loader
// applies.
[[maybe_unused]] const bool kLoaders = [] {
  Resources::RegisterLoader<Sprite>({".png", ".jpg", ".jpeg"}, LoadSpriteAsset);
  Resources::RegisterLoader<Texture>({".png", ".jpg", ".jpeg"}, LoadTextureAsset);
  Resources::RegisterReleaser(&Texture::ReleaseUnused);
  return true;
}();

}  // namespace

VEXO_REGISTER(Texture, void) {}
VEXO_REGISTER(Sprite, void) {
  b.Field("rect", &Sprite::rect).Field("pivot", &Sprite::pivot).Field("pixels_per_unit", &Sprite::pixels_per_unit);
}

}  // namespace engine
