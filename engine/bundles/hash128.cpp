/*
 * Computes 128-bit hashes with xxHash and converts them to and from hex text. The parts run from
 * most to least significant, so ToString prints the high half first and Parse reads it back the
 * same way.
 */
#include "engine/bundles/hash128.h"

#include <xxhash.h>

#include <cstdio>

namespace engine {

Hash128 Hash128::Compute(std::span<const uint8_t> bytes) {
  XXH128_hash_t h = XXH3_128bits(bytes.data(), bytes.size());
  return Hash128(static_cast<uint32_t>(h.high64 >> 32), static_cast<uint32_t>(h.high64),
                 static_cast<uint32_t>(h.low64 >> 32), static_cast<uint32_t>(h.low64));
}

Hash128 Hash128::Compute(std::string_view text) {
  return Compute(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

Hash128 Hash128::Parse(std::string_view text) {
  if (text.size() != 32) return {};
  std::array<uint32_t, 4> p{};
  for (size_t i = 0; i < 32; ++i) {
    char c = text[i];
    uint32_t v;
    if (c >= '0' && c <= '9')
      v = static_cast<uint32_t>(c - '0');
    else if (c >= 'a' && c <= 'f')
      v = static_cast<uint32_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F')
      v = static_cast<uint32_t>(c - 'A' + 10);
    else
      return {};
    // Eight digits fill each part, high digit first: a part ending in "1f" goes from 1 to (1 << 4)
    // | 15 = 31.
    p[i / 8] = (p[i / 8] << 4) | v;
  }
  return Hash128(p[0], p[1], p[2], p[3]);
}

std::string Hash128::ToString() const {
  char buf[33];
  std::snprintf(buf, sizeof buf, "%08x%08x%08x%08x", parts_[0], parts_[1], parts_[2], parts_[3]);
  return buf;
}

}  // namespace engine
