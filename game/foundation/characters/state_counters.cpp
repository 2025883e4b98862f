#include "game/foundation/characters/state_counters.h"

#include "engine/core/registry.h"

VEXO_REGISTER(DummyStateMovingCounter, engine::StateMachineBehaviour) {}
VEXO_REGISTER(DummyStateLadderCounter, engine::StateMachineBehaviour) {}

void DummyStateMovingCounter::TryRaise(engine::Animator& animator) {
  Dummy* d = Behaviour();
  if (!d || animator.IsInTransition(0)) return;
  d->IncreaseMovementCounter();
  increased = true;
}

void DummyStateMovingCounter::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
  // Only what this behaviour raised: a state left before its blend-in ended never raised.
  Dummy* d = Behaviour();
  if (!d || !increased) return;
  d->DecreaseMovementCounter();
  increased = false;
}

void DummyStateLadderCounter::TryRaise(engine::Animator& animator) {
  Dummy* d = Behaviour();
  if (!d || animator.IsInTransition(0)) return;
  d->IncreaseLadderMovementCounter();
  increased = true;
}

void DummyStateLadderCounter::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
  Dummy* d = Behaviour();
  if (!d || !increased) return;
  d->DecreaseLadderMovementCounter();
  increased = false;
}
