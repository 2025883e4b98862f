#pragma once
// The versioned download cache of bundles: one file per (file name, hash).
//
// Layout: <folder>/bundles/<file name>/<32 hex digits of the hash>. The folder
// is given at engine start (the temporary-cache or persistent-data folder);
// everything lives under its own "bundles" subfolder so clearing a name can
// never touch other files there. File names are checked (IsSafeFileName):
// separators, "..", absolute paths are refused. An invalid (all-zero) hash
// is never cached. Writes are atomic: temporary file, sync, rename.
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/bundles/hash128.h"

namespace engine {

class AssetBundle;

class BundleCache {
 public:
  static void SetFolder(const std::filesystem::path& folder);
  // The cache's own folder (<folder>/bundles); empty before SetFolder.
  static std::filesystem::path folder();

  static bool IsCached(const std::string& name, const Hash128& hash);
  // False (with an error line) for an unsafe name, an invalid hash, no folder or a failed write.
  static bool Store(const std::string& name, const Hash128& hash, std::span<const uint8_t> bytes);
  static std::optional<std::vector<uint8_t>> LoadBytes(const std::string& name, const Hash128& hash);
  // The cached bundle, or null. A cached copy that no longer loads is dropped.
  static std::shared_ptr<AssetBundle> Load(const std::string& name, const Hash128& hash);
  // Hashes cached for a name, in text order.
  static std::vector<Hash128> GetCachedVersions(const std::string& name);
  static bool ClearAllVersions(const std::string& name);
  static bool ClearOtherVersions(const std::string& name, const Hash128& keep);
  // Drops every cached bundle.
  static bool ClearCache();

  // The cache file name of a download address: its last path segment
  // ("https://host/a/town?x=1" gives "town"); empty when there is none.
  static std::string NameFromUrl(const std::string& url);

  // Engine shutdown: forgets the folder (the files stay).
  static void Reset();
};

}  // namespace engine
