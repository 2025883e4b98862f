/*
 * Converts between image files and engine textures and keeps icons as PNG files in the icon
 * folder. Loading goes from file to bytes to decoded pixels to an SDL surface, with a sprite made
 * on top if wanted. Saving reads the pixels back and encodes them. Failures are reported by null
 * or false, or only logged, and file names built from an alias pass through IconPath first.
 */
#include "framework/core/texture2d_utils.h"

#include <SDL.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/assets/image_codec.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "framework/core/exceptions.h"
#include "framework/core/vexo_settings.h"

namespace Vexo {

namespace fs = std::filesystem;

engine::Texture* Texture2DUtils::Create(const std::string& data) {
  engine::ImageData img;
  if (!engine::DecodeImage(data, img) || img.empty()) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.width, img.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // Rows are copied one by one because the surface's pitch may be larger than width * 4.
  for (int y = 0; y < img.height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, img.rgba.data() + size_t(y) * img.width * 4,
                size_t(img.width) * 4);
  return new engine::Texture(s);
}

bool Texture2DUtils::TryLoad(const std::string& path, engine::Texture*& texture) {
  texture = nullptr;
  std::error_code ec;
  // The error_code form makes a missing path a plain false instead of an exception.
  if (!fs::is_regular_file(path, ec)) return false;
  try {
    std::string bytes;
    if (!engine::ReadFile(path, bytes)) throw std::runtime_error("cannot read " + path);
    texture = Create(bytes);
    return texture != nullptr;
  } catch (const std::exception& e) {
    CatchedException::Log("Read texture", e);
    texture = nullptr;
    return false;
  }
}

bool Texture2DUtils::TryLoadSprite(const std::string& path, engine::Sprite*& sprite) {
  sprite = nullptr;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  engine::Texture* texture = nullptr;
  if (TryLoad(path, texture)) {
    sprite = engine::Sprite::Create(texture, {0, 0, float(texture->width()), float(texture->height())}, {0.5f, 0.5f});
    return true;
  }
  engine::Log::Error("Can't read content at " + path);
  try {
    // A file that exists but fails to load is deleted, so the next call finds none and a new copy
    // can be stored. Pass only files that can be replaced.
    fs::remove(path);
  } catch (const std::exception& e) {
    CatchedException::Log("Delete corrupted cache", e);
  }
  return false;
}

namespace {
engine::ImageData ToImage(const engine::Texture* t) {
  engine::ImageData img;
  if (!t) return img;
  img.width = t->width();
  img.height = t->height();
  img.rgba.resize(size_t(img.width) * img.height * 4);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      engine::Color c = t->GetPixel(x, y);
      // Four bytes a pixel, row after row: at width 4, pixel (1, 2) starts at (2 * 4 + 1) * 4 =
      // 36.
      uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
      // Adding 0.5 rounds to the nearest byte: 0.5 gives 128, and 1.0 gives 255.5, cut to 255.
      auto b = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
      p[0] = b(c.r), p[1] = b(c.g), p[2] = b(c.b), p[3] = b(c.a);
    }
  return img;
}

// The icon's file, only when it lies directly in the icon folder.
std::string IconPath(const std::string& alias) {
  if (!Texture2DUtils::IsSafeAlias(alias)) {
    engine::Log::Error("Icon alias is not a plain name: " + alias);
    return {};
  }
  return ConstSettings::GetStorageIconPath(alias);
}
}  // namespace

std::string Texture2DUtils::EncodeToPNG(const engine::Texture* texture) {
  std::string out;
  engine::EncodePng(ToImage(texture), out);
  return out;
}

std::string Texture2DUtils::EncodeToJPG(const engine::Texture* texture) {
  std::string out;
  engine::EncodeJpeg(ToImage(texture), 75, out);
  return out;
}

bool Texture2DUtils::IsSafeAlias(const std::string& alias) {
  // Both dot names would pass the character test below, yet they mean folders.
  if (alias.empty() || alias == "." || alias == "..") return false;
  // With no slash or backslash allowed, the alias stays a single file name: "app-1.2" passes,
  // "a/b" does not. The unsigned type matters because isalnum is undefined for negative values.
  for (unsigned char c : alias)
    if (!std::isalnum(c) && c != '.' && c != '_' && c != '-') return false;
  return true;
}

void Texture2DUtils::CacheLikeIconFor(const std::string& alias, const engine::Texture* icon) {
  std::string path = IconPath(alias);
  if (path.empty()) return;
  try {
    // Encoding comes before opening, since opening truncates: an exception while encoding leaves
    // the old icon untouched.
    std::string png = EncodeToPNG(icon);
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f || !f.write(png.data(), static_cast<std::streamsize>(png.size())))
      throw std::runtime_error("cannot write " + path);
  } catch (const std::exception& e) {
    CatchedException::Log("Save Icon.", e);
  }
}

bool Texture2DUtils::TryLoadIconFor(const std::string& alias, engine::Sprite*& sprite) {
  sprite = nullptr;
  std::string path = IconPath(alias);
  if (path.empty()) return false;
  return TryLoadSprite(path, sprite);
}

}  // namespace Vexo
