#pragma once
// A graphics-quality selector with a saved level, and the quality levels it
// chooses among (the renderer has one look; the level is kept for the game).
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "framework/ui/click_bases.h"

namespace Vexo {

class QualityLevels {
 public:
  static inline std::vector<std::string> names = {"Low", "Medium", "High"};
  static int current() { return current_; }
  // Expensive changes (anti-aliasing and the like) are only made when asked.
  static void Set(int level, bool apply_expensive_changes);
  static bool expensive_applied() { return expensive_; }
  static void Reset();

 private:
  static inline int current_ = 2;
  static inline bool expensive_ = false;
};

class QualitySettingsMenu : public engine::Behaviour {
 public:
  static constexpr const char* settingLevelPref = "QualitySettingsLevel";
  engine::Ref<engine::Text> levelName;
  engine::Ref<engine::RectTransform> fillProgress;
  engine::Ref<PointerClickHandler> increaseLevel;
  engine::Ref<PointerClickHandler> decreaseLevel;
  int targetLevel = 0;
  int levelCount = 0;  // the highest level index

  void SetLevel(int level);
  void IncreaseLevel(engine::PointerEventData* data = nullptr);
  void DecreseLevel(engine::PointerEventData* data = nullptr);
  virtual std::string GetLevelName(int level);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnIncrease(engine::PointerEventData& d) { IncreaseLevel(&d); }
  void OnDecrease(engine::PointerEventData& d) { DecreseLevel(&d); }
};

}  // namespace Vexo
