/*
 * Fills shelf places by random draws that repeat until they find an unused one. f_SetNeedGoods
 * must run before f_SetGoods, which reads the places and templates the first has taken and works
 * around them. The lists of templates serve for comparison, while ml_prefabsChoiseInPos holds the
 * copies standing in the scene.
 */
#include "game/shop_story/toy_shelves/c_goods_set.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/scene_loader.h"

namespace {
template <class T>
bool Contains(const std::vector<T>& v, const T& x) {
  return std::find(v.begin(), v.end(), x) != v.end();
}
}  // namespace

engine::SceneObject* C_GoodsSet::Template(int goods) const {
  return goods >= 0 && goods < static_cast<int>(ml_GoodsPref.size()) ? ml_GoodsPref[goods].get() : nullptr;
}

// position must be a valid index; it is not checked here. A missing template or place gives null.
// Alpha is 0.5 for an ordered good's spot and 1 for a filler.
engine::SceneObject* C_GoodsSet::Place(engine::SceneObject* original, int position, float alpha) {
  auto* place = ml_GoodsPos[position].get();
  if (!original || !place) return nullptr;
  auto* parent = ms_goodsparent ? ms_goodsparent->transform() : nullptr;
  auto* copy = engine::Instantiate(original, place->transform()->position(), engine::Quaternion::identity(), parent);
  copy->SetActive(true);
  if (auto* r = copy->GetComponent<engine::SpriteRenderer>()) r->color.a = alpha;
  return copy;
}

void C_GoodsSet::f_SetNeedGoods(const std::vector<int>& need) {
  ml_indexChoiseNeed.clear();
  ml_prefabsChoiseNeed.clear();
  ml_prefabsChoiseInPos.clear();
  int places = static_cast<int>(ml_GoodsPos.size());
  // A spot must stay free for each good: more goods than places are not laid out.
  size_t count = std::min(need.size(), ml_GoodsPos.size());
  if (count < need.size())
    engine::Log::Warning("C_GoodsSet: " + std::to_string(need.size()) + " goods for " + std::to_string(places) +
                         " places; the rest are left out");
  // The three lists grow together, so entry i of each belongs to need[i], even when its copy is
  // null. The redraw ends because fewer than count places are taken. With goods 5 and 2, good 5
  // gets place 0; draws of 0 and then 4 put good 2 on place 4.
  for (size_t i = 0; i < count; ++i) {
    int position = 0;
    if (i > 0) {
      do position = engine::Random::Range(0, places);
      while (Contains(ml_indexChoiseNeed, position));
    }
    ml_indexChoiseNeed.push_back(position);
    engine::Ref<engine::SceneObject> original(Template(need[i]));
    ml_prefabsChoiseNeed.push_back(original);
    ml_prefabsChoiseInPos.emplace_back(Place(original.get(), position, 0.5f));
  }
}

void C_GoodsSet::f_SetGoods() {
  ml_indexChoise.clear();
  ml_prefabsChoise.clear();
  int places = static_cast<int>(ml_GoodsPos.size());
  int templates = static_cast<int>(ml_GoodsPref.size());
  int free_places = places - static_cast<int>(ml_indexChoiseNeed.size());
  // Templates neither ordered nor used yet; the draw stops when none is left.
  auto usable = [&](int t) {
    engine::Ref<engine::SceneObject> o = ml_GoodsPref[t];
    return o && !Contains(ml_prefabsChoise, o) && !Contains(ml_prefabsChoiseNeed, o);
  };
  // Both redraws below can end: a place is free while n is under free_places, and left proves that
  // a template remains. With 10 places, 4 ordered goods and 8 distinct templates including those
  // 4, four fillers are laid out, then n is 4, left is 0 and the warning reports 2 places.
  for (int n = 0; n < free_places; ++n) {
    int left = 0;
    for (int t = 0; t < templates; ++t) left += usable(t);
    if (left == 0) {
      engine::Log::Warning("C_GoodsSet: no goods left for " + std::to_string(free_places - n) + " places");
      break;
    }
    int position = 0;
    do position = engine::Random::Range(0, places);
    while (Contains(ml_indexChoise, position) || Contains(ml_indexChoiseNeed, position));
    int t = 0;
    do t = engine::Random::Range(0, templates);
    while (!usable(t));
    ml_indexChoise.push_back(position);
    ml_prefabsChoise.push_back(ml_GoodsPref[t]);
    Place(ml_GoodsPref[t].get(), position, 1);
  }
  engine::Log::Info("пулОбъектов " + std::to_string(ml_indexChoise.size()));
}

// Child k of the panel shows need[k], so the order of the children matters. With three goods and
// four pictures, the last picture is switched off.
void C_GoodsSet::f_SetNeedGoodsInPanel(const std::vector<int>& need) {
  if (!toysPanel) return;
  auto children = GetGoodsInPanel();
  for (size_t k = 0; k < children.size() && k < need.size(); ++k) {
    auto* original = Template(need[k]);
    auto* from = original ? original->GetComponent<engine::SpriteRenderer>() : nullptr;
    auto* to = children[k] ? children[k]->GetComponent<engine::SpriteRenderer>() : nullptr;
    if (from && to) to->sprite = from->sprite;
  }
  // A picture without an ordered good would have no spot to go to.
  for (size_t k = need.size(); k < children.size(); ++k)
    if (children[k]) children[k]->SetActive(false);
}

// Returns the children in panel order without checking whether they are active; C_SetToys::Start
// drops the hidden ones itself.
std::vector<engine::Ref<engine::SceneObject>> C_GoodsSet::GetGoodsInPanel() const {
  std::vector<engine::Ref<engine::SceneObject>> out;
  if (auto* p = toysPanel.get())
    for (auto* child : p->transform()->children()) out.emplace_back(child->scene_object());
  return out;
}

VEXO_REGISTER(C_GoodsSet, engine::Behaviour) {
  b.Field("ml_GoodsPref", &C_GoodsSet::ml_GoodsPref)
      .Field("ml_GoodsPos", &C_GoodsSet::ml_GoodsPos)
      .Field("ms_goodsparent", &C_GoodsSet::ms_goodsparent)
      .Field("toysPanel", &C_GoodsSet::toysPanel);
}
