/*
 * Applies a pupil's optional starting animator settings and turns a tap on a settled cloud into an
 * event carrying its owner.
 */
#include "game/school/guessing_someone.h"

#include "engine/core/registry.h"

VEXO_REGISTER(GuessingSomeone, Someone) {
  b.Field("initialState", &GuessingSomeone::initialState)
      .Field("relatedTransition", &GuessingSomeone::relatedTransition);
}
VEXO_REGISTER(ThoughtCloudClickCompareSprite, ThoughtCloud) {}

void GuessingSomeone::Start() {
  if (!initialState.empty()) SetAnimatorState(initialState);
  if (!relatedTransition.empty()) SetAnimatorTransition(relatedTransition, true);
}

// Null when the owner is not a GuessingSomeone; `picked` then carries that null.
GuessingSomeone* ThoughtCloudClickCompareSprite::Pupil() const { return dynamic_cast<GuessingSomeone*>(Owner()); }

void ThoughtCloudClickCompareSprite::OnPointerDown() {
  if (IsInAction()) return;
  picked.Invoke(Pupil());
}
