#include "engine/render/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <vector>

namespace engine {
namespace {

void Append(png_structp png, png_bytep data, png_size_t size) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
}
void Flush(png_structp) {}
// libpng reports through longjmp; warnings are not errors here.
void Warn(png_structp, png_const_charp) {}

// Kept out of the function that calls setjmp, so no local is clobbered by the jump.
bool Write(png_structp png, png_infop info, const unsigned char* rgba, int width, int height, int pitch,
           std::vector<unsigned char>& row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 1);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const unsigned char* src = rgba + static_cast<size_t>(y) * static_cast<size_t>(pitch);
    for (int x = 0; x < width; ++x) {
      row[static_cast<size_t>(x) * 3] = src[x * 4];
      row[static_cast<size_t>(x) * 3 + 1] = src[x * 4 + 1];
      row[static_cast<size_t>(x) * 3 + 2] = src[x * 4 + 2];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool EncodeOpaquePng(const unsigned char* rgba, int width, int height, int pitch, std::string& out) {
  out.clear();
  if (!rgba || width <= 0 || height <= 0 || pitch < width * 4) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, &Warn);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  png_set_write_fn(png, &out, &Append, &Flush);
  std::vector<unsigned char> row(static_cast<size_t>(width) * 3);
  bool ok = Write(png, info, rgba, width, height, pitch, row);
  png_destroy_write_struct(&png, &info);
  if (!ok) out.clear();
  return ok;
}

}  // namespace engine
