/*
 * Stocks the shelf by drawing goods numbers without repeats and instantiating each drawn original
 * at its place, with a copy at the matching second place. The drawn numbers stay in
 * ml_indexChoise, which Holds searches, while the front items go to all_objects for the counter to
 * look through.
 */
#include "game/shop_story/counter/c_goods.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/input/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_loader.h"

void C_Goods::f_SetGoods() {
  ml_indexChoise.clear();
  all_objects.clear();
  int templates = static_cast<int>(ml_GoodsPref.size());
  // More places than goods could never be filled with distinct goods.
  size_t places = std::min(ml_GoodsPos.size(), ml_GoodsPref.size());
  for (size_t i = 0; i < places; ++i) {
    int index = 0;
    // Draws again until the number is new. This ends because there are no more places than goods:
    // with 5 goods and 3 places, the third draw still has 3 free numbers.
    do index = engine::Random::Range(0, templates);
    while (std::find(ml_indexChoise.begin(), ml_indexChoise.end(), index) != ml_indexChoise.end());
    ml_indexChoise.push_back(index);
    auto* original = ml_GoodsPref[index].get();
    if (!original || !ml_GoodsPos[i]) continue;
    auto* parent = ms_goodsparent ? ms_goodsparent->transform() : nullptr;
    auto* item =
        engine::Instantiate(original, ml_GoodsPos[i]->transform()->position(), engine::Quaternion::identity(), parent);
    item->SetActive(true);
    all_objects.emplace_back(item);
    if (i < ml_GoodsPos2.size() && ml_GoodsPos2[i]) {
      auto* parent2 = ms_goodsparent2 ? ms_goodsparent2->transform() : nullptr;
      auto* copy = engine::Instantiate(original, ml_GoodsPos2[i]->transform()->position(),
                                       engine::Quaternion::identity(), parent2);
      copy->SetActive(true);
      // Order -90 puts the copy behind, and its collider is turned off so that it cannot be picked
      // in place of the front item.
      if (auto* r = copy->GetComponent<engine::SpriteRenderer>()) r->sorting_order = -90;
      if (auto* c = copy->GetComponent<engine::BoxCollider>()) c->set_enabled(false);
    }
  }
  engine::Log::Info("пулОбъектов " + std::to_string(ml_indexChoise.size()));
}

bool C_Goods::Holds(int goods) const {
  return std::find(ml_indexChoise.begin(), ml_indexChoise.end(), goods) != ml_indexChoise.end();
}

VEXO_REGISTER(C_Goods, engine::Behaviour) {
  b.Field("ml_GoodsPref", &C_Goods::ml_GoodsPref)
      .Field("ml_GoodsPos", &C_Goods::ml_GoodsPos)
      .Field("ml_GoodsPos2", &C_Goods::ml_GoodsPos2)
      .Field("ms_goodsparent", &C_Goods::ms_goodsparent)
      .Field("ms_goodsparent2", &C_Goods::ms_goodsparent2);
}
