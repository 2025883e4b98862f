#pragma once
// The clip storage over the two managed bundles: bundle 0 holds one
// language's voice clips, bundle 1 the clips every language shares. It picks
// the start language once the main manifest is known, loads the language's
// bundle behind a transition, falls back to the main language when a bundle
// cannot be had, and tells listeners which language it is loading.
#include <memory>
#include <string>

#include "engine/bundles/bundle_manifest.h"
#include "framework/asset_bundles/load_asset_bundle.h"
#include "framework/localization/localization_manager.h"

namespace Vexo::AssetBundles {

class LocalizationBundles : public Localization::LocalizationStorage {
 public:
  LocalizationBundles();
  ~LocalizationBundles() override;

  // The language being loaded or last asked for.
  Language target_lang = Language::None;
  // Raised whenever a language request sets the target.
  SafeEvent<Language> OnTargetChanged;

  void InitLanguage() override {}
  void InitLanguage(Language required_lang) override;
  Language GetLoadedLang() const override;
  bool IsLanguageReady() const override { return target_lang == loaded_lang && loaded_lang != Language::None; }
  bool TryGetSoundLang(const std::string& name, engine::AudioClip*& clip) const override;

  void InitMainManifest(const engine::BundleManifest* manifest);
  // Bundle 0 completed for `language`.
  void InitLanguage(Bundle loaded_bundle, Language language);
  void InitNonLanguage(Bundle loaded_bundle);
  void LanguageBundleFreeMemory();
  static std::string GetLangBundlePath(Language language);

  // Extraction of a bundle's clips; carries the language it was started for.
  class LoadAudioAsync : public LoadableObject {
   public:
    LoadAudioAsync(bool localized, LocalizationBundles* handler, Bundle bundle, Language language);
    float progress() const override;
    engine::Routine GetInstruction() override;
    static engine::Routine Run(std::shared_ptr<LoadAudioAsync> self);
    void Load();

    bool localized;
    LocalizationBundles* handler;
    Bundle bundle;
    Language language;
    size_t total = 0, loaded = 0;
  };

  // The storage alive now (null before it is installed and after it is gone).
  static LocalizationBundles* live() { return live_; }

 private:
  void BufferClips(const std::vector<engine::AudioClip*>& clips, bool localized, Language language,
                   const std::string& bundle_name);
  static inline LocalizationBundles* live_ = nullptr;
};

class LocalizationBundlesStorage {
 public:
  static void Init();
};

}  // namespace Vexo::AssetBundles
