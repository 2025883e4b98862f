#pragma once
// The language the day plays in, as the main menu last read it on opening;
// English until then. Scenes that pick voice folders or lines by language
// read it here, so they need not know the main menu.
#include "framework/localization/languages.h"

struct PlayerLanguage {
  static inline Languages::Language current = Languages::Language::English;
};
