/*
 * Carries a bundle entry through its cycle of request, load and unload. The setters and Load calls
 * go through PrepareLoader, which makes sure there is a loader to work on, and the Load calls also
 * pass PrepareLoadAction, which skips the fetch if the right bundle is in memory. A finished load
 * comes back to OnBundleLoaded, which replaces the old bundle, tells the eachLoad listeners and
 * lets the loader go. Scene changes enter through InitDependentLogic and TryShow.
 */
#include "framework/asset_bundles/managed_bundle.h"

#include <algorithm>

#include "engine/bundles/bundle_cache.h"
#include "engine/core/application.h"
#include "framework/asset_bundles/bundles_manager.h"
#include "framework/asset_bundles/main_manifest.h"
#include "framework/core/path_info.h"
#include "framework/core/vexo_debug.h"
#include "framework/scene_management/scene_loader_base.h"

namespace Vexo::AssetBundles {

using SceneManagement::SceneLoaderBase;
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
void Log(const std::string& m) { VexoDebugExtensions::Log(VexoDebug::AssetBundles, m); }
const char* Bool(bool b) { return b ? "True" : "False"; }
std::string AfterLastSlash(const std::string& s) {
  size_t at = s.find_last_of('/');
  return at == std::string::npos ? s : s.substr(at + 1);
}
}  // namespace

ManagedBundle::~ManagedBundle() {
  if (loader) loader->Dispose();
}

// A loader comes first, so while a replacement is fetched this shows the fetch and not the bundle
// still in memory.
float ManagedBundle::progress() const {
  if (loader) return loader->progress();
  return bundle ? 1.0f : 0.0f;
}

// While a loader exists its URL decides, so after SetTargetLang this names the requested
// language's bundle. Otherwise a localized entry is named after the current language.
std::string ManagedBundle::name() const {
  if (loader) return AfterLastSlash(loader->bundle_url());
  if (localized) return Languages::NameOf(Languages::GetLanguage()) + path.postfix;
  return AfterLastSlash(path.postfix);
}

// The marker value in versionFolder is swapped for the global version folder from the settings;
// any other value goes into the path as it is.
std::string ManagedBundle::GetURL(Language language) const {
  std::string version =
      versionFolder == globalVersionFolder ? VexoSettings::settings().global_assets_version_folder() : versionFolder;
  return PathInfoExtensions::Path(path, language, engine::Application::streaming_assets_path(),
                                  PathInfoExtensions::GetPlatformFolderName(), version, true, true);
}

std::string ManagedBundle::ToString() const { return GetURL(localized ? Languages::GetLanguage() : Language::None); }

// Leaves a usable loader behind. An empty url keeps the current loader, or builds one from
// ToString() if there is none; a given url redirects a loader that exists. Creating or redirecting
// sets the restart attempts back to the stored field, so a caller's own value must be set
// afterwards.
void ManagedBundle::PrepareLoader(const std::string& url) {
  // A finished loader that brought nothing is replaced before it takes new
  // callbacks, so a request made after a failed load keeps them.
  if (loader && loader->isDone() && !bundle) {
    // Saved before the loader goes, so that a retry without a url asks for the same address, and
    // thus the same language, as the failed load.
    std::string keep = loader->bundle_url();
    loader->Dispose();
    loader.reset();
    if (url.empty()) {
      PrepareLoader(keep);
      return;
    }
  }
  if (!loader) {
    loader = std::make_shared<LoadAssetBundle>(url.empty() ? ToString() : url);
    InitHash();
    loader->AllowRestartAfterError(allowRestartAfterErrorAttemts);
  } else if (!url.empty()) {
    loader->SetURL(url);
    InitHash();
    loader->AllowRestartAfterError(allowRestartAfterErrorAttemts);
  }
}

void ManagedBundle::InitHash() {
  const BundlesSettingsData* s = BundlesManager::settings();
  if (s && BundleManifestStateExtension::HasState(s->manifest_state, ManifestLogic::CheckHashVersion)) {
    // The manifest may arrive after this object is gone, so the callback holds it weakly. The
    // loader must already be set, because the answer can also come at once and SetHash works on
    // it.
    std::weak_ptr<ManagedBundle> weak = weak_from_this();
    MainManifest::GetManifest(ManifestHandler(this,
                                              [weak](const engine::BundleManifest* m) {
                                                if (auto b = weak.lock()) b->SetHash(m);
                                              }),
                              false);
  } else if (versionFolder == globalVersionFolder) {
    loader->SetGlobalVersion();
  } else {
    loader->SetVersion(ConstSettings::GetVersionNumber(versionFolder));
  }
}

