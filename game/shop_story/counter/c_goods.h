#pragma once
// The warehouse shelf: on every load, distinct goods drawn at random, one per
// shelf place, each with a decorative copy behind it.
#include <vector>

#include "engine/core/scene_object.h"

class C_Goods : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> ml_GoodsPref;  // item originals by goods number
  std::vector<engine::Ref<engine::SceneObject>> ml_GoodsPos;
  std::vector<engine::Ref<engine::SceneObject>> ml_GoodsPos2;
  std::vector<int> ml_indexChoise;
  std::vector<engine::Ref<engine::SceneObject>> all_objects;
  engine::Ref<engine::SceneObject> ms_goodsparent;
  engine::Ref<engine::SceneObject> ms_goodsparent2;

  void f_SetGoods();
  const std::vector<engine::Ref<engine::SceneObject>>& GetAllObjects() const { return all_objects; }
  bool Holds(int goods) const;
};
