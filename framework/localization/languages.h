#pragma once
// The language vocabulary and the rules that pick one: the build's list, the
// device language, the saved choice and the fallbacks. A language is saved
// and compared by its number.
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "framework/core/language_id.h"
#include "framework/core/safe_event.h"

class Languages {
 public:
  using Language = ::LanguageId;

  static constexpr const char* settings_lang_pref = "CurrentLanguage";

  // Name of a member; the number in decimal for anything else.
  static std::string NameOf(Language language);
  // A member's name, ignoring case; false for anything else.
  static bool TryParse(const std::string& name, Language& out);

  static Language GetLanguage();
  static std::string GetLanguageName();
  static void SetLanguage(Language language);
  static void SetLanguageByName(const std::string& name);
  static std::vector<Language> available_languages();
  // The server's manifest may replace the offered list for the rest of the run; empty restores the settings'.
  static void OverrideAvailableLanguages(std::vector<Language> languages);
  static bool IsAvailable(Language language);
  static int IndexOfLocalStorage(Language language);
  static bool IsLocalStorage(Language language) { return IndexOfLocalStorage(language) >= 0; }
  static void SaveSetting(Language language);
  static Language GetMainLanguage();
  static Language GetNextLanguage();
  static Language GetSystemLanguage();
  static Language GetOSLanguage();
  static Language DetectLanguage(bool check_available);
  static Language GetOverrideLanguage(Language target);
  static Language FinlterNotSupported(Language target);
  static bool IsMuslim();

  // Raised when a language has been loaded (the localization manager raises it).
  // The same event as LocalizationManager::OnLanguageLoaded.
  static Vexo::SafeEvent<Language>& OnLangChange();
  // The platform's device-language number (0 Afrikaans, 1..39 as the enumeration, 40/41 Chinese, 42 unknown).
  static int DeviceLanguageNumber();
};
