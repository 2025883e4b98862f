/*
 * Runs the background children's eating and makes lunch's data components known to the engine by
 * field name. One component switches the "Eat" flag on for child after child, and the other clears
 * it and hides the cake when the animation calls it.
 */
#include "game/shop_story/lunch/lunch_items.h"

#include "engine/core/registry.h"

void C_AsynchronState::Update() {
  if (next_ >= static_cast<int>(Kids.size())) return;
  // With a delay of 9 the children start on frames 1, 10 and 19. A missing child still uses up its
  // turn.
  if (next_ > 0 && ++frames_ < delay) return;
  frames_ = 0;
  if (auto* a = Kids[next_].get(); a && a->HasParameter("Eat")) a->SetBool("Eat", true);
  ++next_;
}

void C_SetEatBoolParametr::HideCake() {
  if (auto* c = cake.get()) c->SetActive(false);
  if (auto* a = GetComponent<engine::Animator>(); a && a->HasParameter("Eat")) a->SetBool("Eat", false);
}

VEXO_REGISTER(C_Cake, engine::Behaviour) {
  b.Field("sprite", &C_Cake::sprite)
      .Field("indexAnimation", &C_Cake::indexAnimation)
      .Field("indexInSlot", &C_Cake::indexInSlot)
      .Field("countEatIterations", &C_Cake::countEatIterations);
}
VEXO_REGISTER(C_ItemIndex, engine::Behaviour) {
  // Scene data must say "persType" here, although the member is called type.
  b.Field("persType", &C_ItemIndex::type)
      .Field("indexAnim", &C_ItemIndex::indexAnim)
      .Field("indexInSlot", &C_ItemIndex::indexInSlot)
      .Field("countEatIterations", &C_ItemIndex::countEatIterations);
}
VEXO_REGISTER(C_DropObjType, engine::Behaviour) { b.Field("persType", &C_DropObjType::type); }
VEXO_REGISTER(C_AsynchronState, engine::Behaviour) {
  b.Field("Kids", &C_AsynchronState::Kids).Field("delay", &C_AsynchronState::delay);
}
VEXO_REGISTER(C_SetEatBoolParametr, engine::Behaviour) {
  b.Field("cake", &C_SetEatBoolParametr::cake).Method("HideCake", &C_SetEatBoolParametr::HideCake);
}