// Returns false when nothing needs fetching; callbacks waiting on a loader are then answered with
// the bundle in memory. Otherwise it returns true with a loader ready to start.
bool ManagedBundle::PrepareLoadAction() {
  // A loaded English bundle does not match once the loader's URL names the French one, so a change
  // of language gets past this test.
  if (bundle && bundle->name() == name()) {
    if (loader) {
      loader->CallLoadDoneEvent(bundle);
      loader.reset();
    }
    Log("Already loaded bundle: " + name());
    return false;
  }
  PrepareLoader();
  auto own = OwnHandler();
  // Removed before it is added, so that repeated Load calls on one loader leave a single
  // subscription.
  loader->OnLoadDone -= own;
  loader->OnLoadDone += own;
  return true;
}

LoadAssetBundle::Handler ManagedBundle::OwnHandler() {
  std::weak_ptr<ManagedBundle> weak = weak_from_this();
  return LoadAssetBundle::Handler(this, [weak](Bundle b) {
    if (auto self = weak.lock()) self->OnBundleLoaded(std::move(b));
  });
}

std::shared_ptr<LoadableObject> ManagedBundle::GetLoader() {
  PrepareLoader();
  return loader;
}

ManagedBundle& ManagedBundle::LoadForNextScene() {
  // Needed before PrepareLoadAction, because the log line below already reads the loader.
  PrepareLoader();
  Log(std::string("State: ") + Bool(loader->isDone()));
  if (PrepareLoadAction()) {
    Log("Init load for next scene bundle: " + name());
    loader->LoadForNextScene();
  }
  return *this;
}

ManagedBundle& ManagedBundle::LoadAsync() {
  if (PrepareLoadAction()) {
    Log("Init Async load bundle: " + name());
    loader->LoadAsync();
  }
  return *this;
}

ManagedBundle& ManagedBundle::LoadOnZeroScene() {
  if (PrepareLoadAction()) {
    Log("Init Zero scene load bundle: " + name());
    loader->LoadOnZeroScene();
  }
  return *this;
}

// The callback belongs to the current loader and is lost if AbortLoad drops it; OnEachLoad keeps
// its callbacks in this object instead.
ManagedBundle& ManagedBundle::OnNextLoad(LoadAssetBundle::Handler callback) {
  PrepareLoader();
  loader->OnComplete(std::move(callback));
  return *this;
}

// Without a loader there is nothing to remove, and none is created for it.
ManagedBundle& ManagedBundle::Unsubscripted(const LoadAssetBundle::Handler& callback) {
  if (loader) loader->OnLoadDone -= callback;
  return *this;
}

ManagedBundle& ManagedBundle::OnEachLoad(LoadAssetBundle::Handler callback) {
  eachLoad += std::move(callback);
  return *this;
}

// Sets the loader's attempts for this request; the stored field keeps its value for the next
// loader.
ManagedBundle& ManagedBundle::AllowRestartAfterError(bool allow) { return AllowRestartAfterError(allow ? 3 : 0); }
ManagedBundle& ManagedBundle::AllowRestartAfterError(int attempts) {
  PrepareLoader();
  loader->AllowRestartAfterError(attempts);
  return *this;
}
ManagedBundle& ManagedBundle::AllowUpdateApp(bool allow) {
  PrepareLoader();
  loader->AllowUpdateApp(allow);
  return *this;
}
ManagedBundle& ManagedBundle::WaitNetworkReachable(bool wait) {
  PrepareLoader();
  loader->SetWaitNetworkReachable(wait);
  return *this;
}
ManagedBundle& ManagedBundle::SetTargetLang(Language language) {
  PrepareLoader(GetURL(language));
  return *this;
}

