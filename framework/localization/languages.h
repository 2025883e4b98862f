#pragma once
// The language vocabulary and the rules that pick one: the build's list, the
// device language, the saved choice and the fallbacks. A language is saved
// and compared by its number.
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "framework/core/safe_event.h"

class Languages {
 public:
  enum class Language : int {
    None = 0,
    Arabic = 1,
    Basque = 2,
    Belarusian = 3,
    Bulgarian = 4,
    Catalan = 5,
    Chinese = 6,
    Czech = 7,
    Danish = 8,
    Dutch = 9,
    English = 10,
    Estonian = 11,
    Faroese = 12,
    Finnish = 13,
    French = 14,
    German = 15,
    Greek = 16,
    Hebrew = 17,
    Hungarian = 18,
    Icelandic = 19,
    Indonesian = 20,
    Italian = 21,
    Japanese = 22,
    Korean = 23,
    Latvian = 24,
    Lithuanian = 25,
    Norwegian = 26,
    Polish = 27,
    Portuguese = 28,
    Romanian = 29,
    Russian = 30,
    SerboCroatian = 31,
    Slovak = 32,
    Slovenian = 33,
    Spanish = 34,
    Swedish = 35,
    Thai = 36,
    Turkish = 37,
    Ukrainian = 38,
    Vietnamese = 39,
    Hindi = 50,
    Filipino = 51,
    Kazakh = 52,
    Taiwanese = 53
  };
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
  // The platform's device-language number (1..39 as the enumeration, 40/41 Chinese, 42 unknown).
  static int DeviceLanguageNumber();
};
