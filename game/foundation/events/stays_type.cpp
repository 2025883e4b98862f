/*
 * Pairs each character state with its name as text for the engine's registry; a state added to the
 * enum needs a pair here too.
 */
#include "game/foundation/events/stays_type.h"

#include "engine/core/registry.h"

VEXO_ENUM(StaysType, {{"EMPTY", StaysType::EMPTY},
                      {"STAY", StaysType::STAY},
                      {"SIT", StaysType::SIT},
                      {"WALK", StaysType::WALK},
                      {"TALK", StaysType::TALK},
                      {"JOY", StaysType::JOY},
                      {"PLAY", StaysType::PLAY},
                      {"THANK", StaysType::THANK}});
