#pragma once
// The server's manifest of every bundle with its version hash, fetched once
// per process (or again on request) and handed to everyone who asks, now or
// when it arrives. The manifest is itself a bundle fetched through the
// versioned cache; a counter in the preferences decides when a fresh copy is
// downloaded instead of the cached one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/bundles/bundle_manifest.h"
#include "framework/asset_bundles/load_asset_bundle.h"
#include "framework/localization/languages.h"

namespace Vexo::AssetBundles {

using ManifestHandler = engine::Delegate<void(const engine::BundleManifest*)>;

class LoadManifestBundle : public LoadAssetBundle {
 public:
  LoadManifestBundle();
  explicit LoadManifestBundle(std::string url);
  // Carries the manifest (null when it could not be had); distinct from the bundle event.
  SafeEvent<const engine::BundleManifest*> OnManifestDone;
  LoadManifestBundle& OnComplete(ManifestHandler callback);
  static std::string GetMainManifestURL();

 private:
  void OnBundleLoadDone(Bundle bundle);
  std::optional<engine::BundleManifest> manifest_;
};

class MainManifest {
 public:
  enum class State : uint8_t { Empty = 0, Unloaded = 1, Loaded = 2, NotFound = 3 };
  static constexpr const char* lastManifestCachePref = "MainManifestCacheVersion";
  static constexpr const char* timeCheckManifestPref = "MainManifestLastTime";

  // Throws ArgumentNullException("resul_call") for a null callback. Answers the running loader, or null.
  static std::shared_ptr<LoadManifestBundle> GetManifest(ManifestHandler result_call, bool force_up_version);
  static bool IsEnabledManifestLogic();
  static State GetState();
  static const engine::BundleManifest* instance();
  static void Unload();
  static void BufferManifest(const engine::BundleManifest* manifest);
  static void UpdateAvailableLanguagesList(const engine::BundleManifest* manifest);
  // Null without a manifest. Names that are no language go to `not_localized_result` when given.
  static std::optional<std::vector<Languages::Language>> GetAvailableInManifes(
      const engine::BundleManifest* manifest, std::vector<std::string>* not_localized_result);
  static void Reset();
};

}  // namespace Vexo::AssetBundles
