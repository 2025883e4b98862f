#pragma once
// The toy shelves' scene master: the opening talk, the panel of ordered
// goods, the drop test onto the faded spots, the hint and the end.
#include <memory>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"
#include "game/shop_story/common/c_item_set.h"
#include "game/shop_story/toy_shelves/c_goods_set.h"

class C_SetToys : public engine::Behaviour, public ItemSetMaster {
 public:
  // The live master, or null; a later copy removes its own object.
  static C_SetToys* Instance() { return instance_.get(); }
  // Raised once the panel is in place.
  static engine::Event<>& startGame();

  C_Enums::LevelsNums nextLevel = C_Enums::LevelsNums::Lunch;
  engine::Ref<engine::SceneObject> panel;
  engine::Vector3 panelShown{0, 0, 0};  // the panel's local position in place
  engine::Ref<C_GoodsSet> c_goodsController;
  engine::Ref<engine::Animator> ms_Nimsa;
  engine::Ref<C_ItemSet> targetObject;
  int allCountSettedItems = 0;
  int currentCount = 0;
  engine::Vector3 offset{-20, 20, 0};  // pixels added to the pointer for the drop test
  std::vector<engine::Ref<engine::SceneObject>> needGoodsList;
  std::vector<engine::Ref<engine::SceneObject>> allGoodsInPanel;
  engine::Ref<engine::SceneObject> startPos, endPos;
  float hintDelay = 3;

  // The order placed: the controller's, or four distinct goods when the scene opened on its own.
  const std::vector<int>& Order() const { return order_; }
  bool FingerShown() const { return fingerHint_ && fingerHint_->IsPlaying(); }

  void ShowFinger(engine::Vector3 from, engine::Vector3 to);
  void StopFinger();
  void FinishLevel();
  void MemberCurrentLevel();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void ItemTaken(C_ItemSet& item) override { targetObject = &item; }

 private:
  engine::Routine Opening();
  engine::Routine Hint();
  engine::Routine Praise();
  void DropTest();
  static inline engine::Ref<C_SetToys> instance_;
  std::vector<int> order_;
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> fingerHint_;
  engine::RoutineHandle hint_;
};