engine::Hash128 ManagedBundle::GetHash() {
  PrepareLoader();
  return loader->bundle_hash;
}
ManagedBundle& ManagedBundle::SetHash(const engine::Hash128& hash) {
  PrepareLoader();
  loader->SetHash(hash);
  return *this;
}
// Looks the hash up under name(), which follows the loader's URL, so a redirected loader gets the
// hash of the language it fetches.
ManagedBundle& ManagedBundle::SetHash(const engine::BundleManifest* manifest) {
  if (!manifest) return *this;
  PrepareLoader();
  engine::Hash128 h = manifest->GetAssetBundleHash(name());
  if (!h.is_valid()) return *this;  // not listed: keep the version hash
  loader->SetHash(h);
  loader->verify_checksum = true;  // manifest hashes are the content's own
  return *this;
}

bool ManagedBundle::IsCached() {
  PrepareLoader();
  bool cached = loader->IsCached();
  Log(std::string("Cached ") + Bool(cached));
  return cached;
}

// Asks the cache directly and, unlike the overload without arguments, creates no loader. An
// invalid hash counts as not cached.
bool ManagedBundle::IsCached(Language language, const engine::Hash128& hash) const {
  return hash.is_valid() && engine::BundleCache::IsCached(AfterLastSlash(GetURL(language)), hash);
}

void ManagedBundle::Unload(bool unloadAllLoadedObjects) {
  if (!bundle) return;
  Log("Unload from memory " + bundle->name());
  if (dependentAllScenes)
    VexoDebugExtensions::Error(VexoDebug::AssetBundles,
                               bundle->name() +
                                   " is dependent all scenes but you call unload Bundle. You must Load again for use "
                                   "Assets from Bundle");
  // The member is emptied before the engine unloads, so code that runs during the unload already
  // sees no bundle.
  Bundle b = std::move(bundle);
  bundle.reset();
  b->Unload(unloadAllLoadedObjects);
}

// Stops the fetch but leaves a loaded bundle and the eachLoad listeners in place.
void ManagedBundle::AbortLoad() {
  if (!loader) return;
  loader->Dispose();
  loader.reset();
}

void ManagedBundle::Dispose() {
  AbortLoad();
  Unload(false);
}

void ManagedBundle::OnBundleLoaded(Bundle loaded) {
  // The finished loader is kept after a failure: PrepareLoader finds it on the next request and
  // reuses its URL.
  if (!loaded) {
    Log("OnBundleLoaded is Null");
    return;
  }
  // The old bundle goes with its assets before listeners hear of the new one, so pointers to its
  // assets must not be used from here on.
  if (bundle && bundle != loaded) {
    Bundle old = std::move(bundle);
    bundle.reset();
    old->Unload(true);
  }
  bundle = loaded;
  eachLoad.Invoke(bundle);
  loader.reset();
  Log("Loaded in memory " + bundle->name());
}

bool ManagedBundle::NeededBy(const std::string& scene) const {
  return std::find(dependentScenesArray.begin(), dependentScenesArray.end(), scene) != dependentScenesArray.end();
}

// A bundle for all scenes is requested at once and not offered. One with a scene list is offered
// for later changes and also checked against the scene being entered now. An entry with neither is
// left for others to load.
void ManagedBundle::InitDependentLogic() {
  if (dependentAllScenes) {
    LoadForNextScene();
  } else if (!dependentScenesArray.empty()) {
    SceneLoaderBase::AddOffer(shared_from_this());
    if (NeededBy(SceneLoaderBase::GetTargetSceneName())) LoadForNextScene();
  }
}

// Works by its side effects and replies Skipped on every path. Entering a listed scene requests a
// missing bundle; entering an unlisted one unloads it if unloadOnOtherScenes is set, but leaves
// its loaded objects.
OfferReply ManagedBundle::TryShow(const std::string& current_scene, const std::string& target_scene) {
  Log("Check '" + name() + "'bundle dependencies for scene " + target_scene);
  if (target_scene == current_scene) return OfferReply::Skipped;
  if (bundle) {
    if (unloadOnOtherScenes && !NeededBy(target_scene)) Unload(false);
  } else if (NeededBy(target_scene)) {
    LoadForNextScene();
  }
  return OfferReply::Skipped;
}

// An entry that stays in memory is worth preparing whenever it is not loaded. One that is unloaded
// between its listed scenes needs it just while the cache lacks it.
bool ManagedBundle::IsNeedPrepareLoad() {
  if (dependentAllScenes || !awakePrepare || bundle) return false;
  if (!unloadOnOtherScenes) return true;
  if (!dependentScenesArray.empty()) return !IsCached();
  return true;
}

}  // namespace Vexo::AssetBundles
