#include "engine/assets/image_codec.h"

#include <cstring>

#include "engine/assets/resources.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_NO_STDIO_WARNINGS
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

bool DecodeImage(const std::string& bytes, ImageData& out) {
  out = {};
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  int w = 0, h = 0, n = 0;
  unsigned char* px = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!px) return false;
  out.width = w;
  out.height = h;
  out.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return true;
}

bool LoadImageFile(const std::string& path, ImageData& out) {
  std::string bytes;
  return ReadFile(path, bytes) && DecodeImage(bytes, out);
}

namespace {
void Append(void* ctx, void* data, int size) {
  static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
bool Valid(const ImageData& im) {
  return im.width > 0 && im.height > 0 && im.rgba.size() == static_cast<size_t>(im.width) * im.height * 4;
}
}  // namespace

bool EncodePng(const ImageData& image, std::string& out) {
  out.clear();
  if (!Valid(image)) return false;
  return stbi_write_png_to_func(&Append, &out, image.width, image.height, 4, image.rgba.data(), image.width * 4) != 0;
}

bool EncodeJpeg(const ImageData& image, int quality, std::string& out) {
  out.clear();
  if (!Valid(image)) return false;
  return stbi_write_jpg_to_func(&Append, &out, image.width, image.height, 4, image.rgba.data(), quality) != 0;
}

}  // namespace engine
