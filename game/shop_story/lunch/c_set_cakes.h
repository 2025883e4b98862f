#pragma once
// Lunch's drop test and the count to the end: a cake dropped on the wanted
// table starts the meal; after the fifth the scene leaves when they are done.
#include "engine/core/delegate.h"
#include "engine/core/scene_object.h"
#include "game/shop_story/common/c_item_set.h"
#include "game/shop_story/lunch/c_pers_lunch_controller.h"

class C_SetCakes : public engine::Behaviour, public ItemSetMaster {
 public:
  static C_SetCakes* Instance() { return instance_.get(); }
  // (animation index, slot index, bites, character type)
  static engine::Event<int, int, int, int>& cakeSet();
  static engine::Event<>& cakesOver();

  engine::Ref<C_ItemSet> targetObject;
  engine::Ref<C_PersLunchController> targetObjectDestination;
  int allCountSettedItems = 5;
  int currentCount = 0;
  int finishDelay = 0;
  bool itemStartDrag = false;
  engine::Vector3 offset{-20, 20, 0};

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

  void ItemTaken(C_ItemSet& item) override { targetObject = &item; }
  // Straight onto the wanted table's cake place, when the tapped picture is its cake.
  std::optional<Flight> TapFlight(const C_ItemSet& item) override;

 private:
  void OnItemStartDrag() { itemStartDrag = true; }
  void OnEatFinished(int bites);
  void DropTest();
  static inline engine::Ref<C_SetCakes> instance_;
};
