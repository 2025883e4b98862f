#pragma once
// EngineOptions live in engine/core, so systems below the runtime can read them.
#include "engine/core/engine_options.h"
