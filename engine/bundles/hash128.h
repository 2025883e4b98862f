#pragma once
// A 128-bit version hash: the key of the bundle cache and of manifests.
// Four 32-bit parts a, b, c, d; the text form is their 32 hex digits in
// that order ("Hash128(0, 0, 0, 5)" is "00000000000000000000000000000005").
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class Hash128 {
 public:
  constexpr Hash128() = default;
  constexpr Hash128(uint32_t a, uint32_t b, uint32_t c, uint32_t d) : parts_{a, b, c, d} {}

  // XXH3 128-bit hash of the bytes.
  static Hash128 Compute(std::span<const uint8_t> bytes);
  static Hash128 Compute(std::string_view text);
  // Exactly 32 hex digits (either case); anything else gives the invalid all-zero hash.
  static Hash128 Parse(std::string_view text);

  std::string ToString() const;
  // All zero means "no version".
  constexpr bool is_valid() const { return (parts_[0] | parts_[1] | parts_[2] | parts_[3]) != 0; }
  constexpr const std::array<uint32_t, 4>& parts() const { return parts_; }
  constexpr bool operator==(const Hash128&) const = default;

 private:
  std::array<uint32_t, 4> parts_{};
};

}  // namespace engine
