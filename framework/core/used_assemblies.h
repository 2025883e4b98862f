#pragma once
// Names of the program's code modules, and their registered types. A module
// here is a namespace: "Vexo.AssetBundles" holds the types of
// Vexo::AssetBundles; the game module holds the types outside Vexo and engine.
// Editor modules do not exist in a player and have no types.
#include <string>
#include <vector>

#include "engine/core/registry.h"

namespace Vexo::Utility {

class UsedAssemblies {
 public:
  static constexpr const char* custom = "Game";
  static constexpr const char* custom_editor = "Game-Editor";
  static constexpr const char* vexo_ads_editor = "Vexo.ADS-Editor";
  static constexpr const char* asset_bundles = "Vexo.AssetBundles";
  static constexpr const char* asset_bundles_editor = "Vexo.AssetBundles-Editor";
  static constexpr const char* video = "Vexo.VideoModule";

  // Every registered type of the module; empty for an unknown or editor module.
  static std::vector<const engine::TypeInfo*> TryGetTypes(const std::string& assembly_name);
  // The named type (short or full name) of the module, or null.
  static const engine::TypeInfo* TryGetType(const std::string& assembly_name, const std::string& type_name);
};

}  // namespace Vexo::Utility
