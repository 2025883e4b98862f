/*
 * Builds the live bundle list from the settings on first use and drives its loading. Startup asks
 * for the manifest, whose handler prepares each bundle and waits for the scene with build index 0
 * to unload. From then on the bundles that need it are loaded one after another, each completion
 * starting the search for the next. One State object holds the list, the settings pointer and the
 * position in that chain.
 */
#include "framework/asset_bundles/bundles_manager.h"

#include "engine/core/registry.h"
#include "engine/runtime/startup.h"
#include "framework/asset_bundles/main_manifest.h"
#include "framework/core/awake_static.h"
#include "framework/core/vexo_debug.h"
#include "framework/scene_management/scene_loader_base.h"
#include "framework/ui/canvas_constructor.h"

namespace Vexo::AssetBundles {

using SceneManagement::SceneLoaderBase;
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

// The values are bit flags: CheckAll is CheckLanguages | CheckHashVersion, 2 | 4 = 6.
// HasState(CheckAll, CheckLanguages) computes 6 & 2 = 2 and is true, while
// HasState(CheckLanguages, CheckAll) gives 2, not 6, and is false.
VEXO_ENUM(ManifestLogic, {{"Disabled", ManifestLogic::Disabled},
                          {"CheckLanguages", ManifestLogic::CheckLanguages},
                          {"CheckHashVersion", ManifestLogic::CheckHashVersion},
                          {"CheckAll", ManifestLogic::CheckAll}});

VEXO_REGISTER(ManagedBundle, void) {
  using M = ManagedBundle;
  b.Field("path", &M::path)
      .Field("versionFolder", &M::versionFolder)
      .Field("allowRestartAfterErrorAttemts", &M::allowRestartAfterErrorAttemts)
      .Field("dependentScenesArray", &M::dependentScenesArray)
      .Field("dependentAllScenes", &M::dependentAllScenes)
      .Field("localized", &M::localized)
      .Field("awakePrepare", &M::awakePrepare)
      .Field("unloadOnOtherScenes", &M::unloadOnOtherScenes);
}

VEXO_REGISTER(BundlesSettingsData, engine::DataAsset) {
  using D = BundlesSettingsData;
  b.Field("manifest_state", &D::manifest_state)
      .Field("update_manifest_delay", &D::update_manifest_delay)
      .Field("debug_mode", &D::debug_mode)
      .Field("wait_network_for_sounds", &D::wait_network_for_sounds)
      .Field("global_bundle_storage_alernativePath", &D::global_bundle_storage_alernativePath)
      .Field("bundles", &D::bundles);
}

// The order matters: the localized bundle must be entry 0 and the other entry 1, to match
// localizedBundle and nonLocalizedBundle.
BundlesSettingsData::BundlesSettingsData() {
  ManagedBundle language(PathInfo{"main", ".locale"});
  language.localized = true;
  bundles.push_back(language);
  bundles.push_back(ManagedBundle(PathInfo{"main", "nonlanguage.locale"}));
}

namespace {
struct State {
  // Kept apart from settings because null settings are a valid result; without it a missing asset
  // would be looked up again on each access.
  bool loaded = false;
  const BundlesSettingsData* settings = nullptr;  // owned by the resource cache, or by `own`
  std::unique_ptr<BundlesSettingsData> own;
  std::vector<std::shared_ptr<ManagedBundle>> bundles;
  // Index of the next bundle to examine, so one past the bundle whose preparation is under way.
  int prepare_now = 0;
  bool zero_scene_hooked = false;
};
State& S() {
  static State s;
  return s;
}

// Works on copies of the records, so changes made to a live bundle don't reach the settings. Null
// data leaves an empty list that still counts as loaded.
void Install(const BundlesSettingsData* data) {
  auto& s = S();
  for (auto& b : s.bundles) b->Dispose();
  s.bundles.clear();
  s.settings = data;
  s.loaded = true;
  if (!data) return;
  for (const ManagedBundle& record : data->bundles) s.bundles.push_back(std::make_shared<ManagedBundle>(record));
  VexoDebugExtensions::SetEnabled(VexoDebug::AssetBundles, data->debug_mode);
}

void EnsureLoaded() {
  auto& s = S();
  if (s.loaded) return;
  const BundlesSettingsData* data = nullptr;
  if (VexoSettings::settings().asset_bundle_storage_enabled) {
    data = engine::Resources::Load<BundlesSettingsData>(BundlesManager::settings_path);
    if (!data)
      VexoDebugExtensions::Error(VexoDebug::AssetBundles, std::string("Bundle settings \"") +
                                                              BundlesManager::settings_path +
                                                              "\" are missing: content bundles have no bundle list.");
  }
  Install(data);
}

void OnZeroSceneUnloaded(engine::Scene* scene) { BundlesManager::ZeroSceneUnload(scene); }
// One shared constant, so that Remove is given the same handler Add was.
const engine::Delegate<void(engine::Scene*)> kZeroSceneHandler(&OnZeroSceneUnloaded);

void ResetManager() { BundlesManager::Reset(); }
}  // namespace
VEXO_ON_SHUTDOWN(ResetManager);

const BundlesSettingsData* BundlesManager::settings() {
  EnsureLoaded();
  return S().settings;
}

int BundlesManager::prepareNowIndex() { return S().prepare_now; }

ManagedBundle* BundlesManager::GetBundle(int index) {
  EnsureLoaded();
  auto& v = S().bundles;
  if (index < 0 || index >= static_cast<int>(v.size())) return nullptr;
  return v[static_cast<size_t>(index)].get();
}

ManagedBundle* BundlesManager::GetBundle(const std::string& name) {
  EnsureLoaded();
  // Compares the postfix alone, and the first match wins when several bundles share one.
  for (auto& b : S().bundles)
    if (b->path.postfix == name) return b.get();
  return nullptr;
}

int BundlesManager::CountBundles() {
  EnsureLoaded();
  return static_cast<int>(S().bundles.size());
}

// With an index outside the list nothing is loaded and the callback is dropped without being
// called.
void BundlesManager::LoadForNextScene(int index, LoadAssetBundle::Handler callback) {
  if (ManagedBundle* b = GetBundle(index)) b->OnNextLoad(std::move(callback)).LoadForNextScene();
}

void BundlesManager::LoadAsync(int index, LoadAssetBundle::Handler callback) {
  if (ManagedBundle* b = GetBundle(index)) b->OnNextLoad(std::move(callback)).LoadAsync();
}

// Makes two manifest requests: the first refreshes the language list, the second reloads the
// bundles and the scene.
void BundlesManager::UpdateAndReloadAllBundles() {
  MainManifest::GetManifest(ManifestHandler(&MainManifest::UpdateAvailableLanguagesList), true);
  MainManifest::GetManifest(ManifestHandler(&BundlesManager::ReloadAllBundlesAndScene), false);
}

void BundlesManager::ReloadAllBundlesAndScene(const engine::BundleManifest* manifest) {
  if (!manifest) return;
  for (auto& b : S().bundles) {
    if (!b->isLoaded()) continue;
    // The flag is false just while Unload runs and is restored before the reload is requested, so
    // the bundle keeps its configured value.
    bool all = b->dependentAllScenes;
    b->dependentAllScenes = false;
    b->Unload(false);
    b->dependentAllScenes = all;
    b->LoadForNextScene();
  }
  // Comes after the loop so that the reloads are already requested when the current scene is
  // entered again.
  SceneLoaderBase::SwitchToScene(SceneLoaderBase::GetCurrentSceneName(), -1);
}

void BundlesManager::StaticAwake() {
  AwakeStatic::Done<BundlesManager>();
  if (!VexoSettings::AllowedAssetBundles()) return;
  MainManifest::GetManifest(ManifestHandler(&BundlesManager::PrepareLoaders), false);
}
VEXO_STARTUP_AFTER_SCENE(BundlesManager::StaticAwake);

// The manifest itself is ignored, so a null one doesn't stop the preparation.
void BundlesManager::PrepareLoaders(const engine::BundleManifest*) {
  EnsureLoaded();
  // Iterates over a copy: the loop and its bundles survive even if the list is replaced meanwhile.
  for (auto& b : std::vector<std::shared_ptr<ManagedBundle>>(S().bundles)) b->InitDependentLogic();
  if (!S().zero_scene_hooked) {
    engine::SceneManager::scene_unloaded().Add(kZeroSceneHandler);
    S().zero_scene_hooked = true;
  }
}

// Other scenes leave the handler subscribed; the first unload of scene 0 removes it and starts the
// chain.
void BundlesManager::ZeroSceneUnload(engine::Scene* scene) {
  if (!scene || scene->build_index() != 0) return;
  engine::SceneManager::scene_unloaded().Remove(kZeroSceneHandler);
  S().zero_scene_hooked = false;
  PrepareNext(nullptr);
}

// Also the completion handler of the load it starts, and it ignores the bundle it is given, so a
// null result moves the chain on too. The index advances before the test: if bundle 1 of three
// needs loading, the first call skips 0, starts 1 and leaves prepare_now at 2, where the next call
// resumes.
void BundlesManager::PrepareNext(Bundle) {
  auto& s = S();
  while (s.prepare_now < static_cast<int>(s.bundles.size())) {
    auto b = s.bundles[static_cast<size_t>(s.prepare_now++)];
    if (b->IsNeedPrepareLoad()) {
      // Set before the load starts, so a load that completes at once still continues the chain.
      b->OnNextLoad(LoadAssetBundle::Handler(&BundlesManager::PrepareNext));
      b->LoadAsync();
      return;
    }
  }
}

void BundlesManager::AddReloadBundlesToHiddenMenu(engine::RectTransform* parent) {
  if (!parent || !VexoSettings::AllowedAssetBundles()) return;
  CanvasConstructor::AddButton(parent, "Update bundles", [] { UpdateAndReloadAllBundles(); });
}

void BundlesManager::Use(std::unique_ptr<BundlesSettingsData> data) {
  auto& s = S();
  // State::settings is a plain pointer, so ownership has to be held here for as long as the list
  // is in use.
  s.own = std::move(data);
  s.prepare_now = 0;
  Install(s.own.get());
}

void BundlesManager::Reset() {
  auto& s = S();
  // The engine is ending: what the bundles made (the voice clips) goes with
  // them, where Dispose would leave it to leak past the process's end.
  for (auto& b : s.bundles) {
    b->AbortLoad();
    b->Unload(true);
  }
  // Must precede the state reset, which clears the flag that tells whether the handler is
  // subscribed.
  if (s.zero_scene_hooked) engine::SceneManager::scene_unloaded().Remove(kZeroSceneHandler);
  s = State{};
}

}  // namespace Vexo::AssetBundles
