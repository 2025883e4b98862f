#pragma once
// Content bundles switched on by the framework settings: the bundle settings
// asset "AssetBundlesSettings" and the static manager of its bundles.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/scene/scene_manager.h"
#include "framework/asset_bundles/managed_bundle.h"

namespace Vexo::AssetBundles {

enum class ManifestLogic : uint8_t { Disabled = 1, CheckLanguages = 2, CheckHashVersion = 4, CheckAll = 6 };

class BundleManifestStateExtension {
 public:
  static bool HasState(ManifestLogic current, ManifestLogic wanted) {
    return (static_cast<uint8_t>(current) & static_cast<uint8_t>(wanted)) == static_cast<uint8_t>(wanted);
  }
};

class BundlesSettingsData : public engine::DataAsset {
 public:
  BundlesSettingsData();
  ManifestLogic manifest_state = ManifestLogic::Disabled;
  int update_manifest_delay = 7;  // days
  bool debug_mode = false;
  bool wait_network_for_sounds = false;
  std::string global_bundle_storage_alernativePath;
  std::vector<ManagedBundle> bundles;
};

class BundlesManager {
 public:
  static constexpr int localizedBundle = 0;
  static constexpr int nonLocalizedBundle = 1;
  static constexpr const char* settings_path = "AssetBundlesSettings";

  // Null while bundle storage is off (or the asset is missing).
  static const BundlesSettingsData* settings();
  static int prepareNowIndex();

  // An index outside the list is the caller's error: null then.
  static ManagedBundle* GetBundle(int index);
  static ManagedBundle* GetBundle(const std::string& name);
  static int CountBundles();
  static void LoadForNextScene(int index, LoadAssetBundle::Handler callback);
  static void LoadAsync(int index, LoadAssetBundle::Handler callback);
  static void UpdateAndReloadAllBundles();
  static void ReloadAllBundlesAndScene(const engine::BundleManifest* manifest);

  static void StaticAwake();
  static void PrepareLoaders(const engine::BundleManifest* manifest);
  static void ZeroSceneUnload(engine::Scene* scene);
  static void PrepareNext(Bundle);
  static void AddReloadBundlesToHiddenMenu(engine::RectTransform* parent);

  // Replaces the settings (tests, tools); null switches the bundle list off.
  static void Use(std::unique_ptr<BundlesSettingsData> data);
  static void Reset();
};

}  // namespace Vexo::AssetBundles
