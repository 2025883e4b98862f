#pragma once
// The selection screens' hint: a finger tapping one place for ever, at the
// speed and scale the scene sets. Playing it is left to the caller.
#include <memory>

#include "engine/core/math.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"

std::unique_ptr<Vexo_Tutorials::FingerTutorial> MakeTapHint(engine::Vector3 position, float speed,
                                                            engine::Vector3 scale);
