#pragma once
// Content bundles.
//
// A bundle is a zip archive holding its assets and an entry "index.json":
//   {"name": "town", "assets": {"sprites/house.png": "assets/sprites/house.png", ...}}
// mapping asset names to entry names. Assets are read by name through the
// index, straight from the archive in memory; nothing is ever extracted by
// entry path. Names containing "..", backslashes, absolute paths or control
// characters are refused (asset names and entry names alike).
//
// Asset lookup by name tries, in order: the exact asset name, the same name
// ignoring case, then the file name without its extension, ignoring case
// ("House" finds "sprites/house.png").
//
// Loaded objects: LoadAsset(name, type) turns bytes into an engine object
// through the asset factory the assets module installs (SetAssetFactory).
// The bundle remembers those objects, so Unload(true) destroys them.
//
// Asynchronous loads complete in the next Bundles::Update() (once per frame).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"

namespace engine {

// Relative path with '/' separators, no "..", no backslash, not absolute, no control characters.
bool IsSafeAssetPath(std::string_view name);
// A safe path with no separator at all: usable as one file name.
bool IsSafeFileName(std::string_view name);

class AssetBundle {
 public:
  static constexpr const char* kIndexEntry = "index.json";
  using AssetFactory =
      std::function<Object*(const std::string& asset_name, const std::vector<uint8_t>& bytes, std::type_index type)>;

  // Null and an error line when the file is missing or not a valid bundle.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& path);
  // Null (and an error line) when the bytes are not a bundle; `why` gets the reason.
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes, std::string_view origin = "memory",
                                                     std::string* why = nullptr);

  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  const std::string& name() const { return name_; }
  bool is_loaded() const { return archive_ != nullptr; }
  bool Contains(std::string_view asset_name) const;
  // In name order.
  std::vector<std::string> GetAllAssetNames() const;
  // Empty optional (and an error line) for a missing, refused or unreadable asset.
  std::optional<std::vector<uint8_t>> LoadAssetBytes(std::string_view asset_name) const;
  std::optional<std::string> LoadAssetText(std::string_view asset_name) const;
  // Bytes turned into an object by the asset factory; null without one or on failure.
  Object* LoadAsset(std::string_view asset_name, std::type_index type);
  template <class T>
  T* LoadAsset(std::string_view asset_name) {
    return dynamic_cast<T*>(LoadAsset(asset_name, typeid(T)));
  }

  // Releases the archive. With `unload_all_loaded_objects`, objects made by
  // LoadAsset are destroyed too; otherwise they stay valid.
  void Unload(bool unload_all_loaded_objects);

  static void SetAssetFactory(AssetFactory factory);

  // A bundle whose assets unpack to more than this in all is refused when
  // opened (each asset counted at its entry's size, once per name), so a small
  // archive cannot make its readers fill memory.
  static constexpr uint64_t kDefaultMaxUnpackedBytes = 256ull << 20;
  static void SetMaxUnpackedBytes(uint64_t bytes);
  static uint64_t max_unpacked_bytes();

 private:
  struct Archive;
  AssetBundle() = default;
  const std::string* Resolve(std::string_view asset_name) const;  // entry name, or null
  std::optional<std::vector<uint8_t>> ReadEntry(const std::string& entry, std::string& why) const;

  std::string name_;
  std::string origin_;
  std::vector<std::pair<std::string, std::string>> assets_;  // asset name -> entry name, sorted
  std::unique_ptr<Archive> archive_;
  std::vector<Ref<Object>> loaded_objects_;
};

// An asynchronous bundle load (from a file or memory).
class AssetBundleCreateRequest {
 public:
  bool is_done() const { return done_; }
  bool keep_waiting() const { return !done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  // Null until done, and after a failed load.
  const std::shared_ptr<AssetBundle>& bundle() const { return bundle_; }
  std::function<void(AssetBundleCreateRequest&)> on_complete;

 private:
  friend class AssetBundleAsync;
  std::function<std::shared_ptr<AssetBundle>()> load_;
  std::shared_ptr<AssetBundle> bundle_;
  bool done_ = false;
};

// An asynchronous asset load from a bundle.
class AssetBundleRequest {
 public:
  bool is_done() const { return done_; }
  bool keep_waiting() const { return !done_; }
  float progress() const { return done_ ? 1.0f : 0.0f; }
  const std::optional<std::vector<uint8_t>>& bytes() const { return bytes_; }
  // The object made by the asset factory, when a type was asked for.
  Object* asset() const { return asset_.get(); }
  std::function<void(AssetBundleRequest&)> on_complete;

 private:
  friend class AssetBundleAsync;
  std::shared_ptr<AssetBundle> bundle_;
  std::string name_;
  std::type_index type_ = typeid(void);
  std::optional<std::vector<uint8_t>> bytes_;
  Ref<Object> asset_;
  bool done_ = false;
};

class AssetBundleAsync {
 public:
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromFile(const std::filesystem::path& path);
  static std::shared_ptr<AssetBundleCreateRequest> LoadFromMemory(std::vector<uint8_t> bytes);
  // With type void only the bytes are read.
  static std::shared_ptr<AssetBundleRequest> LoadAsset(std::shared_ptr<AssetBundle> bundle, std::string name,
                                                       std::type_index type = typeid(void));
  // Schedules a call for the next update (used for completions that must not run inside the caller).
  static void Defer(std::function<void()> call);

  // Completes every request made before this call. Once per frame.
  static void Update();
  // Engine shutdown: drops pending requests and calls, and the asset factory.
  static void Shutdown();
};

}  // namespace engine
