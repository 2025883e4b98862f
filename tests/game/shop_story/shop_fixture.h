#pragma once
// The shop scenes on the game's own content: taps and drags at world points,
// the shelf's item of some goods, the hint finger on screen, and waiting for
// a scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/find.h"
#include "game/foundation/finger_tutorial/finger_manager.h"
#include "game/shop_story/counter/c_loc2.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace shop_test {

// The pooled hint finger now on screen, or null; there is at most one.
inline Vexo_Tutorials::Finger* ShownFinger() {
  Vexo_Tutorials::Finger* shown = nullptr;
  for (auto& f : FingerManager::fingerList())
    if (f && !f->isAvaliable() && f->scene_object()->active_in_hierarchy()) {
      EXPECT_EQ(shown, nullptr) << "two hint fingers on screen";
      shown = f.get();
    }
  return shown;
}

// The finger's tip (its origin) is on screen this near the point, in x and y.
inline bool FingerAt(engine::Vector3 point, float reach = 0.05f) {
  auto* f = ShownFinger();
  if (!f) return false;
  engine::Vector3 d = f->transform()->position() - point;
  return engine::Vector2{d.x, d.y}.magnitude() <= reach;
}

inline engine::Vector2 Screen(engine::Vector3 world) {
  auto* cam = engine::Camera::main();
  engine::Vector3 s = cam ? cam->WorldToScreenPoint(world) : engine::Vector3{};
  return {s.x, s.y};
}

inline void Tap(engine::testing::TestEngine& te, engine::Vector3 world) {
  engine::Input::InjectPointerDown(Screen(world));
  te.Step();
  engine::Input::InjectPointerUp(Screen(world));
  te.Step();
}

// Press, move over `frames` frames, release.
inline void Drag(engine::testing::TestEngine& te, engine::Vector3 from, engine::Vector3 to, int frames = 20) {
  engine::Input::InjectPointerDown(Screen(from));
  te.Step();
  for (int i = 1; i <= frames; ++i) {
    engine::Input::InjectPointerMove(Screen(from + (to - from) * (static_cast<float>(i) / frames)));
    te.Step();
  }
  engine::Input::InjectPointerUp(Screen(to));
  te.Step();
}

// The shelf's item of these goods, or null.
inline engine::SceneObject* ShelfItem(int goods) {
  auto* m = C_Loc2::Instance();
  if (!m || !m->mc_Goods) return nullptr;
  engine::SceneObject* found = nullptr;
  for (auto& o : m->mc_Goods->GetAllObjects())
    if (auto* p = o ? o->GetComponent<C_Part>() : nullptr; p && p->m_ID == goods) found = o.get();
  return found;
}

inline engine::SceneObject* ShelfItemOtherThan(int goods) {
  auto* m = C_Loc2::Instance();
  if (!m || !m->mc_Goods) return nullptr;
  for (auto& o : m->mc_Goods->GetAllObjects())
    if (auto* p = o ? o->GetComponent<C_Part>() : nullptr; p && p->m_ID != goods) return o.get();
  return nullptr;
}

inline bool ShelfOpen() {
  auto* m = C_Loc2::Instance();
  return m && m->ms_Warehouse && m->ms_Warehouse->active_self() && m->PumaCloud() &&
         m->PumaCloud()->scene_object()->active_self() && !m->PumaCloud()->IsInAction();
}

// The coins are on their slots and may be taken.
inline bool CoinsReady() {
  auto* m = C_Loc2::Instance();
  if (!m || !m->coinsParent) return false;
  for (auto& c : m->coinsParent->Coins())
    if (!c || !c->Enabled()) return false;
  return true;
}

inline Coin* CoinWith(engine::Sprite* sprite, bool same) {
  auto* m = C_Loc2::Instance();
  for (auto& c : m->coinsParent->Coins())
    if (c && (c->Sprite() == sprite) == same) return c.get();
  return nullptr;
}

inline engine::Vector3 Placeholder() {
  return C_Loc2::Instance()->coinsParent->FinalPositionSprite()->transform()->position();
}

// Serves the customer now at the counter: the right goods, then the right coin.
inline void ServeOne(engine::testing::TestEngine& te) {
  ASSERT_TRUE(te.StepUntil(ShelfOpen, 60 * 60));
  auto* m = C_Loc2::Instance();
  auto* item = ShelfItem(m->m_CurentGoods);
  ASSERT_NE(item, nullptr);
  // The order bubble shows the goods to tap.
  ASSERT_TRUE(m->orderCloud);
  EXPECT_TRUE(m->orderCloud->scene_object()->active_self());
  EXPECT_EQ(m->orderCloud->Sprite(), m->ml_GoodsSprite[m->m_CurentGoods].get());
  Tap(te, item->transform()->position());
  ASSERT_TRUE(m->goodsChoisen);
  ASSERT_TRUE(te.StepUntil(CoinsReady, 60 * 60));
  Coin* right = CoinWith(m->NeededCoin(), true);
  ASSERT_NE(right, nullptr);
  Drag(te, right->transform()->position(), Placeholder());
}

}  // namespace shop_test
