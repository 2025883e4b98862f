/*
 * Decides which language the game starts in and answers questions about the offered ones. The list
 * comes from the settings unless an override replaces it, and availability checks, stepping and
 * fallbacks all read it through available_languages. The current language is not stored here:
 * reads and changes go to LocalizationManager, while the saved choice is a number in the
 * preferences.
 */
#include "framework/localization/languages.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/startup.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/vexo_debug.h"
#include "framework/core/vexo_settings.h"
#include "framework/localization/localization_manager.h"

using L = Languages::Language;
using Vexo::Utility::VexoDebug;
using Vexo::Utility::VexoDebugExtensions;

std::string Languages::NameOf(Language language) { return Vexo::LanguageNames::NameOf(language); }
bool Languages::TryParse(const std::string& name, Language& out) { return Vexo::LanguageNames::TryParse(name, out); }

// The current language is the one the active clip storage reports.
Languages::Language Languages::GetLanguage() { return Vexo::LocalizationManager::GetLanguage(); }

std::string Languages::GetLanguageName() { return NameOf(GetLanguage()); }

// Only passes the request on: neither the offered list nor the preferences are touched here.
void Languages::SetLanguage(Language language) {
  VexoDebugExtensions::Log(VexoDebug::Localization, "SetLanguage: " + NameOf(language));
  Vexo::LocalizationManager::SetLanguage(language);
}

void Languages::SetLanguageByName(const std::string& name) {
  // Only offered languages are searched, and case matters, unlike in TryParse. A name that is not
  // found changes nothing and logs nothing.
  for (L l : available_languages())
    if (NameOf(l) == name) {
      SetLanguage(l);
      return;
    }
}

namespace {
// No value means that the settings' list applies. Being local to the function, the list is built
// at first use, whatever the order of static initialization.
std::optional<std::vector<Languages::Language>>& AvailableOverride() {
  static std::optional<std::vector<Languages::Language>> list;
  return list;
}
void ResetAvailableOverride() { AvailableOverride().reset(); }
VEXO_ON_SHUTDOWN(ResetAvailableOverride);
}  // namespace

std::vector<Languages::Language> Languages::available_languages() {
  if (AvailableOverride()) return *AvailableOverride();
  return Vexo::VexoSettings::settings().available_languages;
}

void Languages::OverrideAvailableLanguages(std::vector<Language> languages) {
  if (languages.empty())
    AvailableOverride().reset();
  else
    AvailableOverride() = std::move(languages);
}

bool Languages::IsAvailable(Language language) {
  // available_languages returns a new copy per call, so one copy is kept here; begin and end must
  // belong to the same vector.
  auto list = available_languages();
  return std::find(list.begin(), list.end(), language) != list.end();
}

int Languages::IndexOfLocalStorage(Language language) {
  // None gives -1 even if the settings happen to list it, so IsLocalStorage is false for it.
  if (language == L::None) return -1;
  auto& list = Vexo::VexoSettings::settings().localized_local_storage;
  auto it = std::find(list.begin(), list.end(), language);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Languages::SaveSetting(Language language) {
  // The number is what gets saved, so renumbering the enumeration would change the meaning of
  // choices already stored.
  engine::Prefs::SetInt(settings_lang_pref, static_cast<int>(language));
  Vexo::NextFrameCall::SavePrefs();
}

// English wins if it is offered or the list is empty; otherwise the first entry does, so {Russian,
// German} gives Russian.
Languages::Language Languages::GetMainLanguage() {
  auto list = available_languages();
  if (list.empty() || std::find(list.begin(), list.end(), L::English) != list.end()) return L::English;
  return list.front();
}

Languages::Language Languages::GetNextLanguage() {
  L cur = GetLanguage();
  auto list = available_languages();
  // Steps through the list and wraps: with {English, Russian}, Russian leads to English. A current
  // language outside the list is returned unchanged.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == cur) return i + 1 < list.size() ? list[i + 1] : list.front();
  return cur;
}

// The engine carries the platform's numbers as they are.
int Languages::DeviceLanguageNumber() { return static_cast<int>(engine::Application::system_language()); }

Languages::Language Languages::GetOSLanguage() {
  int n = DeviceLanguageNumber();
  if (n == 5) return L::Spanish;
  // An unknown language on Android would ask the Java locale; there is no Java runtime here.
  if (n == 40 || n == 41) return L::Chinese;
  // Other numbers are cast without a check, so the result may be a language the build does not
  // offer.
  return static_cast<L>(n);
}

Languages::Language Languages::GetSystemLanguage() {
  L l = GetOSLanguage();
  VexoDebugExtensions::Log(VexoDebug::Localization, "Device language is " + NameOf(l));
  return l;
}

Languages::Language Languages::GetOverrideLanguage(Language target) {
  switch (target) {
    case L::Belarusian:
    case L::Latvian:
    case L::Lithuanian:
    case L::Ukrainian:
      return L::Russian;
    default:
      return target;
  }
}

Languages::Language Languages::FinlterNotSupported(Language target) {
  int n = static_cast<int>(target);
  if (n == 5) return L::Spanish;
  if (n == 40 || n == 41) return L::Chinese;
  return target;
}

// Tries the saved choice, the device language, its override and the main language, in that order.
// With {English, Russian} offered and nothing saved, a Ukrainian device gets Russian and a German
// one English. Without check_available the device language is returned even if it is not offered.
Languages::Language Languages::DetectLanguage(bool check_available) {
  int saved = engine::Prefs::GetInt(settings_lang_pref, 0);
  // Zero doubles as "nothing saved". A saved language that is no longer offered is passed over but
  // stays in the preferences.
  if (saved != 0 && IsAvailable(static_cast<L>(saved))) return static_cast<L>(saved);
  L sys = GetSystemLanguage();
  if (!check_available || IsAvailable(sys)) return sys;
  L over = GetOverrideLanguage(sys);
  return IsAvailable(over) ? over : GetMainLanguage();
}

bool Languages::IsMuslim() {
  // Goes by the device language, so a choice made in the menu does not change the answer.
  L l = GetOSLanguage();
  return l == L::Arabic || l == L::Indonesian || l == L::Turkish || l == L::Kazakh;
}

Vexo::SafeEvent<Languages::Language>& Languages::OnLangChange() {
  return Vexo::LocalizationManager::OnLanguageLoaded();
}
