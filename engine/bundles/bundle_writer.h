#pragma once
// Writing bundles: the bundle builder tool and tests use this.
// Output is deterministic (entries in name order, fixed time stamps), so the
// same content always gives the same bytes and the same hash.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundles/bundle_manifest.h"

namespace engine {

class BundleWriter {
 public:
  explicit BundleWriter(std::string bundle_name) : name_(std::move(bundle_name)) {}

  // False (with an error line) for an unsafe or duplicate asset name.
  bool Add(const std::string& asset_name, std::vector<uint8_t> bytes);
  bool Add(const std::string& asset_name, const std::string& text) {
    return Add(asset_name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  // Every regular file under `folder`, named by its path relative to it
  // ("sprites/house.png"); hidden files are skipped.
  bool AddFolder(const std::filesystem::path& folder);

  std::optional<std::vector<uint8_t>> Build() const;
  // Atomic: a temporary file renamed into place.
  bool WriteTo(const std::filesystem::path& file) const;

  const std::string& name() const { return name_; }

  // Entry name of an asset inside the archive.
  static std::string EntryName(const std::string& asset_name) { return "assets/" + asset_name; }

 private:
  std::string name_;
  std::vector<std::pair<std::string, std::vector<uint8_t>>> assets_;
};

// Builds each (bundle name, source folder) into `out_dir`/<bundle name>, then
// the manifest bundle `out_dir`/<platform_folder> holding "AssetBundleManifest"
// with every bundle and its hash, in the given order. Returns the manifest,
// or nothing (with error lines) when any bundle failed.
std::optional<BundleManifest> BuildBundles(const std::filesystem::path& out_dir, const std::string& platform_folder,
                                           const std::vector<std::pair<std::string, std::filesystem::path>>& bundles);

}  // namespace engine
