/*
 * Holds a customer's clips and draws its order: once the lists are filled, f_Start copies them
 * into tables keyed by position, and SetOrder must come before f_SetGoods.
 */
#include "game/shop_story/counter/c_charester.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "game/foundation/progress/player_language.h"

void C_Charester::f_Start() {
  // Clips put in the lists later do not reach the tables.
  for (size_t i = 0; i < ml_Goods.size(); ++i) md_Goods[static_cast<int>(i)] = ml_Goods[i];
  for (size_t i = 0; i < ml_Voise.size(); ++i) md_CharVoise[static_cast<int>(i)] = ml_Voise[i];
}

void C_Charester::f_SetGoods() {
  auto* r = msr_Goods.get();
  // With no order given yet, the renderer keeps its present sprite and enabled state.
  if (!r || !hasOrder_) return;
  r->sprite = order_;
  r->set_enabled(true);
}

void C_Charester::f_hideGoods() {
  if (auto* r = msr_Goods.get()) r->set_enabled(false);
}

void C_Charester::f_loadArticle() {
  auto clips =
      engine::Resources::LoadAll<engine::AudioClip>(Languages::NameOf(PlayerLanguage::current) + "/art/" + m_NameChar);
  for (auto* c : clips) ml_Article.emplace_back(c);
  engine::Log::Info("artChar" + std::to_string(clips.size()));
}

VEXO_REGISTER(C_Charester, engine::Behaviour) {
  b.Field("m_NameChar", &C_Charester::m_NameChar).Field("msr_Goods", &C_Charester::msr_Goods);
}
