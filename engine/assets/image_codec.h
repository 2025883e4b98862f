#pragma once
// PNG and JPEG decoding and encoding (stb). The one place that compiles the
// stb_image and stb_image_write implementations.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct ImageData {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // 4 bytes per pixel, rows top to bottom
  bool empty() const { return rgba.empty(); }
};

// Decodes PNG or JPEG bytes; false (and an empty image) on bad data.
bool DecodeImage(const std::string& bytes, ImageData& out);
bool LoadImageFile(const std::string& path, ImageData& out);
// Encodes as PNG, or JPEG with quality 1..100.
bool EncodePng(const ImageData& image, std::string& out);
bool EncodeJpeg(const ImageData& image, int quality, std::string& out);

}  // namespace engine
