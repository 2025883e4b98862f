/*
 * Keeps one process-wide copy of the main manifest together with the request that fetches it.
 * GetManifest answers from that copy, joins a running loader or starts a new one.
 * LoadManifestBundle turns the fetched bundle into a manifest and reports it to BufferManifest,
 * which stores it, and to the callers that wait. UpdateAvailableLanguagesList then reads the
 * languages on offer out of the bundle names.
 */
#include "framework/asset_bundles/main_manifest.h"

#include "engine/net/network.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/startup.h"
#include "framework/asset_bundles/bundles_manager.h"
#include "framework/core/exceptions.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/path_info.h"
#include "framework/core/utils.h"
#include "framework/core/vexo_debug.h"
#include "framework/core/vexo_settings.h"

namespace Vexo::AssetBundles {

using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
struct ManifestState {
  std::optional<engine::BundleManifest> instance;
  MainManifest::State state = MainManifest::State::Empty;
  // Set while a request runs; this is what makes later callers join it instead of starting
  // another.
  std::shared_ptr<LoadManifestBundle> loader;
};
ManifestState& S() {
  static ManifestState s;
  return s;
}
void ResetManifest() { MainManifest::Reset(); }
}  // namespace
VEXO_ON_SHUTDOWN(ResetManifest);

// ---- LoadManifestBundle ----

LoadManifestBundle::LoadManifestBundle() : LoadManifestBundle(GetMainManifestURL()) {}

LoadManifestBundle::LoadManifestBundle(std::string url) : LoadAssetBundle(std::move(url)) {
  AllowUpdateApp(false);
  AllowRestartAfterError(0);
  OnLoadDone += Handler(this, [this](Bundle b) { OnBundleLoadDone(std::move(b)); });
}

LoadManifestBundle& LoadManifestBundle::OnComplete(ManifestHandler callback) {
  OnManifestDone += std::move(callback);
  return *this;
}

void LoadManifestBundle::OnBundleLoadDone(Bundle bundle) {
  const engine::BundleManifest* result = nullptr;
  if (bundle) {
    manifest_ = engine::BundleManifest::LoadFrom(*bundle);
    // Points into this loader, so a handler that wants to keep the manifest must copy it, as
    // BufferManifest does.
    if (manifest_) result = &*manifest_;
    // The manifest is kept as a value; the bundle goes on the next frame.
    NextFrameCall::Add(NextFrameCall::Action(this, [bundle] { bundle->Unload(false); }));
  }
  // Sent with null after a failure too, so that waiting callers get their answer.
  OnManifestDone.InvokeAndClear(result);
}

std::string LoadManifestBundle::GetMainManifestURL() {
  const BundlesSettingsData* s = BundlesManager::settings();
  PathInfo p{s && !s->bundles.empty() ? s->bundles[0].path.prefix : PathInfoExtensions::main_project_folder,
             PathInfoExtensions::GetPlatformFolderName()};
  return PathInfoExtensions::Path(p, Languages::Language::None);
}

// ---- MainManifest ----

bool MainManifest::IsEnabledManifestLogic() {
  if (!VexoSettings::settings().asset_bundle_storage_enabled) return false;
  const BundlesSettingsData* s = BundlesManager::settings();
  return s && !BundleManifestStateExtension::HasState(s->manifest_state, ManifestLogic::Disabled);
}

MainManifest::State MainManifest::GetState() { return S().state; }

const engine::BundleManifest* MainManifest::instance() { return S().instance ? &*S().instance : nullptr; }

// The next request fetches again, but from Unloaded instead of Empty it leaves the version counter
// alone unless forced, so it asks for the same version.
void MainManifest::Unload() {
  S().instance.reset();
  S().state = State::Unloaded;
}

