#pragma once
// Object layers (0..31) by name. Names come from content/Resources/Layers.json
// when present, either ["Default", "TransparentFX", ...] (index = layer),
// {"layers": [...]} or {"Name": number, ...}; otherwise the defaults
// "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI".
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace engine {

struct LayerMask {
  uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr LayerMask(uint32_t v) : value(v) {}          // NOLINT: masks are plain integers in most calls
  constexpr operator uint32_t() const { return value; }  // NOLINT

  // Layer number of a name; -1 when no layer has that name.
  static int NameToLayer(const std::string& name);
  // Name of a layer; empty when unnamed or out of range.
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string> names);
  static uint32_t GetMask(const std::vector<std::string>& names);
  template <class... S>
  static uint32_t GetMask(const std::string& first, const S&... rest) {
    return GetMask(std::vector<std::string>{first, std::string(rest)...});
  }

  // Replaces the names (tests); the list index is the layer.
  static void SetNames(const std::vector<std::string>& names);
  // Forgets the names; they are read from the content again on next use.
  static void Reset();
};

}  // namespace engine
