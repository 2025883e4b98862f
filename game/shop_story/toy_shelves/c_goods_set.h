#pragma once
// Lays out the toy shelves: a faded spot for each ordered good, distinct
// fillers on every other place, and the ordered goods' pictures on the panel.
#include <vector>

#include "engine/core/scene_object.h"

class C_GoodsSet : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> ml_GoodsPref;  // indexed by goods number
  std::vector<engine::Ref<engine::SceneObject>> ml_GoodsPos;
  engine::Ref<engine::SceneObject> ms_goodsparent;
  engine::Ref<engine::SceneObject> toysPanel;

  std::vector<int> ml_indexChoiseNeed;
  std::vector<engine::Ref<engine::SceneObject>> ml_prefabsChoiseNeed;
  std::vector<engine::Ref<engine::SceneObject>> ml_prefabsChoiseInPos;
  std::vector<int> ml_indexChoise;
  std::vector<engine::Ref<engine::SceneObject>> ml_prefabsChoise;

  // The first good takes place 0, the others random free places.
  void f_SetNeedGoods(const std::vector<int>& need);
  void f_SetGoods();
  void f_SetNeedGoodsInPanel(const std::vector<int>& need);
  std::vector<engine::Ref<engine::SceneObject>> GetGoodsInPanel() const;
  const std::vector<engine::Ref<engine::SceneObject>>& GetNeedGoodsList() const { return ml_prefabsChoiseInPos; }

 private:
  engine::SceneObject* Template(int goods) const;
  engine::SceneObject* Place(engine::SceneObject* original, int position, float alpha);
};
