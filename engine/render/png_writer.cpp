#include "engine/render/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace engine {
namespace {

struct Output {
  const PngSink* sink;
  bool failed = false;
};

void Append(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<Output*>(png_get_io_ptr(png));
  if (!out->failed && !(*out->sink)(reinterpret_cast<const char*>(data), size)) out->failed = true;
  if (out->failed) png_error(png, "write failed");
}
void Flush(png_structp) {}
// libpng reports through longjmp; warnings are not errors here.
void Warn(png_structp, png_const_charp) {}

// Kept out of the function that calls setjmp, so no local is clobbered by the jump.
bool Write(png_structp png, png_infop info, const unsigned char* px, int width, int height, int pitch, PixelOrder order,
           std::vector<unsigned char>& row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // No filter at the lowest level: the art's flat colour repeats whole runs
  // of pixels that the matcher takes as they are, and on game frames this was
  // both faster and smaller than the "up" filter (which costs a pass of its own).
  png_set_compression_level(png, 1);
  png_set_compression_buffer_size(png, 1u << 16);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  const int r = order == PixelOrder::kRgba ? 0 : 2, b = 2 - r;
  for (int y = 0; y < height; ++y) {
    const unsigned char* src = px + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    unsigned char* dst = row.data();
    for (int x = 0; x < width; ++x, src += 4, dst += 3) {
      dst[0] = src[r];
      dst[1] = src[1];
      dst[2] = src[b];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool EncodeOpaquePng(const unsigned char* pixels, int width, int height, int pitch, PixelOrder order,
                     const PngSink& sink) {
  if (!pixels || width <= 0 || height <= 0 || pitch < width * 4) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, &Warn);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  Output out{&sink};
  png_set_write_fn(png, &out, &Append, &Flush);
  std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
  bool ok = Write(png, info, pixels, width, height, pitch, order, row) && !out.failed;
  png_destroy_write_struct(&png, &info);
  return ok;
}

bool EncodeOpaquePng(const unsigned char* rgba, int width, int height, int pitch, std::string& out, PixelOrder order) {
  out.clear();
  bool ok = EncodeOpaquePng(rgba, width, height, pitch, order, [&out](const char* data, size_t size) {
    out.append(data, size);
    return true;
  });
  if (!ok) out.clear();
  return ok;
}

}  // namespace engine
