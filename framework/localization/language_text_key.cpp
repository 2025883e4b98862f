/*
 * Writes the table's string for text_key into the text field when the component is enabled and
 * after each language load until it is disabled, leaving the font untouched.
 */
#include "framework/localization/language_text_key.h"

#include "engine/core/registry.h"
#include "engine/ui/text.h"
#include "framework/localization/localization_manager.h"

namespace Vexo::Localization {

namespace {
using Handler = engine::Delegate<void(Languages::Language)>;
}

void LanguageTextKey::OnEnable() {
  Refresh(Languages::GetLanguage());
  LocalizationManager::OnLanguageLoaded() += Handler::Bind<&LanguageTextKey::Refresh>(this);
}

void LanguageTextKey::OnDisable() {
  LocalizationManager::OnLanguageLoaded() -= Handler::Bind<&LanguageTextKey::Refresh>(this);
}

void LanguageTextKey::Refresh(Languages::Language) {
  auto* field = GetComponent<engine::Text>();
  if (!field) return;
  // Must come before the write below: once the field holds a translation, the designer's text can
  // no longer be read from it.
  if (defaultValue.empty()) defaultValue = field->text;
  field->text = LocalizationManager::GetString(text_key, defaultValue);
}

VEXO_REGISTER(LanguageTextKey, engine::Behaviour) {
  b.Field("text_key", &LanguageTextKey::text_key).Field("defaultValue", &LanguageTextKey::defaultValue);
}

}  // namespace Vexo::Localization
