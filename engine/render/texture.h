#pragma once
// Textures and sprites.
//
// A Texture keeps its pixels in an SDL_Surface (RGBA32) and makes the
// SDL_Texture lazily for whichever SDL_Renderer draws it, so a texture made
// before the backend starts (or loaded headless) still draws, and a new
// renderer gets a fresh upload.
//
// A texture read from an image file takes its size from the file's header and
// decodes its pixels on first use (drawn or read). It can give them back: its CPU copy
// goes once the renderer holds one, and ReleaseUnused (called as a scene
// replaces the others) frees every copy of the textures nobody used since the
// scene before. Whatever asks for pixels again decodes the file again.
//
// A Sprite is a rectangle of a texture with a pivot and a pixels-per-unit
// scale. Resources loads both from ".png"/".jpg"; an optional sidecar
// "<file>.json" ({"pivot": [x, y], "pixels_per_unit": n, "rect": [x, y, w, h]})
// sets the sprite's values.
#include <cstddef>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace engine {

class Texture : public Object {
 public:
  Texture() = default;
  // Takes ownership of `surface` (converted to RGBA32 when needed).
  explicit Texture(SDL_Surface* surface);
  ~Texture() override;

  // A texture of an image file, decoded on first use; null and an error line
  // when its header cannot be read. A file that fails to decode later draws
  // nothing and logs why.
  static Texture* LoadFile(const std::string& file_path);
  // A new texture filled with one colour (tests, placeholders).
  static Texture* CreateSolid(int width, int height, Color color);

  int width() const { return width_; }
  int height() const { return height_; }
  // The CPU pixels, decoded again from the file when they were given back.
  SDL_Surface* surface() const;

  // The GPU copy for `renderer`, created (or re-uploaded after MarkChanged) on demand.
  SDL_Texture* GetTexture(SDL_Renderer* renderer);
  // Call after writing into surface() so the next draw uploads again. The
  // pixels then differ from the file, so they are kept from now on.
  void MarkChanged();
  // Pixel at (x, y) from the top-left; clear outside the texture.
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);

  // The image file the pixels can be read from again; empty when they can't.
  const std::string& source_path() const { return source_path_; }
  bool has_cpu_pixels() const { return surface_ != nullptr; }
  bool has_gpu_copy() const { return texture_ != nullptr; }
  // Unique to these pixels among all textures: new with each texture and
  // each change, so a picture drawn from it once can be kept while it holds.
  unsigned long revision() const { return revision_; }
  // Frees the pixels (CPU and GPU) of every file texture not used since the
  // call before; returns the bytes freed.
  static size_t ReleaseUnused();

 private:
  void Touch() const;
  void DropGpuCopy();
  bool Reload() const;
  static unsigned long NextRevision();

  mutable SDL_Surface* surface_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* texture_owner_ = nullptr;
  unsigned long texture_epoch_ = 0;
  int width_ = 0, height_ = 0;
  bool changed_ = false;
  unsigned long revision_ = NextRevision();
  std::string source_path_;
  mutable unsigned used_round_ = 0;
  mutable bool cpu_reads_ = false;
  mutable bool unreadable_ = false;
};

class Sprite : public Object {
 public:
  Ref<Texture> texture;
  Rect rect;                  // pixels in the texture, x/y from its top-left corner
  Vector2 pivot{0.5f, 0.5f};  // 0..1 of rect, from its bottom-left corner
  float pixels_per_unit = 100;

  // A sprite over `rect` of `texture` (the whole texture when rect is empty).
  static Sprite* Create(Texture* texture, Rect rect = {}, Vector2 pivot = {0.5f, 0.5f}, float pixels_per_unit = 100);
  ~Sprite() override;

  // Size in local units (rect / pixels_per_unit).
  Vector2 size() const;
  // Local bounds around the pivot, in units.
  Bounds bounds() const;
  // Local corners in units: bottom-left, top-left, top-right, bottom-right.
  void GetLocalCorners(Vector3 out[4]) const;
  // Texture coordinates of those corners (0..1, v down, as SDL uses).
  void GetUVs(Vector2 out[4]) const;

  // The sprite owns (and destroys) its texture: loaded sprites and Create(..) with owned=true.
  void set_owns_texture(bool owns) { owns_texture_ = owns; }

 private:
  bool owns_texture_ = false;
};

// Creates a texture and a sprite from a surface; the sprite owns the texture.
Sprite* CreateSpriteFromSurface(SDL_Surface* surface, Vector2 pivot = {0.5f, 0.5f}, float pixels_per_unit = 100);

}  // namespace engine
