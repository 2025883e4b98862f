#pragma once
// Screenshots as PNG, made for speed: 8-bit RGB (the frame's alpha says
// nothing about the picture), no filter and the fastest compression, several
// times faster than a default encoder at a similar size.
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// Byte order of a 32-bit pixel in memory: a software target is RGBA, a GL
// back buffer reads back BGRA without a conversion.
enum class PixelOrder { kRgba, kBgra };

// Takes the encoded bytes as they come; false stops the encoding.
using PngSink = std::function<bool(const char* data, size_t size)>;

// Encodes `height` rows of `width` 32-bit pixels, `pitch` bytes apart,
// dropping alpha. False when the image is empty or encoding or the sink fails.
bool EncodeOpaquePng(const unsigned char* pixels, int width, int height, int pitch, PixelOrder order,
                     const PngSink& sink);
// The same into a string (empty on failure).
bool EncodeOpaquePng(const unsigned char* rgba, int width, int height, int pitch, std::string& out,
                     PixelOrder order = PixelOrder::kRgba);

}  // namespace engine
