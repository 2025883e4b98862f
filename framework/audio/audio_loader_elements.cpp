/*
 * Loads lists of audio clips from the resource folder when they are first asked for and keeps them
 * until the asset is enabled again. CheckLoadAndGet drives the virtual AudioIsLoaded, Load and
 * GetClips, so each subclass decides what counts as loaded and when the English fallback is tried.
 */
#include "framework/audio/audio_loader_elements.h"

#include "engine/core/registry.h"

void BaseAudioLoaderElement::OnEnable() {
  enabled_once_ = true;
  Enabled();
}

BaseAudioLoaderElement::Clips BaseAudioLoaderElement::CheckLoadAndGet() {
  // A use before the first enable still runs Enabled, so the subclass resets its cache before the
  // checks below.
  if (!enabled_once_) OnEnable();
  Language current = Languages::GetLanguage();
  if (!AudioIsLoaded(current)) Load(current);
  if (!AudioIsLoaded(current)) Load(Language::English);
  return GetClips();
}

std::string BaseAudioLoaderElement::LanguageFolder(Language language, const std::string& rest) {
  return Languages::NameOf(language) + "/" + rest;
}

BaseAudioLoaderElement::Clips BaseAudioLoaderElement::LoadFolder(const std::string& path) {
  return engine::Resources::LoadAll<engine::AudioClip>(path);
}

void MultiLanguageAudioElement::Load(Language language) {
  clips = LoadFolder(LanguageFolder(language, folderPath));
  // An empty folder is marked as None, so the check in CheckLoadAndGet fails for a real language
  // and English is loaded next.
  currentLoadedLanguage = clips.empty() ? Language::None : language;
}

void MultiLanguageSelectorAudioElement::Load(Language language) {
  clips.clear();
  for (auto& entry : filesPaths)
    if (auto* clip = engine::Resources::Load<engine::AudioClip>(LanguageFolder(language, entry))) clips.push_back(clip);
  currentLanguage = clips.empty() ? Language::None : language;
}

void MultiLanguageSingleClipAudioElement::Load(Language language) {
  // The list has one entry even when the clip is missing, so the English fallback does not run for
  // this type.
  clips = {engine::Resources::Load<engine::AudioClip>(LanguageFolder(language, GetClipPath()))};
}

VEXO_REGISTER(BaseAudioLoaderElement, engine::DataAsset) { b.Field("folderPath", &BaseAudioLoaderElement::folderPath); }
VEXO_REGISTER(SingleLanguageAudioElement, BaseAudioLoaderElement) {
  b.Field("language", &SingleLanguageAudioElement::language);
}
VEXO_REGISTER(MultiLanguageAudioElement, BaseAudioLoaderElement) {}
VEXO_REGISTER(MultiLanguageSelectorAudioElement, BaseAudioLoaderElement) {
  b.Field("filesPaths", &MultiLanguageSelectorAudioElement::filesPaths);
}
VEXO_REGISTER(MultiLanguageSingleClipAudioElement, BaseAudioLoaderElement) {
  b.Field("fileName", &MultiLanguageSingleClipAudioElement::fileName);
}
VEXO_REGISTER(NoneLanguageAudioElement, BaseAudioLoaderElement) {}
