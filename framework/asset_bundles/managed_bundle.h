/*
 * Gives a bundle entry a chainable interface: setters return the object itself, so a request is
 * configured in one expression that ends in a Load call. Values set in such a chain go to the
 * current loader and last for that request, while the stored fields are applied again to each new
 * loader. Objects must be owned by a shared_ptr, because the callbacks hold them weakly and would
 * otherwise find nothing to report to.
 */
#pragma once
// One entry of the bundle settings: where a content bundle lies, which
// version it has and for which scenes it is needed, with its run-time state
// (the loaded bundle and the loader fetching it). As a scene offer of
// priority 500 it loads and unloads the bundle around scene changes.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/bundles/bundle_manifest.h"
#include "framework/asset_bundles/load_asset_bundle.h"
#include "framework/core/path_info.h"
#include "framework/core/vexo_settings.h"
#include "framework/localization/languages.h"
#include "framework/scene_management/scene_offer.h"

namespace Vexo::AssetBundles {

class ManagedBundle : public ISceneOffer, public std::enable_shared_from_this<ManagedBundle> {
 public:
  using Language = Languages::Language;
  // A marker, not a folder: GetURL and InitHash compare versionFolder with it and then take the
  // global version.
  static constexpr const char* globalVersionFolder = "gvf";
  static constexpr int infinityAttempts = 2147483647;

  ManagedBundle() = default;
  explicit ManagedBundle(PathInfo p) : path(std::move(p)) {}
  // A copy takes the stored fields only.
  ManagedBundle(const ManagedBundle& o)
      : ISceneOffer(),
        std::enable_shared_from_this<ManagedBundle>(),
        path(o.path),
        versionFolder(o.versionFolder),
        allowRestartAfterErrorAttemts(o.allowRestartAfterErrorAttemts),
        dependentScenesArray(o.dependentScenesArray),
        dependentAllScenes(o.dependentAllScenes),
        localized(o.localized),
        awakePrepare(o.awakePrepare),
        unloadOnOtherScenes(o.unloadOnOtherScenes) {}
  // Stored fields can be taken over when an object is built, but not written over one that may
  // have a load running.
  ManagedBundle& operator=(const ManagedBundle&) = delete;
  ~ManagedBundle() override;

  // Stored fields.
  PathInfo path;
  std::string versionFolder = globalVersionFolder;
  // Handed to each loader PrepareLoader creates or redirects; 0 means no restarts.
  int allowRestartAfterErrorAttemts = 3;
  // Scenes that need the bundle; ignored by InitDependentLogic when dependentAllScenes is set.
  std::vector<std::string> dependentScenesArray;
  bool dependentAllScenes = false;
  bool localized = false;
  bool awakePrepare = false;
  // Lets TryShow drop the bundle when the next scene is not in the list.
  bool unloadOnOtherScenes = false;

  // Run-time state.
  Bundle bundle;
  // Null while nothing is requested. It stays set after a failed load, so its presence alone does
  // not mean that a fetch is running.
  std::shared_ptr<LoadAssetBundle> loader;
  // Outlives the loaders and is raised with a bundle that arrived, not with a null result.
  SafeEvent<Bundle> eachLoad;

  float progress() const;
  bool isLoaded() const { return static_cast<bool>(bundle); }
  const Bundle& loadedBundle() const { return bundle; }
  bool isAllowedRestartAfterError() const { return allowRestartAfterErrorAttemts != 0; }
  bool isInfinityAttemptsRestartAfterError() const { return allowRestartAfterErrorAttemts == infinityAttempts; }
  std::string name() const;

  // Entries with the same path are equal even if their version, flags or loaded state differ.
  bool Equals(const ManagedBundle& o) const { return path == o.path; }
  std::string ToString() const;
  void Dispose();

  std::string GetURL(Language language) const;
  std::shared_ptr<LoadableObject> GetLoader();
  ManagedBundle& LoadForNextScene();
  ManagedBundle& LoadAsync();
  ManagedBundle& LoadOnZeroScene();
  ManagedBundle& OnNextLoad(LoadAssetBundle::Handler callback);
  ManagedBundle& OnComplete(LoadAssetBundle::Handler callback) { return OnNextLoad(std::move(callback)); }
  ManagedBundle& Unsubscripted(const LoadAssetBundle::Handler& callback);
  ManagedBundle& UnsubscribeNextLoad(const LoadAssetBundle::Handler& callback) { return Unsubscripted(callback); }
  ManagedBundle& OnEachLoad(LoadAssetBundle::Handler callback);
  ManagedBundle& AllowRestartAfterError(bool allow);
  ManagedBundle& AllowRestartAfterError(int attempts);
  ManagedBundle& AllowUpdateApp(bool allow);
  ManagedBundle& WaitNetworkReachable(bool wait);
  ManagedBundle& SetTargetLang(Language language);
  engine::Hash128 GetHash();
  ManagedBundle& SetHash(const engine::Hash128& hash);
  ManagedBundle& SetHash(const engine::BundleManifest* manifest);
  // Creates a loader if there is none, which is why it is not const.
  bool IsCached();
  bool IsCached(Language language, const engine::Hash128& hash) const;
  void Unload(bool unloadAllLoadedObjects);
  void AbortLoad();
  void InitDependentLogic();
  bool IsNeedPrepareLoad();
  // The named asset of the loaded bundle; null without a bundle or such an asset.
  template <class T>
  T* TryLoadAsset(const std::string& asset_name) {
    // Asking Contains first keeps LoadAsset from being called for a name the bundle lacks.
    if (!bundle || !bundle->Contains(asset_name)) return nullptr;
    return bundle->LoadAsset<T>(asset_name);
  }

  // Scene offer.
  bool IsEmpty() override { return dependentAllScenes || dependentScenesArray.empty(); }
  bool IsValid() override { return true; }
  int priority() const override { return 500; }
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
  // Being a set, it lists a scene once even if the stored array repeats it.
  std::set<std::string> ScenesList() override { return {dependentScenesArray.begin(), dependentScenesArray.end()}; }
  std::string OfferScene() override { return name(); }

 private:
  // An empty url means "keep the current address"; after the call loader is not null.
  void PrepareLoader(const std::string& url = {});
  void InitHash();
  // False means the bundle is already in memory, and the caller must not start the loader, which
  // is null by then.
  bool PrepareLoadAction();
  void OnBundleLoaded(Bundle loaded);
  bool NeededBy(const std::string& scene) const;
  LoadAssetBundle::Handler OwnHandler();
};

inline bool operator==(const ManagedBundle& a, const ManagedBundle& b) { return a.Equals(b); }

}  // namespace Vexo::AssetBundles
