/*
 * Holds the registered engine systems, kept sorted by `order`.
 */
#include "engine/core/subsystem.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<SystemEntry>& List() {
  // Built on first use, so static initialisers in other files can register in any sequence.
  static std::vector<SystemEntry> l;
  return l;
}
}  // namespace

bool Systems::Register(std::string name, int order, std::function<std::unique_ptr<EngineSystem>()> make) {
  auto& l = List();
  l.push_back({std::move(name), order, std::move(make)});
  // Stable: equal orders keep registration order.
  std::stable_sort(l.begin(), l.end(), [](auto& a, auto& b) { return a.order < b.order; });
  return true;
}

const std::vector<SystemEntry>& Systems::Entries() { return List(); }

}  // namespace engine
