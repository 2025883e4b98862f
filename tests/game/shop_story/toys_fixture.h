#pragma once
// The toy shelves and lunch on the game's own content: opening them, waiting
// for their panels, and the pictures and spots the child drags between.
#include <gtest/gtest.h>

#include <vector>

#include "game/shop_story/lunch/c_set_cakes.h"
#include "game/shop_story/lunch/lunch_scene_controller.h"
#include "game/shop_story/toy_shelves/c_set_toys.h"
#include "tests/game/shop_story/shop_fixture.h"

namespace toys_test {

inline engine::Vector3 At(engine::SceneObject* o) { return o->transform()->position(); }
inline engine::Vector3 At(engine::Component* c) { return c->transform()->position(); }

inline std::vector<C_ItemSet*> ToysInPanel() {
  std::vector<C_ItemSet*> out;
  if (auto* m = C_SetToys::Instance())
    for (auto& o : m->allGoodsInPanel)
      if (auto* item = o ? o->GetComponent<C_ItemSet>() : nullptr) out.push_back(item);
  return out;
}

inline engine::Sprite* SpriteOf(engine::SceneObject* o) {
  auto* r = o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
  return r ? r->sprite.get() : nullptr;
}

// The faded spot showing this picture, or null.
inline engine::SceneObject* SpotFor(C_ItemSet* item) {
  for (auto& spot : C_SetToys::Instance()->needGoodsList)
    if (spot && SpriteOf(spot.get()) == SpriteOf(item->scene_object())) return spot.get();
  return nullptr;
}

// Opens the toy shelves and waits until the panel takes drags.
inline bool OpenToys(engine::testing::TestEngine& te) {
  if (!game_test::Settle(te) || !day_test::Open(te, Vexo::Scenes::SetToysOnShelves)) return false;
  return te.StepUntil([] { return !ToysInPanel().empty() && ToysInPanel()[0]->GameStarted(); }, 60 * 60);
}

inline C_PersLunchController* LunchTarget() {
  auto* m = LunchSceneController::Instance();
  return m ? m->Target() : nullptr;
}

// The panel picture meant for this character (or, with `right` false, one that is not).
inline C_ItemSet* CakeFor(C_PersLunchController* who, bool right) {
  for (auto& item : LunchSceneController::Instance()->elementsInPanel) {
    auto* index = item ? item->GetComponent<C_ItemIndex>() : nullptr;
    if (index && (index->GetType() == who->type) == right && item->SpriteRnd()->enabled()) return item.get();
  }
  return nullptr;
}

inline bool OpenLunch(engine::testing::TestEngine& te) {
  if (!game_test::Settle(te) || !day_test::Open(te, Vexo::Scenes::Lunch)) return false;
  return te.StepUntil(
      [] {
        auto* m = LunchSceneController::Instance();
        return m && !m->elementsInPanel.empty() && m->elementsInPanel[0]->GameStarted() && LunchTarget();
      },
      60 * 60);
}

}  // namespace toys_test
