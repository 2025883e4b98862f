#pragma once
// A free function registered with a kind and metadata (VEXO_STATIC), as
// StaticRegistry::OfKind lists it.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/registry.h"

namespace engine {

struct StaticEntry {
  std::string kind;
  std::string name;
  std::function<void()> func;
  Json meta;  // null when none was given
};

}  // namespace engine
