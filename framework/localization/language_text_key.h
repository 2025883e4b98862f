#pragma once
// Fills the text field on its object from the current text table, and again
// whenever a language loads. The designer's text is the fallback.
#include <string>

#include "engine/core/component.h"
#include "framework/localization/languages.h"

namespace Vexo::Localization {

class LanguageTextKey : public engine::Behaviour {
 public:
  std::string text_key;
  // Empty: the field's own text at the first refresh becomes the default.
  std::string defaultValue;

  void OnEnable() override;
  void OnDisable() override;
  void Refresh(Languages::Language language);
};

}  // namespace Vexo::Localization
