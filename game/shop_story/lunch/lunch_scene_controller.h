#pragma once
// Lunch's scene master: the characters to their tables, one cloud at a time,
// the panel of cakes and the finger hint.
#include <memory>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"
#include "game/shop_story/common/c_item_set.h"
#include "game/shop_story/lunch/c_pers_lunch_controller.h"
#include "game/shop_story/lunch/lunch_items.h"

class LunchSceneController : public engine::Behaviour {
 public:
  static LunchSceneController* Instance() { return instance_.get(); }
  // The panel is in place; the pictures take drags from now on.
  static engine::Event<>& startGame();

  C_Enums::LevelsNums nextLevel = C_Enums::LevelsNums::Game2;
  engine::Ref<engine::SceneObject> panel;
  engine::Vector3 panelShown{0, 0, 0}, panelHidden{0, 2.5f, 0};  // local positions
  std::vector<engine::Ref<C_PersLunchController>> pers;
  std::vector<engine::Ref<C_ItemSet>> elementsInPanel;
  std::vector<engine::Ref<C_Cake>> cakes;
  std::vector<int> randIndexes;
  engine::Ref<engine::SceneObject> startPos, endPos;
  float fingerDelay = 1.5f;

  bool FingerShown() const { return fingerHint_ && fingerHint_->IsPlaying(); }
  C_PersLunchController* Target() const;

  void ShowAllClouds();
  void HideAllClouds();
  void StopFinger();
  void MemberCurrentLevel();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  engine::Routine Opening();
  engine::Routine Hint();
  void ShowCloud();
  void StopHint();
  void OnEatFinished(int bites);
  void OnCakesOver();
  static inline engine::Ref<LunchSceneController> instance_;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> fingerHint_;
  engine::RoutineHandle hint_;
  int eaten_ = 0;
};
