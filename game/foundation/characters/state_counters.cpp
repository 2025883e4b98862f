/*
 * Registers the two counter behaviours so that animator states can carry them.
 */
#include "game/foundation/characters/state_counters.h"

#include "engine/core/registry.h"

VEXO_REGISTER(DummyStateMovingCounter, engine::StateMachineBehaviour) {}
VEXO_REGISTER(DummyStateLadderCounter, engine::StateMachineBehaviour) {}
