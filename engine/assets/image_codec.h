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

// Largest width or height taken from image data or files. A header is read
// before anything is decoded, so a small file claiming a huge picture costs
// nothing; the render backend lowers the limit to what its renderer can take.
constexpr int kDefaultMaxImageSide = 8192;
int MaxImageSide();
void SetMaxImageSide(int pixels);
// The size a header claims; false when the data is no image we can read.
bool ReadImageSize(const std::string& bytes, int& width, int& height);
bool ReadImageFileSize(const std::string& path, int& width, int& height);
// Empty when the size is within the limit, else why not ("30000x30000 is larger than ...").
std::string ImageSizeProblem(int width, int height);

// Decodes PNG or JPEG bytes; false (and an empty image) on bad data, with an
// error line when the header claims a size past the limit.
bool DecodeImage(const std::string& bytes, ImageData& out);
bool LoadImageFile(const std::string& path, ImageData& out);
// Encodes as PNG, or JPEG with quality 1..100.
bool EncodePng(const ImageData& image, std::string& out);
bool EncodeJpeg(const ImageData& image, int quality, std::string& out);

}  // namespace engine
