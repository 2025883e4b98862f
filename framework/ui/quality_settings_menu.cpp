/*
 * Holds the current quality level and drives the menu that selects it. Awake restores the saved
 * level, each step in the menu updates the display and the saved value, and the level itself is
 * applied when the menu is disabled. Until then the choice lives only in targetLevel and the
 * preference.
 */
#include "framework/ui/quality_settings_menu.h"

#include <algorithm>

#include "engine/core/registry.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/startup.h"

namespace Vexo {

void QualityLevels::Set(int level, bool apply_expensive_changes) {
  // Without names the upper bound would be -1, below the lower one, which std::clamp does not
  // allow.
  if (names.empty()) return;
  // With three names, 7 becomes 2 and -1 becomes 0.
  current_ = std::clamp(level, 0, static_cast<int>(names.size()) - 1);
  expensive_ = apply_expensive_changes;
}

void QualityLevels::Reset() {
  names = {"Low", "Medium", "High"};
  current_ = 2;
  expensive_ = false;
}

namespace {
void ResetQuality() { QualityLevels::Reset(); }
}  // namespace
VEXO_ON_SHUTDOWN(ResetQuality);

void QualitySettingsMenu::Awake() {
  int saved = engine::Prefs::GetInt(settingLevelPref, QualityLevels::current());
  // A saved level out of range is clamped by Set, and OnEnable then writes the corrected value
  // back to the preference.
  if (saved != QualityLevels::current()) QualityLevels::Set(saved, false);
  levelCount = std::max(0, static_cast<int>(QualityLevels::names.size()) - 1);
  using H = PointerClickHandler::Handler;
  if (increaseLevel) increaseLevel->OnClick(H::Bind<&QualitySettingsMenu::OnIncrease>(this));
  if (decreaseLevel) decreaseLevel->OnClick(H::Bind<&QualitySettingsMenu::OnDecrease>(this));
}

void QualitySettingsMenu::OnEnable() { SetLevel(QualityLevels::current()); }

// The expensive changes are asked for once, on closing, instead of at every step.
void QualitySettingsMenu::OnDisable() { QualityLevels::Set(targetLevel, true); }

void QualitySettingsMenu::SetLevel(int level) {
  targetLevel = level;
  // With a single level there is nothing to divide: the bar is full.
  float fill = levelCount > 0 ? static_cast<float>(level) / static_cast<float>(levelCount) : 1.0f;
  // Only the right edge moves: level 1 with a highest index of 2 fills the bar to 0.5.
  if (fillProgress) fillProgress->set_anchors(fillProgress->anchor_min, {fill, 1});
  if (levelName) levelName->text = GetLevelName(level);
  // Saved with the next save of any part, and at quit.
  engine::Prefs::SetInt(settingLevelPref, level);
}

void QualitySettingsMenu::IncreaseLevel(engine::PointerEventData*) {
  if (targetLevel < levelCount) SetLevel(targetLevel + 1);
}

void QualitySettingsMenu::DecreseLevel(engine::PointerEventData*) {
  if (targetLevel > 0) SetLevel(targetLevel - 1);
}

std::string QualitySettingsMenu::GetLevelName(int level) {
  // An empty name is returned for a level outside the list, which can happen when there are no
  // names at all.
  if (level < 0 || level >= static_cast<int>(QualityLevels::names.size())) return {};
  return QualityLevels::names[level];
}

VEXO_REGISTER(QualitySettingsMenu, engine::Behaviour) {
  b.Field("levelName", &QualitySettingsMenu::levelName)
      .Field("fillProgress", &QualitySettingsMenu::fillProgress)
      .Field("increaseLevel", &QualitySettingsMenu::increaseLevel)
      .Field("decreaseLevel", &QualitySettingsMenu::decreaseLevel);
}

}  // namespace Vexo
