/*
 * Turns the audio assets of the managed bundles into the tables that clip lookups read. Building
 * the storage asks for the main manifest; its answer starts the shared bundle's load and picks the
 * language, and a finished bundle goes to a LoadAudioAsync, which collects the clips over several
 * frames and hands them to BufferClips. Requests can overlap, so callbacks compare live_ with the
 * storage they were made for, and language results compare their language with target_lang;
 * whatever is out of date is dropped.
 */
#include "framework/asset_bundles/localization_bundles.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/runtime/startup.h"
#include "framework/asset_bundles/bundles_manager.h"
#include "framework/asset_bundles/main_manifest.h"
#include "framework/core/awake_static.h"
#include "framework/core/path_info.h"
#include "framework/core/vexo_debug.h"
#include "framework/core/vexo_settings.h"
#include "framework/scene_management/scene_loader_base.h"

namespace Vexo::AssetBundles {

using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
// The last dot decides and case is ignored: "vo/intro.v2.OGG" gives "ogg" and passes, while a name
// without a dot is refused.
bool IsClipName(const std::string& name) {
  size_t dot = name.find_last_of('.');
  if (dot == std::string::npos) return false;
  std::string ext = name.substr(dot + 1);
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == "ogg" || ext == "wav";
}
bool WaitNetwork() {
  const BundlesSettingsData* s = BundlesManager::settings();
  return s && s->wait_network_for_sounds;
}
}  // namespace

LocalizationBundles::LocalizationBundles() {
  // Set before the manifest is asked for: GetManifest can call back before it returns, and the
  // callback does nothing unless live_ is already this storage.
  live_ = this;
  MainManifest::GetManifest(ManifestHandler(this,
                                            [this](const engine::BundleManifest* m) {
                                              if (live_ == this) InitMainManifest(m);
                                            }),
                            false);
}

LocalizationBundles::~LocalizationBundles() {
  // A storage built later has already put itself in live_ and must stay there.
  if (live_ == this) live_ = nullptr;
}

LocalizationBundles::Language LocalizationBundles::GetLoadedLang() const {
  // During a load this is the language asked for, not the one whose clips are in the table.
  return target_lang != Language::None ? target_lang : Languages::DetectLanguage(true);
}

bool LocalizationBundles::TryGetSoundLang(const std::string& name, engine::AudioClip*& clip) const {
  // A clip whose bundle is gone counts as missing.
  return LocalizationStorage::TryGetSoundLang(name, clip) && clip;
}

std::string LocalizationBundles::GetLangBundlePath(Language language) {
  if (language == Language::None) return {};
  ManagedBundle* b = BundlesManager::GetBundle(BundlesManager::localizedBundle);
  return b ? PathInfoExtensions::Path(b->path, language) : std::string();
}

void LocalizationBundles::InitMainManifest(const engine::BundleManifest* manifest) {
  if (ManagedBundle* shared = BundlesManager::GetBundle(BundlesManager::nonLocalizedBundle)) {
    shared->OnEachLoad(LoadAssetBundle::Handler(this, [this](Bundle b) {
      if (live_ == this) InitNonLanguage(std::move(b));
    }));
    shared->WaitNetworkReachable(WaitNetwork()).LoadOnZeroScene();
  }
  // Goes before the language choice, because InitLanguage asks whether a language is available. A
  // null manifest leaves the list as it was.
  MainManifest::UpdateAvailableLanguagesList(manifest);
  InitLanguage(Languages::GetOverrideLanguage(Languages::DetectLanguage(false)));
}

