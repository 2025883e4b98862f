#pragma once
// Small data assets that name a folder of clips in the resource folder and
// load them for the current language (with the English fallback) or for no
// language. They cache what they loaded until the asset is enabled again,
// apart from the framework's clip storage.
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/audio/audio_clip.h"
#include "framework/localization/languages.h"

class BaseAudioLoaderElement : public engine::DataAsset {
 public:
  using Language = Languages::Language;
  using Clips = std::vector<engine::AudioClip*>;

  std::string folderPath;
  const std::string& FolderPath() const { return folderPath; }
  void FolderPath(std::string path) { folderPath = std::move(path); }

  // What the asset does each time it is enabled (and before its first use).
  void OnEnable();
  // Both forms use the current language.
  Clips CheckLoadAndGet();
  Clips CheckLoadAndGet(Language) { return CheckLoadAndGet(); }

  virtual void Enabled() = 0;
  virtual Clips GetClips() = 0;
  virtual void Load(Language language) = 0;
  virtual bool AudioIsLoaded(Language language) = 0;

 protected:
  static std::string LanguageFolder(Language language, const std::string& rest);
  static Clips LoadFolder(const std::string& path);

 private:
  bool enabled_once_ = false;
};

// The clips of one fixed language, whatever the current one is.
class SingleLanguageAudioElement : public BaseAudioLoaderElement {
 public:
  Language language = Language::English;
  Clips clips;
  Language GetLanguage() const { return language; }
  std::string GetFullPath() const { return LanguageFolder(language, folderPath); }
  void Enabled() override { clips.clear(); }
  Clips GetClips() override { return clips; }
  void Load(Language) override { clips = LoadFolder(GetFullPath()); }
  bool AudioIsLoaded(Language) override { return !clips.empty(); }
};

class MultiLanguageAudioElement : public BaseAudioLoaderElement {
 public:
  Clips clips;
  Language currentLoadedLanguage = Language::None;
  void Enabled() override { currentLoadedLanguage = Language::None; }
  Clips GetClips() override { return clips; }
  void Load(Language language) override;
  bool AudioIsLoaded(Language language) override { return language == currentLoadedLanguage; }
};

// One clip per entry, in entry order; missing ones are left out.
class MultiLanguageSelectorAudioElement : public BaseAudioLoaderElement {
 public:
  std::vector<std::string> filesPaths;
  Clips clips;
  Language currentLanguage = Language::None;
  void Enabled() override { currentLanguage = Language::None; }
  Clips GetClips() override { return clips; }
  void Load(Language language) override;
  bool AudioIsLoaded(Language language) override { return language == currentLanguage; }
};

// One clip; a missing one still counts as loaded (a one-entry list holding null).
class MultiLanguageSingleClipAudioElement : public BaseAudioLoaderElement {
 public:
  std::string fileName;
  Clips clips;
  const std::string& FileName() const { return fileName; }
  std::string GetClipPath() const { return folderPath + "/" + fileName; }
  void Enabled() override { clips.clear(); }
  Clips GetClips() override { return clips; }
  void Load(Language language) override;
  bool AudioIsLoaded(Language) override { return !clips.empty(); }
};

class NoneLanguageAudioElement : public BaseAudioLoaderElement {
 public:
  Clips clips;
  void Enabled() override { clips.clear(); }
  Clips GetClips() override { return clips; }
  void Load(Language) override { clips = LoadFolder(folderPath); }
  bool AudioIsLoaded(Language) override { return !clips.empty(); }
};
