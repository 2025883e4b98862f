#pragma once
// Screenshots as PNG, made for speed: 8-bit RGB (the frame's alpha says
// nothing about the picture), the "up" filter and the lowest compression
// level, about four times faster than a default encoder at similar size.
#include <string>

namespace engine {

// Encodes `height` rows of `width` RGBA pixels, `pitch` bytes apart, dropping
// alpha. False (and an empty `out`) when the image is empty or encoding fails.
bool EncodeOpaquePng(const unsigned char* rgba, int width, int height, int pitch, std::string& out);

}  // namespace engine