// The callback may run before this returns, namely when the answer is already known or the
// manifest logic is disabled; the result is then null.
std::shared_ptr<LoadManifestBundle> MainManifest::GetManifest(ManifestHandler result_call, bool force_up_version) {
  if (!result_call) throw ArgumentNullException("resul_call");
  auto& s = S();
  // NotFound is remembered like Loaded: a failed fetch is not repeated until a caller forces it or
  // the state is reset.
  if (!force_up_version && (s.state == State::Loaded || s.state == State::NotFound)) {
    result_call(instance());
    return nullptr;
  }
  // A forced request joins the running loader as well and does not step the counter.
  if (s.loader) {
    s.loader->OnComplete(std::move(result_call));
    return s.loader;
  }
  if (!IsEnabledManifestLogic()) {
    s.state = State::NotFound;
    result_call(nullptr);
    return nullptr;
  }
  // Not null here, since IsEnabledManifestLogic has just refused missing settings.
  const BundlesSettingsData* bs = BundlesManager::settings();
  int k = engine::Prefs::GetInt(lastManifestCachePref, 0) % 15;
  // The remainder keeps the sign of the stored value: -4 stays -4 and becomes 11, so k lies in 0
  // to 14.
  if (k < 0) k += 15;
  bool reachable = engine::Network::reachability() != engine::NetworkReachability::NotReachable;
  // Offline the counter stays put, because a new version would have no cached copy to fall back
  // on.
  if (reachable &&
      (force_up_version ||
       (s.state == State::Empty && (bs->update_manifest_delay <= 0 ||
                                    Utils::HasTimePassedDays(timeCheckManifestPref, bs->update_manifest_delay))))) {
    ++k;
    engine::Prefs::SetInt(lastManifestCachePref, k);
    if (bs->update_manifest_delay > 0) Utils::SetCurrentTimeToPref(timeCheckManifestPref);
    NextFrameCall::SavePrefs();
  }
  s.state = State::Empty;
  auto loader = std::make_shared<LoadManifestBundle>();
  s.loader = loader;
  // Registered ahead of the caller's callback, which relies on it: InitLanguage reads GetState
  // while handling the manifest.
  loader->OnComplete(ManifestHandler(&MainManifest::BufferManifest));
  loader->OnComplete(std::move(result_call));
  // If 7 is stored and a check is due, k becomes 8 and the version is 9 times the global one. The
  // next start within the delay reads 8, arrives at the same version and can use the cached copy.
  loader->SetVersion(VexoSettings::settings().global_assets_version() * static_cast<uint32_t>(k + 1));
  loader->AllowRestartAfterError(0).AllowUpdateApp(false).SetWaitNetworkReachable(bs->wait_network_for_sounds);
  loader->LoadOnZeroScene();
  return loader;
}

void MainManifest::BufferManifest(const engine::BundleManifest* manifest) {
  auto& s = S();
  if (manifest) {
    s.instance = *manifest;
    s.state = State::Loaded;
  } else {
    s.instance.reset();
    s.state = State::NotFound;
  }
  // Released last, because the manifest passed in may live inside this loader.
  s.loader.reset();
}

// Starts from the languages stored locally and adds those found by cutting the postfix off bundle
// names. With the postfix "_snd", "English_snd" leaves "English" to parse, while "_snd" alone or a
// name with another ending counts as no language.
std::optional<std::vector<Languages::Language>> MainManifest::GetAvailableInManifes(
    const engine::BundleManifest* manifest, std::vector<std::string>* not_localized_result) {
  if (!manifest) {
    VexoDebugExtensions::Warning(VexoDebug::AssetBundles,
                                 "Main Asset Bundle Manifest are not found and added available languages "
                                 "skipped.\nAsset Bundle with main Manifest must be placed: " +
                                     LoadManifestBundle::GetMainManifestURL());
    return std::nullopt;
  }
  std::vector<Languages::Language> list = VexoSettings::settings().localized_local_storage;
  const BundlesSettingsData* bs = BundlesManager::settings();
  std::string postfix = bs && !bs->bundles.empty() ? bs->bundles[0].path.postfix : std::string();
  for (const std::string& name : manifest->GetAllAssetBundles()) {
    Languages::Language l = Languages::Language::None;
    bool ok = name.size() > postfix.size() &&
              name.compare(name.size() - postfix.size(), postfix.size(), postfix) == 0 &&
              Languages::TryParse(name.substr(0, name.size() - postfix.size()), l) && l != Languages::Language::None;
    if (!ok) {
      if (not_localized_result) not_localized_result->push_back(name);
      continue;
    }
    if (std::find(list.begin(), list.end(), l) == list.end()) list.push_back(l);
  }
  return list;
}

void MainManifest::UpdateAvailableLanguagesList(const engine::BundleManifest* manifest) {
  const BundlesSettingsData* bs = BundlesManager::settings();
  if (!manifest || !bs || !BundleManifestStateExtension::HasState(bs->manifest_state, ManifestLogic::CheckLanguages))
    return;
  if (auto list = GetAvailableInManifes(manifest, nullptr)) Languages::OverrideAvailableLanguages(std::move(*list));
}

void MainManifest::Reset() {
  auto& s = S();
  // The running loader is disposed before the state that holds it is replaced; afterwards the
  // state is Empty again.
  if (s.loader) s.loader->Dispose();
  s = ManifestState{};
}

}  // namespace Vexo::AssetBundles
