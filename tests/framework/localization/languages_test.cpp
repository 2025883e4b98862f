/*
 * Checks how Languages settles on a language from the saved choice, the device language and the
 * list offered in the settings, and how it steps through that list. Detection is driven by a table
 * whose rows set all three inputs, since these are shared state that would carry over from the row
 * before. The second test keeps the language at English and changes only the list around it.
 */
#include "framework/localization/languages.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "framework/core/vexo_settings.h"
#include "tests/support/test_engine.h"

using L = Languages::Language;
using S = engine::SystemLanguage;
using engine::testing::TestEngine;

namespace {
// Replaces the whole settings record. Order matters to the callers: it decides the next language
// and the last fallback.
void UseLanguages(std::vector<L> list) {
  auto s = std::make_unique<Vexo::VexoSettingsData>();
  s->available_languages = std::move(list);
  Vexo::VexoSettings::Use(std::move(s));
}
}  // namespace

TEST(LanguagesTest, DetectionFromDeviceSavedChoiceAndFallbacks) {
  TestEngine te;
  struct Case {
    std::vector<L> offered;
    S device;
    // The language's number as kept in preferences; 0 stands for no saved choice and leads to the
    // key being deleted.
    int saved;
    // With false the offered list is not consulted: a Ukrainian device gives Ukrainian although
    // only English and Russian are offered. With true the same device gives Russian.
    bool check;
    // When neither the device language nor its substitute is offered, English is taken if listed,
    // otherwise the first entry, as with Spanish for a German device. An empty list also ends at
    // English.
    L expected;
  } cases[] = {
      {{L::English, L::Russian}, S::Ukrainian, 0, true, L::Russian},
      {{L::English, L::Russian}, S::Ukrainian, 0, false, L::Ukrainian},
      {{L::English, L::Russian}, S::Belarusian, 0, true, L::Russian},
      {{L::English, L::Russian}, S::German, 0, true, L::English},
      {{L::Spanish, L::French}, S::German, 0, true, L::Spanish},
      {{L::English, L::Russian}, S::English, 30, true, L::Russian},  // the saved choice
      {{L::English, L::Russian}, S::English, 15, true, L::English},  // saved but not offered
      {{L::English, L::Chinese}, S::ChineseSimplified, 0, true, L::Chinese},
      {{L::English, L::Chinese}, S::ChineseTraditional, 0, true, L::Chinese},
      {{L::English, L::Russian}, S::Latvian, 0, true, L::Russian},
      {{L::English, L::Russian}, S::Lithuanian, 0, true, L::Russian},
      {{L::English, L::Spanish}, S::Catalan, 0, false, L::Spanish},  // folded at once
      {{L::English, L::Russian}, S::Afrikaans, 0, false, L::None},   // not a member
      {{L::English, L::Russian}, S::Vietnamese, 0, true, L::English},
      {{}, S::German, 0, true, L::English},
  };
  for (auto& c : cases) {
    UseLanguages(c.offered);
    engine::Application::config().language = c.device;
    // A saved choice outranks the device language, so one left from an earlier row would decide
    // the following rows.
    if (c.saved)
      engine::Prefs::SetInt(Languages::settings_lang_pref, c.saved);
    else
      engine::Prefs::DeleteKey(Languages::settings_lang_pref);
    EXPECT_EQ(Languages::DetectLanguage(c.check), c.expected) << Languages::NameOf(c.expected);
  }
  EXPECT_TRUE(te.HasLog("Vexo Localization \u25BA Device language is German"));
  // Relies on the last row having left its empty list installed.
  EXPECT_FALSE(Languages::IsAvailable(L::English));  // the empty list offers nothing
}

TEST(LanguagesTest, NextLanguageLocalStorageAndFolding) {
  TestEngine te;
  // Settled before the lists change, so each GetNextLanguage call below starts from English.
  const L current = Languages::GetLanguage();  // English, from the device
  ASSERT_EQ(current, L::English);
  UseLanguages({L::English, L::Russian, L::German});
  // English is at index 0, so the next is index 1.
  EXPECT_EQ(Languages::GetNextLanguage(), L::Russian);
  UseLanguages({L::German, L::English});
  EXPECT_EQ(Languages::GetNextLanguage(), L::German);  // from the last back to the first
  UseLanguages({L::Russian, L::German});
  EXPECT_EQ(Languages::GetNextLanguage(), L::English);  // not offered: itself
  EXPECT_EQ(Languages::IndexOfLocalStorage(L::None), -1);
  EXPECT_EQ(Languages::FinlterNotSupported(static_cast<L>(5)), L::Spanish);
  EXPECT_EQ(Languages::FinlterNotSupported(static_cast<L>(41)), L::Chinese);
  // Only languages with a substitute are changed; the others come back as they are.
  EXPECT_EQ(Languages::GetOverrideLanguage(L::Latvian), L::Russian);
  EXPECT_EQ(Languages::GetOverrideLanguage(L::German), L::German);
  L parsed;
  // Names are matched without regard to letter case.
  EXPECT_TRUE(Languages::TryParse("ukrainian", parsed));
  EXPECT_EQ(parsed, L::Ukrainian);
}
