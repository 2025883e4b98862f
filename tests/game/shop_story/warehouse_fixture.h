#pragma once
// The warehouse on the game's own content: every event posted on the bus,
// opening the scene, and a child who delivers the wanted goods.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/shop_story/warehouse/c_warehouse_controller.h"
#include "tests/game/shop_story/shop_fixture.h"

namespace warehouse_test {

using E = PersonEventType;

using day_test::RecordAll;

inline C_WarehouseController* Wh() { return C_WarehouseController::Instance(); }

// Opens the warehouse from a settled game.
inline bool Open(engine::testing::TestEngine& te) {
  if (!game_test::Settle(te)) return false;
  Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::Warehouse);
  return te.StepUntil([] { return Wh() && Wh()->has_started() && game_test::Idle(); }, 600);
}

// The goods on the shelves can be picked.
inline bool Picking() {
  if (!Wh() || Wh()->location != 3 || !Wh()->Panel || !Wh()->Panel->active_self()) return false;
  auto& first = Wh()->goodsOnShelf[0][0];
  return first && first->CompareTag("item");
}

inline engine::SceneObject* ShelfItemOf(int good) {
  engine::Sprite* want = Wh()->ReferencePicture(good);
  for (auto& row : Wh()->goodsOnShelf)
    for (auto& o : row)
      if (o && o->active_self() && o->GetComponent<engine::SpriteRenderer>()->sprite.get() == want) return o.get();
  return nullptr;
}

inline engine::SceneObject* ShelfItemOtherThan(int good) {
  engine::Sprite* want = Wh()->ReferencePicture(good);
  for (auto& row : Wh()->goodsOnShelf)
    for (auto& o : row)
      if (o && o->active_self() && o->GetComponent<engine::SpriteRenderer>()->sprite.get() != want) return o.get();
  return nullptr;
}

inline int Wanted() { return (*C_WarehouseController::NeedGoods())[Wh()->goodCount]; }

inline engine::Vector3 BasketCentre() { return Wh()->pointCenterBacket->transform()->position(); }

// Drags the wanted good into the basket once its naming has started.
inline void DeliverOne(engine::testing::TestEngine& te) {
  int before = Wh()->goodCount;
  engine::SceneObject* item = ShelfItemOf(Wanted());
  ASSERT_NE(item, nullptr);
  shop_test::Drag(te, item->transform()->position(), BasketCentre());
  ASSERT_EQ(Wh()->goodCount, before + 1);
}

}  // namespace warehouse_test