// Resolves the wanted language to one that can be had, then requests its bundle. If French is
// wanted but a loaded manifest does not offer it, a storage holding German makes German the target
// again; one holding nothing tries the main language, and if French is itself the main language it
// logs an error and stops.
void LocalizationBundles::InitLanguage(Language required_lang) {
  if (required_lang == target_lang) return;
  ManagedBundle* b0 = BundlesManager::GetBundle(BundlesManager::localizedBundle);
  // The running fetch was for the old target, so its loader is dropped; a bundle already in memory
  // stays.
  if (target_lang != Language::None && b0) b0->AbortLoad();
  Language main = Languages::GetMainLanguage();
  bool manifest_loaded = MainManifest::GetState() == MainManifest::State::Loaded;
  if (manifest_loaded && !Languages::IsAvailable(required_lang)) {
    if (loaded_lang != Language::None) {
      target_lang = loaded_lang;
      OnTargetChanged.Invoke(target_lang);
      return;
    }
    if (required_lang == main) {
      VexoDebugExtensions::Error(VexoDebug::AssetBundles, "Initialization language are skipped because " +
                                                              Languages::NameOf(required_lang) + " bundles not found.");
      return;
    }
    required_lang = main;
  }
  target_lang = required_lang;
  OnTargetChanged.Invoke(required_lang);
  // Going back to the language whose clips are loaded needs no fetch: the new target alone makes
  // IsLanguageReady true again.
  if (required_lang == loaded_lang || !b0) return;
  // Without a manifest nobody knows whether a language other than the main one exists, so its load
  // gets 0 restarts instead of 3.
  bool allow = manifest_loaded || target_lang == main;
  Language language = target_lang;
  // One pending request per storage: a handler from an earlier request goes first.
  b0->SetTargetLang(language)
      .Unsubscripted(LoadAssetBundle::Handler(this, [](Bundle) {}))
      .OnNextLoad(LoadAssetBundle::Handler(this,
                                           [this, language](Bundle b) {
                                             if (live_ == this) InitLanguage(std::move(b), language);
                                           }))
      .AllowRestartAfterError(allow)
      .AllowUpdateApp(allow)
      .WaitNetworkReachable(WaitNetwork())
      .LoadOnZeroScene();
}

// A null bundle ends here if some language is already loaded. With none loaded the main language
// is tried next, and if the main language is the one that failed, SetReadyLanguage is told so with
// false.
void LocalizationBundles::InitLanguage(Bundle loaded_bundle, Language language) {
  if (language != target_lang) return;  // another language was asked for meanwhile
  if (loaded_bundle) {
    // The previous language's bundle goes with its clips once this one is kept.
    language_sounds.clear();
    auto load = std::make_shared<LoadAudioAsync>(true, this, std::move(loaded_bundle), language);
    load->Load();
    return;
  }
  const BundlesSettingsData* s = BundlesManager::settings();
  if (s && s->debug_mode)
    VexoDebugExtensions::Warning(VexoDebug::AssetBundles, "InitLanguage failure - AssetBundle is null!");
  if (loaded_lang != Language::None) return;
  Language main = Languages::GetMainLanguage();
  if (target_lang == main) {
    SetReadyLanguage(main, false);
    return;
  }
  // With no target set, the call below skips AbortLoad for the request that has just finished.
  target_lang = Language::None;
  InitLanguage(main);
}

void LocalizationBundles::InitNonLanguage(Bundle loaded_bundle) {
  if (!loaded_bundle) {
    VexoDebugExtensions::Error(VexoDebug::AssetBundles, "InitNonLanguage failure - AssetBundle is null!");
    return;
  }
  auto load = std::make_shared<LoadAudioAsync>(false, this, std::move(loaded_bundle), Language::None);
  load->Load();
}

void LocalizationBundles::LanguageBundleFreeMemory() {
  // The table points at clips of this bundle, so it is emptied before Unload(true) takes them
  // away.
  language_sounds.clear();
  if (ManagedBundle* b0 = BundlesManager::GetBundle(BundlesManager::localizedBundle)) b0->Unload(true);
  loaded_lang = Language::None;
}

