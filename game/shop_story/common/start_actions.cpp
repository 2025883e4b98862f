/*
 * Registers the call list by name so it can be bound.
 */
#include "game/shop_story/common/start_actions.h"

#include "engine/core/registry.h"

VEXO_REGISTER(StartActions, engine::Behaviour) { b.Field("methods", &StartActions::methods); }
