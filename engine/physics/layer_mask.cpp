/*
 * Keeps one process-wide table of 32 layer names and answers lookups from it. The first lookup
 * fills the table from the content folder, or with defaults when there is no usable file; SetNames
 * fills it directly and Reset empties it so that the next lookup reads again.
 */
#include "engine/physics/layer_mask.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine {
namespace {

struct LayerNames {
  std::array<std::string, 32> names;
  bool loaded = false;
};

LayerNames& State() {
  static LayerNames s;
  return s;
}

void SetDefaults(LayerNames& s) {
  s.names = {};
  // Index 3 is left empty, as are those from 6 up: an empty string marks an unnamed layer.
  s.names[0] = "Default";
  s.names[1] = "TransparentFX";
  s.names[2] = "Ignore Raycast";
  s.names[4] = "Water";
  s.names[5] = "UI";
}

void LoadFromContent(LayerNames& s) {
  SetDefaults(s);
  // Set before the early returns, so a missing or bad file is not tried again at each lookup.
  s.loaded = true;
  std::string folder = Resources::resources_folder();
  if (folder.empty()) return;
  std::filesystem::path path = std::filesystem::path(folder) / "Layers.json";
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return;
  std::ifstream in(path);
  // Parsing without exceptions yields a discarded value on bad text, which is neither array nor
  // object and ends in the error below.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_object() && j.contains("layers")) j = j["layers"];
  std::array<std::string, 32> names{};
  bool ok = true;
  if (j.is_array()) {
    if (j.size() > 32) ok = false;
    for (size_t i = 0; ok && i < j.size(); ++i) {
      if (!j[i].is_string())
        ok = false;
      else
        names[i] = j[i].get<std::string>();
    }
  } else if (j.is_object()) {
    // An object adds to the defaults where an array replaces them: {"Enemy": 8} keeps "Water" at
    // 4.
    names = s.names;
    for (auto& [name, v] : j.items()) {
      if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 31) {
        ok = false;
        break;
      }
      names[static_cast<size_t>(v.get<int>())] = name;
    }
  } else {
    ok = false;
  }
  if (!ok) {
    Log::Error("Layers: cannot read " + path.string() + ", using the default layers");
    return;
  }
  // Reached only when all entries were valid, so a bad file never leaves a half-filled table.
  s.names = names;
}

LayerNames& Loaded() {
  LayerNames& s = State();
  if (!s.loaded) LoadFromContent(s);
  return s;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  // Unnamed layers hold empty strings, so a search for one would match the first gap.
  if (name.empty()) return -1;
  auto& s = Loaded();
  for (int i = 0; i < 32; ++i)
    if (s.names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Loaded().names[static_cast<size_t>(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
  return GetMask(std::vector<std::string>(names));
}

// Layers 0 and 5 give 1 | 32 = 33.
uint32_t LayerMask::GetMask(const std::vector<std::string>& names) {
  uint32_t mask = 0;
  for (auto& n : names)
    if (int l = NameToLayer(n); l >= 0) mask |= 1u << l;
  return mask;
}

// Marks the table as loaded, so the file is not read over these names. Entries past 32 are ignored
// and missing ones stay unnamed.
void LayerMask::SetNames(const std::vector<std::string>& names) {
  auto& s = State();
  s.names = {};
  for (size_t i = 0; i < names.size() && i < 32; ++i) s.names[i] = names[i];
  s.loaded = true;
}

void LayerMask::Reset() { State() = LayerNames{}; }

}  // namespace engine
