/*
 * Answers requests for texts and voice clips in the current language. A storage fills its clip
 * tables and then calls SetReadyLanguage, which asks for the matching text table, saves the choice
 * if told to and raises the language event. The text loader's outcome comes in through
 * ResultLoadTextHandler, during that call or later, and a failed table can lead to a request for
 * the main language's. Storage, text table and request flags are static and shared, so the order
 * in which they are set decides whether a late table is kept.
 */
#include "framework/localization/localization_manager.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/runtime/startup.h"
#include "framework/core/awake_static.h"
#include "framework/core/exceptions.h"
#include "framework/core/vexo_debug.h"
#include "framework/core/vexo_settings.h"

namespace Vexo {
namespace Localization {

using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

std::string LocalizationStorage::Key(const std::string& name) {
  std::string k = name;
  // Folding goes byte by byte; the unsigned char parameter matters because std::tolower is
  // undefined for negative values, which plain char can give for non-ASCII bytes.
  std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return k;
}

namespace {
// A clip's name is its resource path; the table wants the file name alone.
std::string ClipName(const engine::AudioClip* clip) {
  const std::string& n = clip->name();
  size_t slash = n.find_last_of('/');
  return slash == std::string::npos ? n : n.substr(slash + 1);
}
}  // namespace

LocalizationStorage::Language LocalizationStorage::GetLoadedLang() const {
  return loaded_lang != Language::None ? loaded_lang : Languages::DetectLanguage(false);
}

bool LocalizationStorage::TryGetSoundLang(const std::string& name, engine::AudioClip*& clip) const {
  clip = nullptr;
  auto it = language_sounds.find(Key(name));
  if (it == language_sounds.end()) return false;
  clip = it->second.get();
  return true;
}

bool LocalizationStorage::TryGetSoundNonLang(const std::string& name, engine::AudioClip*& clip) const {
  clip = nullptr;
  // An empty shared table answers true with a null clip, so GetSound returns null here without
  // logging that the sound is missing.
  if (nonlanguage_sounds.empty()) return true;
  auto it = nonlanguage_sounds.find(Key(name));
  if (it == nonlanguage_sounds.end()) return false;
  clip = it->second.get();
  return true;
}

void LocalizationStorage::AddSound(engine::AudioClip* clip, Table& table) {
  if (!clip) return;
  std::string name = ClipName(clip);
  std::string key = Key(name);
  try {
    // The duplicate is thrown and caught in the same function, so it is logged like other failures
    // and the caller's loop goes on to the next clip.
    if (table.count(key))
      throw ArgumentException("An item with the same key has already been added. Key: " + key, "key");
    table.emplace(key, engine::Ref<engine::AudioClip>(clip));
  } catch (const std::exception& e) {
    VexoDebugExtensions::Exception(VexoDebug::Localization, "Can't add sound [" + name + "]", e);
  }
}

void LocalizationStorage::RaiseLanguageLoaded(Language language) { OnLanguageLoaded.Invoke(language); }

// Order matters: loaded_lang changes first so that GetLoadedLang already answers the new language
// to the loader and to listeners. While readying_ is above zero, a table that arrives during
// InitLanguageText does not raise the event itself, which leaves the one raise at the end. None
// just marks the storage as not ready, without an event.
void LocalizationStorage::SetReadyLanguage(Language language, bool save) {
  loaded_lang = language;
  if (language == Language::None) return;
  ++LocalizationManager::readying_;
  LocalizationManager::InitLanguageText(language);
  if (save) Languages::SaveSetting(language);
  --LocalizationManager::readying_;
  RaiseLanguageLoaded(language);
}

LocalizationResources::LocalizationResources() {
  for (engine::AudioClip* clip : engine::AudioClip::LoadAll(nonlanguage_path)) AddSound(clip, nonlanguage_sounds);
}

void LocalizationResources::InitLanguage() { InitLanguage(Languages::DetectLanguage(true)); }

void LocalizationResources::InitLanguage(Language required_lang) {
  if (required_lang == loaded_lang) return;
  if (Languages::IsAvailable(required_lang)) {
    LoadLanguage(required_lang);
    return;
  }
  VexoDebugExtensions::Error(VexoDebug::Localization,
                             "Language are not available for project " + Languages::NameOf(required_lang));
  // The refused request leaves the current language in place: it is announced again but not saved.
  // If none was loaded yet, SetReadyLanguage returns before raising the event.
  SetReadyLanguage(loaded_lang, false);
}

void LocalizationResources::LoadLanguage(Language language) {
  // The old clips have to go first, because AddSound refuses a name already present and the
  // previous language's clip would stay.
  language_sounds.clear();
  std::string name = Languages::NameOf(language);
  auto clips = engine::AudioClip::LoadAll(std::string(multilanguage_path) + name + "/");
  VexoDebugExtensions::Log(VexoDebug::Localization, "Initialization resources for " + name);
  for (engine::AudioClip* clip : clips) AddSound(clip, language_sounds);
  SetReadyLanguage(language, true);
}

void InitLocalization::Init() {
  AwakeStatic::Done<InitLocalization>();
  if (!VexoSettings::settings().asset_bundle_storage_enabled)
    LocalizationManager::Initialize(std::make_unique<LocalizationResources>(), Languages::Language::None);
}

VEXO_STARTUP_AFTER_SCENE(InitLocalization::Init);

}  // namespace Localization

using Localization::LocalizationText;
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

void LocalizationManager::Initialize(std::unique_ptr<Localization::LocalizationStorage> storage_handler,
                                     Language target) {
  // The storage is installed before its language is initialised, because the text handler and
  // listeners reached from InitLanguage look it up through storage_.
  storage_ = std::move(storage_handler);
  if (!storage_) return;
  if (target == Language::None)
    storage_->InitLanguage();
  else
    storage_->InitLanguage(target);
}

LocalizationManager::Language LocalizationManager::GetLanguage() {
  return storage_ ? storage_->GetLoadedLang() : Languages::DetectLanguage(false);
}

void LocalizationManager::SetLanguage(Language language) {
  if (storage_) storage_->InitLanguage(language);
}

std::string LocalizationManager::GetString(const std::string& key, const std::string& def_value) {
  if (localization_text_) return localization_text_->Get(key, def_value);
  if (VexoSettings::settings().locale_text_format != TextFormat::none)
    VexoDebugExtensions::Error(VexoDebug::Localization,
                               "You try to get the string [" + key + "] early. " + earlyTryMessage);
  return def_value;
}

std::string LocalizationManager::GetString(const std::string& key) { return GetString(key, LocalizationText::empty); }

engine::AudioClip* LocalizationManager::GetSound(const std::string& name) {
  if (!storage_) {
    VexoDebugExtensions::Error(VexoDebug::Localization,
                               "You try to get the AudioClip [" + name + "] early. " + earlyTryMessage);
    return nullptr;
  }
  engine::AudioClip* clip = nullptr;
  if (storage_->TryGetSoundLang(name, clip)) return clip;
  if (storage_->TryGetSoundNonLang(name, clip)) return clip;
  VexoDebugExtensions::Error(VexoDebug::Localization, "Sound [" + name + "] not found!");
  return nullptr;
}

void LocalizationManager::AddSound(engine::AudioClip* clip, bool multilanguage) {
  if (!clip) {
    VexoDebugExtensions::Error(VexoDebug::Localization, "You try to add the NULL AudioClip");
    return;
  }
  if (!storage_) {
    VexoDebugExtensions::Error(VexoDebug::Localization,
                               "You try to add the AudioClip [" + clip->name() + "] early. " + earlyTryMessage);
    return;
  }
  Localization::LocalizationStorage::AddSound(clip,
                                              multilanguage ? storage_->language_sounds : storage_->nonlanguage_sounds);
}

LocalizationManager::Language LocalizationManager::loaded_text_lang() {
  return localization_text_ ? localization_text_->loaded_lang : Language::None;
}

std::string LocalizationManager::FileExtension(TextFormat format) {
  switch (format) {
    case TextFormat::JsonSingleRoot:
    case TextFormat::JsonSeveralRoot:
      return ".json";
    case TextFormat::XmlSingleRoot:
    case TextFormat::XmlSeveralRoot:
      return ".xml";
    default:
      return "";
  }
}

void LocalizationManager::ResultLoadTextHandler(std::unique_ptr<LocalizationText> result, bool successfully,
                                                Language language, const std::string& unreadable) {
  Language main = Languages::GetMainLanguage();
  if (successfully && result) {
    // A table is late when another language has been asked for since. If A is requested and then
    // B, A's table is dropped on arrival, unless A is the main language and is standing in for B
    // after B failed. With no request recorded, the table is accepted.
    if (text_wanted_ != Language::None && language != text_wanted_ && !(text_fallback_ && language == main)) {
      VexoDebugExtensions::Log(VexoDebug::Localization,
                               "Text table for " + Languages::NameOf(language) + " came late and is dropped");
      return;
    }
    result->loaded_lang = language;
    localization_text_ = std::move(result);
    // Texts already on screen were drawn from the old table; tell them, unless
    // the language's own ready notice is still to come.
    if (readying_ == 0 && storage_ && storage_->IsLanguageReady())
      Localization::LocalizationStorage::RaiseLanguageLoaded(storage_->loaded_lang);
    return;
  }
  // The main language's table is requested if the failed language is still the wanted one or no
  // request is recorded. A failure of the main language itself goes straight to the warning, so
  // the fallback cannot ask for itself again.
  if (language != main && (text_wanted_ == Language::None || language == text_wanted_)) {
    // text_fallback_ must be set before the request, since the loader may answer inside the call.
    // asking_fallback_ covers just the call and keeps InitLanguageText from replacing text_wanted_
    // with the main language.
    text_fallback_ = true;
    asking_fallback_ = true;
    InitLanguageText(main);
    asking_fallback_ = false;
  }
  VexoDebugExtensions::Warning(VexoDebug::Localization,
                               "Text file for " + Languages::NameOf(language) +
                                   (unreadable.empty() ? " not found !" : " cannot be read: " + unreadable));
}

void LocalizationManager::InitLanguageText(Language language) {
  const auto& s = VexoSettings::settings();
  if (s.locale_text_format == TextFormat::none) return;
  if (!asking_fallback_) {
    // The wish is recorded before the check for a loaded table. With A loaded, asking for B and
    // then A again makes A wanted without a load, and B's table is dropped when it arrives.
    text_wanted_ = language;
    text_fallback_ = false;
  }
  if (localization_text_ && localization_text_->loaded_lang == language) return;
  if (!text_loader) {
    VexoDebugExtensions::Error(VexoDebug::Localization, "No text-table loader is installed");
    return;
  }
  text_loader(language);
}

// text_loader stays installed, but clearing the event drops its subscribers, so listeners have to
// subscribe again after a reset.
void LocalizationManager::Reset() {
  storage_.reset();
  localization_text_.reset();
  readying_ = 0;
  text_wanted_ = Language::None;
  text_fallback_ = false;
  asking_fallback_ = false;
  Localization::LocalizationStorage::OnLanguageLoaded.Clear();
}

namespace {
void ResetLocalization() { LocalizationManager::Reset(); }
}  // namespace
VEXO_ON_SHUTDOWN(ResetLocalization);

}  // namespace Vexo
