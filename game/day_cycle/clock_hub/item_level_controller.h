#pragma once
// One slot of the clock hub: its icons (button, image, pulse animator each),
// the point the hand aims at, and the game-2 lock. The looks follow one
// table: white = playable, grey = off, dimmed = locked; on day one game 2's
// first icon and game 1's second icon stay dark.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "framework/core/safe_event.h"
#include "game/foundation/events/c_enums.h"

class ItemLevelController : public engine::Behaviour {
 public:
  static constexpr engine::Color kWhite{1, 1, 1, 1};
  static constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
  static constexpr engine::Color kDimmed{0.5f, 0.5f, 0.5f, 0.5f};

  // Game 2's unlock, announced by the hub (its accessors of the same names
  // hand these out), so a slot needs no hub header.
  static Vexo::SafeEvent<>& level2ActivatedFromStars();
  static Vexo::SafeEvent<>& level2ActivatedFromRewarded();

  C_Enums::LevelsNums levelName = C_Enums::LevelsNums::Start_day;
  engine::Ref<engine::RectTransform> pos;
  std::vector<engine::Ref<engine::SceneObject>> levelsIcons;
  bool locked = false;

  // Settles `locked` from the saved game-2 flag and the ads state, and dims
  // the icons, once; the hub calls it too, so the order in which the engine
  // starts the two does not matter.
  void EnsureReady();
  bool ready() const { return ready_; }

  void Activate();
  void Activate(int indexIcon);
  void Deactivate();
  void ScalingLevels();
  void ScalingLevels(int indexIcon);
  void VisualActivate(int indexIcon);
  void VisualDeactivate(int indexIcon);

  void On_level2ActivatedFromStars();
  void On_level2ActivatedFromRewarded();

  void Start() override { EnsureReady(); }
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool IsGame2() const { return levelName == C_Enums::LevelsNums::Game2; }
  // Icons that stay dark on day one.
  bool DarkOnDayOne(int index) const;
  static bool DayOne();
  int IconCount() const { return static_cast<int>(levelsIcons.size()); }
  void SetButton(int index, bool on);
  void SetColor(int index, engine::Color c);
  void SetPulse(int index, bool on);
  bool ready_ = false;
};
