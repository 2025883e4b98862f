#pragma once
// The list of bundles with their version hashes, in build order.
//
// Stored as JSON, field order kept:
//   {"bundles": [{"name": "town", "hash": "<32 hex digits>"}, ...]}
// and shipped as the asset "AssetBundleManifest" of a manifest bundle named
// after the platform folder.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/bundles/hash128.h"

namespace engine {

class AssetBundle;

class BundleManifest {
 public:
  static constexpr const char* kAssetName = "AssetBundleManifest";

  // Adds a bundle at the end, or gives an existing one a new hash in place.
  void Add(const std::string& name, const Hash128& hash);
  std::vector<std::string> GetAllAssetBundles() const;
  // The invalid hash for a bundle not listed.
  Hash128 GetAssetBundleHash(std::string_view name) const;
  bool Contains(std::string_view name) const;
  size_t size() const { return bundles_.size(); }

  std::string ToJson() const;
  // Null with an error line when the text is not a manifest; bad entries are skipped with one.
  static std::optional<BundleManifest> FromJson(std::string_view text);
  // Reads the "AssetBundleManifest" asset of a manifest bundle.
  static std::optional<BundleManifest> LoadFrom(const AssetBundle& bundle);

 private:
  const Hash128* Find(std::string_view name) const;
  std::vector<std::pair<std::string, Hash128>> bundles_;
  // Name -> place in bundles_: a manifest of many bundles loads in linear time.
  std::unordered_map<std::string, size_t> index_;
};

}  // namespace engine