// Swaps a finished extraction into its table. An empty list logs an error and leaves the table
// untouched, yet a localized one still reaches SetReadyLanguage, so a bundle without clips
// completes the request too.
void LocalizationBundles::BufferClips(const std::vector<engine::AudioClip*>& clips, bool localized, Language language,
                                      const std::string& bundle_name) {
  if (localized && language != target_lang) return;  // a late extraction of a language no longer wanted
  Table& table = localized ? language_sounds : nonlanguage_sounds;
  if (!clips.empty()) {
    table.clear();
    for (engine::AudioClip* c : clips) AddSound(c, table);
    VexoDebugExtensions::Log(VexoDebug::AssetBundles, std::string(localized ? "Language" : "Shared") + " clips from " +
                                                          bundle_name + ": " + std::to_string(clips.size()));
  } else {
    VexoDebugExtensions::Error(VexoDebug::AssetBundles, std::string(localized ? "Localized" : "Non-Localized") +
                                                            " AssetBundle have no AudioClips");
  }
  if (localized) SetReadyLanguage(language, true);
}

// ---- LoadAudioAsync ----

LocalizationBundles::LoadAudioAsync::LoadAudioAsync(bool l, LocalizationBundles* h, Bundle b, Language lang)
    : LoadableObject("clips:" + (b ? b->name() : std::string())),
      localized(l),
      handler(h),
      bundle(std::move(b)),
      language(lang) {}

float LocalizationBundles::LoadAudioAsync::progress() const {
  // Tested first because a bundle without clips has total 0 and would otherwise stay at 0. While
  // running, 80 of 320 clips gives 0.25.
  if (isDone_) return 1;
  return total ? static_cast<float>(loaded) / static_cast<float>(total) : 0.0f;
}

engine::Routine LocalizationBundles::LoadAudioAsync::GetInstruction() {
  return Run(std::static_pointer_cast<LoadAudioAsync>(shared_from_this()));
}

void LocalizationBundles::LoadAudioAsync::Load() {
  // Starts at once; the next transition waits for it too.
  LoadAsync();
  SceneManagement::SceneLoaderBase::AddLoadable(shared_from_this());
}

// Takes the shared pointer by value, so the coroutine's own frame keeps the object and its bundle
// alive between frames.
engine::Routine LocalizationBundles::LoadAudioAsync::Run(std::shared_ptr<LoadAudioAsync> self) {
  std::vector<std::string> names;
  for (auto& n : self->bundle->GetAllAssetNames())
    if (IsClipName(n)) names.push_back(n);
  self->total = names.size();
  std::vector<engine::AudioClip*> clips;
  // A batch a frame keeps the loading screen moving; a clip is its entry's
  // bytes (decoded when first played), so a few hundred take a few frames,
  // not one frame each (327 clips were 5.5 s of loading screen).
  constexpr size_t kClipsPerFrame = 16;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& n = names[i];
    // Index 0 yields too, so no clip is read in the first step; 327 clips yield at 0, 16 and so on
    // up to 320, 21 times in all.
    if (i % kClipsPerFrame == 0) co_yield nullptr;
    // Other code runs during a yield and may replace the storage or unload the bundle, so both are
    // tested before the next clip is read.
    if (live_ != self->handler || !self->bundle->is_loaded()) co_return;
    if (auto* clip = self->bundle->LoadAsset<engine::AudioClip>(n)) clips.push_back(clip);
    // Clips that failed to load count as well, so that progress can reach the total.
    ++self->loaded;
  }
  // Tested again because a bundle without clip names never enters the loop. The handler is a raw
  // pointer and may be used just while it is the live storage.
  if (live_ == self->handler) self->handler->BufferClips(clips, self->localized, self->language, self->bundle->name());
}

// ---- start-up ----

void LocalizationBundlesStorage::Init() {
  AwakeStatic::Done<LocalizationBundlesStorage>();
  if (VexoSettings::settings().asset_bundle_storage_enabled)
    LocalizationManager::Initialize(std::make_unique<LocalizationBundles>(), Languages::Language::None);
}
VEXO_STARTUP_AFTER_SCENE(LocalizationBundlesStorage::Init);

}  // namespace Vexo::AssetBundles
