#pragma once
// Tweens written as step routines: each writes its value every frame on
// scaled time and lands exactly on the target at its end. A time of 0 or less
// applies the target after one frame.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"

namespace StepTweens {

// Calls apply(value) each frame with the clamped lerp from `from` to `to`.
engine::Routine Lerp(float from, float to, float time, std::function<void(float)> apply);

engine::Routine ScaleOverTime(engine::Ref<engine::Transform> target, engine::Vector3 to, float time);
// World position.
engine::Routine MoveOverTime(engine::Ref<engine::Transform> target, engine::Vector3 to, float time);

// Several values driven by one clock: each instruction gets the progress 0..1.
using LerpInstruction = std::function<std::function<void(float)>()>;
// Each `start` runs once at the first step and returns the per-frame writer.
engine::Routine LerpAll(std::vector<LerpInstruction> starts, float time);

// Ready-made instructions, taking their start value when the tween begins.
LerpInstruction LocalScaleTo(engine::Ref<engine::Transform> target, engine::Vector3 to);
LerpInstruction LocalPositionTo(engine::Ref<engine::Transform> target, engine::Vector3 to);
LerpInstruction WorldPositionTo(engine::Ref<engine::Transform> target, engine::Vector3 to);
LerpInstruction ColorTo(engine::Ref<engine::SpriteRenderer> target, engine::Color to);

}  // namespace StepTweens
