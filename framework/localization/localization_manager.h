#pragma once
// The one place code asks for a text by key, a voice clip by name and the
// current language. Behind it stands one clip storage: the clips of the
// loaded language and the clips every language shares, keyed by lower-case
// clip name.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "framework/core/safe_event.h"
#include "framework/localization/languages.h"
#include "framework/localization/localization_text.h"

namespace Vexo {
namespace Localization {

class LocalizationStorage {
 public:
  using Language = Languages::Language;
  using Table = std::map<std::string, engine::Ref<engine::AudioClip>>;

  LocalizationStorage() = default;
  virtual ~LocalizationStorage() = default;

  Table language_sounds;
  Table nonlanguage_sounds;
  Language loaded_lang = Language::None;

  // Raised each time a language becomes ready; Languages::OnLangChange is this event.
  static inline SafeEvent<Language> OnLanguageLoaded;

  virtual void InitLanguage() = 0;
  virtual void InitLanguage(Language language) = 0;
  virtual Language GetLoadedLang() const;
  virtual bool IsLanguageReady() const { return loaded_lang != Language::None; }
  virtual bool TryGetSoundLang(const std::string& name, engine::AudioClip*& clip) const;
  virtual bool TryGetSoundNonLang(const std::string& name, engine::AudioClip*& clip) const;

  // A name already present is refused with a logged error; the first clip stays.
  static void AddSound(engine::AudioClip* clip, Table& table);
  void SetReadyLanguage(Language language, bool save);

  static std::string Key(const std::string& name);
  static void RaiseLanguageLoaded(Language language);
};

// Clips from the resource folder.
class LocalizationResources : public LocalizationStorage {
 public:
  static constexpr const char* nonlanguage_path = "Sounds/NonLanguage/";
  static constexpr const char* multilanguage_path = "Sounds/MultiLanguage/";

  LocalizationResources();
  void InitLanguage() override;
  void InitLanguage(Language required_lang) override;

 private:
  void LoadLanguage(Language language);
};

class InitLocalization {
 public:
  static void Init();
};

}  // namespace Localization

class LocalizationManager {
 public:
  using Language = Languages::Language;
  static constexpr const char* earlyTryMessage =
      "Resources are still being analyzed. Everything should be ready during the transition from the initialization "
      "scene.";

  static Localization::LocalizationStorage* storage() { return storage_.get(); }
  static void set_storage(std::unique_ptr<Localization::LocalizationStorage> s) { storage_ = std::move(s); }
  static Localization::LocalizationText* localization_text() { return localization_text_.get(); }
  static void set_localization_text(std::unique_ptr<Localization::LocalizationText> t) {
    localization_text_ = std::move(t);
  }

  static void Initialize(std::unique_ptr<Localization::LocalizationStorage> storage_handler, Language target);
  static Language GetLanguage();
  static void SetLanguage(Language language);
  static std::string GetString(const std::string& key, const std::string& def_value);
  // GetString(key, "####"): a missing key answers "####" without an error line.
  static std::string GetString(const std::string& key);
  static engine::AudioClip* GetSound(const std::string& name);
  static void AddSound(engine::AudioClip* clip, bool multilanguage);
  static Language loaded_text_lang();

  // Text tables.
  static void InitLanguageText(Language language);
  // Starts loading one language's table; the loading folder installs it (tables load as scene-flow work).
  static inline void (*text_loader)(Language language) = nullptr;
  // `unreadable`: why a table that was found could not be read, for the warning.
  static void ResultLoadTextHandler(std::unique_ptr<Localization::LocalizationText> result, bool successfully,
                                    Language language, const std::string& unreadable = {});
  static std::string FileExtension(TextFormat format);

  static SafeEvent<Language>& OnLanguageLoaded() { return Localization::LocalizationStorage::OnLanguageLoaded; }
  static void Reset();

 private:
  friend class Localization::LocalizationStorage;
  static inline std::unique_ptr<Localization::LocalizationStorage> storage_;
  static inline std::unique_ptr<Localization::LocalizationText> localization_text_;
  // While a language is being made ready its own raise is still to come.
  static inline int readying_ = 0;
  // The table last asked for, and whether the main language's stands in for it:
  // a table that arrives late for another language is not kept.
  static inline Language text_wanted_ = Language::None;
  static inline bool text_fallback_ = false;
  static inline bool asking_fallback_ = false;
};

}  // namespace Vexo
