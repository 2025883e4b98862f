/*
 * Copies the goods and voice lists into tables keyed by list position, so the first entry gets key
 * 0.
 */
#include "game/shop_story/c_charester.h"

#include "engine/core/registry.h"

void C_Charester::f_Start() {
  for (size_t i = 0; i < ml_Goods.size(); ++i) md_Goods[static_cast<int>(i)] = ml_Goods[i];
  for (size_t i = 0; i < ml_Voise.size(); ++i) md_CharVoise[static_cast<int>(i)] = ml_Voise[i];
}

VEXO_REGISTER(C_Charester, engine::Behaviour) { b.Field("m_NameChar", &C_Charester::m_NameChar); }
