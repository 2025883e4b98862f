/*
 * Reads image dimensions, decodes images to tightly packed 8-bit RGBA and encodes such pixels as
 * PNG or JPEG, leaving the codec work to stb. Decoding first takes the size from the header and
 * compares it with a process-wide limit on the side length, so that an oversized picture is turned
 * down before its pixels are unpacked. PNG and JPEG headers are parsed here, and stb is asked
 * about whatever those parsers do not recognise. Encoders check the pixel buffer against its
 * dimensions before stb sees it.
 */
#include "engine/assets/image_codec.h"

#include <cstring>
#include <fstream>
#include <string_view>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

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

namespace {
int g_max_image_side = kDefaultMaxImageSide;
}

int MaxImageSide() { return g_max_image_side; }
// Zero or a negative value restores the default limit.
void SetMaxImageSide(int pixels) { g_max_image_side = pixels > 0 ? pixels : kDefaultMaxImageSide; }

namespace {
// A PNG's size straight from its IHDR chunk: stb refuses to even report the
// size of a picture it finds too large, and the file loader would try it.
bool PngSize(std::string_view head, int& width, int& height) {
  static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
  // 24 bytes cover the signature (8), the chunk length (4), the chunk type at 12, the width at 16
  // and the height at 20.
  if (head.size() < 24 || head.substr(0, 8) != std::string_view(kSignature, 8) || head.substr(12, 4) != "IHDR")
    return false;
  auto u32 = [&](size_t at) {
    uint32_t v = 0;
    // Big-endian: the bytes 0, 0, 1, 0 give 256. The cast to unsigned char keeps bytes from 0x80
    // up from being sign-extended.
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(head[at + i]);
    return v;
  };
  uint32_t w = u32(16), h = u32(20);
  if (w == 0 || h == 0 || w > INT32_MAX || h > INT32_MAX) return false;
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

// A baseline or progressive JPEG's size from its frame header, walking the
// segments from the start (the same refusal as for PNG applies in stb).
bool JpegSize(std::string_view d, int& width, int& height) {
  auto byte = [&](size_t at) { return static_cast<unsigned char>(d[at]); };
  if (d.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8) return false;
  // The bound keeps every read below, up to at + 8, inside the data.
  for (size_t at = 2; at + 9 < d.size();) {
    if (byte(at) != 0xFF) return false;
    unsigned char marker = byte(at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    size_t length = static_cast<size_t>(byte(at + 2)) << 8 | byte(at + 3);
    // C4, C8 and CC lie in the frame header range but do not mark frames.
    bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      // The height comes before the width; the byte at + 4 is the sample precision.
      height = byte(at + 5) << 8 | byte(at + 6);
      width = byte(at + 7) << 8 | byte(at + 8);
      return width > 0 && height > 0;
    }
    if (marker == 0xD9 || marker == 0xDA || length < 2) return false;  // no frame before the data
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
    // followed by one at 20.
    at += 2 + length;
  }
  return false;
}
}  // namespace

// The outputs are meaningful only when this returns true, since a parser that fails may already
// have written to them. The upper bound on the bytes is there because stb takes the length as an
// int.
bool ReadImageSize(const std::string& bytes, int& width, int& height) {
  int n = 0;
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  if (PngSize(bytes, width, height) || JpegSize(bytes, width, height)) return true;
  return stbi_info_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                               &width, &height, &n) != 0;
}

bool ReadImageFileSize(const std::string& path, int& width, int& height) {
  // The frame header of a JPEG follows its other header segments; 64 KiB holds them in practice.
  std::ifstream f(path, std::ios::binary);
  std::string head(64, '\0');
  f.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<size_t>(f.gcount()));
  if (PngSize(head, width, height)) return true;
  // 64 bytes settle a PNG. Only a file that filled them is read further, and the stream continues
  // where the first read stopped.
  if (const size_t got = head.size(); got == 64) {
    head.resize(64 << 10);
    f.read(head.data() + got, static_cast<std::streamsize>(head.size() - got));
    head.resize(got + static_cast<size_t>(f.gcount()));
  }
  if (JpegSize(head, width, height)) return true;
  int n = 0;
  return stbi_info(path.c_str(), &width, &height, &n) != 0;
}

// An empty result means the size is accepted; a side exactly at the limit still is.
std::string ImageSizeProblem(int width, int height) {
  if (width <= g_max_image_side && height <= g_max_image_side) return {};
  return std::to_string(width) + "x" + std::to_string(height) + " is larger than the limit of " +
         std::to_string(g_max_image_side) + " pixels a side";
}

bool DecodeImage(const std::string& bytes, ImageData& out) {
  out = {};
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return false;
  int w = 0, h = 0, n = 0;
  // When no size can be read there is nothing to compare, and the decoder below decides.
  if (ReadImageSize(bytes, w, h)) {
    if (std::string why = ImageSizeProblem(w, h); !why.empty()) {
      Log::Error("Cannot decode image: " + why);
      return false;
    }
  }
  // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count.
  unsigned char* px = stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &n, 4);
  if (!px) return false;
  out.width = w;
  out.height = h;
  // Widening first keeps the product out of int range trouble: 30000 x 30000 x 4 is 3.6 billion.
  out.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return true;
}

// If the file cannot be read, `out` keeps its old contents; DecodeImage clears it as soon as it
// runs.
bool LoadImageFile(const std::string& path, ImageData& out) {
  std::string bytes;
  return ReadFile(path, bytes) && DecodeImage(bytes, out);
}

namespace {
// stb hands over the encoded data in pieces, so each call adds to the string.
void Append(void* ctx, void* data, int size) {
  static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), static_cast<size_t>(size));
}
// stb gets a bare pointer, so a buffer shorter than width * height * 4 would be read past its end.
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
  // JPEG has no alpha, so the fourth channel is dropped.
  return stbi_write_jpg_to_func(&Append, &out, image.width, image.height, 4, image.rgba.data(), quality) != 0;
}

}  // namespace engine
