/*
 * Holds one process-wide list of sorting layers and answers lookups by name or id with a linear
 * search. The first lookup loads the list from the resources folder, unless Set or a successful
 * LoadFile has already filled it; Reset makes the next lookup load again. LoadFile parses and then
 * goes through Set, so both end in Build, which assigns ids and ranks.
 */
#include "engine/render/sorting_layer.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/core/log.h"

namespace engine {

namespace {

struct State {
  std::vector<SortingLayerInfo> layers;
  bool loaded = false;
};
State& S() {
  static State s;
  return s;
}

int IdOf(const std::string& name) {
  if (name == "Default") return 0;
  uint32_t h = 2166136261u;  // FNV-1a: ids stay stable when the list is reordered
  for (unsigned char c : name) h = (h ^ c) * 16777619u;
  // Clearing the top bit keeps the id non-negative; 0 is reserved for Default, so a hash of 0
  // becomes 1.
  int id = static_cast<int>(h & 0x7fffffff);
  return id == 0 ? 1 : id;
}

void Build(const std::vector<std::string>& names) {
  auto& l = S().layers;
  l.clear();
  bool has_default = false;
  for (auto& n : names) has_default |= n == "Default";
  if (!has_default) l.push_back({"Default", 0, 0});
  for (auto& n : names) {
    bool dup = false;
    for (auto& e : l) dup |= e.name == n;
    if (dup || n.empty()) continue;
    // The rank is the size before the push, so skipped names leave no gap: {Back, Front} gives
    // Default 0, Back 1, Front 2.
    l.push_back({n, IdOf(n), static_cast<int>(l.size())});
  }
}

void EnsureLoaded() {
  State& s = S();
  if (s.loaded) return;
  // Set before loading, so a missing or bad file is not tried again on each lookup and Default
  // alone remains.
  s.loaded = true;
  Build({});
  std::string file = Resources::resources_folder() + "/SortingLayers.json";
  if (std::ifstream(file).good()) SortingLayers::LoadFile(file);
}

}  // namespace

void SortingLayers::Set(const std::vector<std::string>& names) {
  S().loaded = true;
  Build(names);
}

bool SortingLayers::LoadFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("Cannot read sorting layers " + path);
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  // With exceptions off, bad JSON comes back as a discarded value, tested below.
  Json j = Json::parse(ss.str(), nullptr, false);
  const Json* list = &j;
  if (j.is_object() && j.contains("layers")) list = &j["layers"];
  if (j.is_discarded() || !list->is_array()) {
    Log::Error("Bad sorting layers file " + path);
    return false;
  }
  std::vector<std::string> names;
  for (auto& e : *list) {
    if (e.is_string())
      names.push_back(e.get<std::string>());
    else if (e.is_object() && e.contains("name") && e["name"].is_string())
      names.push_back(e["name"].get<std::string>());
  }
  Set(names);
  return true;
}

const std::vector<SortingLayerInfo>& SortingLayers::All() {
  EnsureLoaded();
  return S().layers;
}

void SortingLayers::Reset() {
  S().layers.clear();
  S().loaded = false;
}

namespace {
// Default need not rank 0: for {Back, Default} it is 1.
int DefaultValue() {
  for (auto& l : SortingLayers::All())
    if (l.id == 0) return l.value;
  return 0;
}
}  // namespace

int SortingLayer::GetLayerValueFromName(const std::string& name) {
  for (auto& l : SortingLayers::All())
    if (l.name == name) return l.value;
  return DefaultValue();
}

int SortingLayer::GetLayerValueFromID(int id) {
  for (auto& l : SortingLayers::All())
    if (l.id == id) return l.value;
  return DefaultValue();
}

int SortingLayer::NameToID(const std::string& name) {
  for (auto& l : SortingLayers::All())
    if (l.name == name) return l.id;
  return 0;
}

std::string SortingLayer::IDToName(int id) {
  for (auto& l : SortingLayers::All())
    if (l.id == id) return l.name;
  return {};
}

bool SortingLayer::IsValid(int id) {
  for (auto& l : SortingLayers::All())
    if (l.id == id) return true;
  return false;
}

}  // namespace engine
