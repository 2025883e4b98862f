/*
 * Steps a value towards its target once per MoveNext, reports it through the change callback, then
 * decides whether to go on, begin another loop or finish. A real is kept in the x of a Vector3, so
 * both kinds share the arrival test and the loop code.
 */
#include "framework/core/do_smooth_instruction.h"

#include <cmath>
#include <limits>

#include "engine/core/time.h"
#include "framework/core/utils.h"

namespace Vexo {

DoSmoothInstruction::DoSmoothInstruction(float c, float t, float duration, std::function<void(float)> on_change)
    : startValue{c, 0, 0}, current{c, 0, 0}, target{t, 0, 0}, changeFloat(std::move(on_change)) {
  if (duration > 0)
    multiplier = Utils::CalcMultiplier(c, t, duration);
  else
    current = target;
}

DoSmoothInstruction::DoSmoothInstruction(engine::Vector3 c, engine::Vector3 t, float duration,
                                         std::function<void(engine::Vector3)> on_change)
    : startValue(c), current(c), target(t), changeVector(std::move(on_change)) {
  if (duration > 0) {
    multiplier = Utils::CalcMultiplier(c, t, duration);
    likeVector = true;
  } else {
    current = target;
  }
}

DoSmoothInstruction& DoSmoothInstruction::SetLoop(int loop_count, bool like_yoyo) {
  // Stores the passes left after the first: 3 becomes 2, while 0 and -1 stay as they are.
  loopCount = loop_count > 0 ? loop_count - 1 : loop_count;
  likeYoyo = like_yoyo;
  return *this;
}

DoSmoothInstruction& DoSmoothInstruction::From() {
  std::swap(current, target);
  // Loops restart from where this run starts, not from the original start.
  startValue = current;
  return *this;
}

bool DoSmoothInstruction::MoveNext() {
  if (multiplier != 0) {
    float d = (unscaledTime ? engine::Time::unscaled_delta_time() : engine::Time::delta_time()) * multiplier;
    if (likeVector) {
      engine::Vector3 v = target - current;
      float len = v.magnitude();
      if (len <= d || len < 1e-5f)
        current = target;
      else
        current = current + v / len * d;
    } else {
      float diff = target.x - current.x;
      // Snaps to the target when the step would reach or pass it: at 9.8 heading for 10 with d =
      // 0.5, the result is 10, not 10.3.
      current.x = std::abs(diff) <= d || std::abs(diff) < 1e-5f ? target.x : current.x + (diff > 0 ? d : -d);
    }
  } else {
    // No duration: every pass jumps to its end.
    current = target;
  }
  if (changeFloat) changeFloat(current.x);
  if (changeVector) changeVector(current);
  if ((target - current).sqr_magnitude() >= 1e-10f) return true;
  // The complete callbacks run only after the last pass, so a negative loopCount never reaches
  // them.
  if (loopCount == 0) {
    for (auto& c : complete)
      if (c) c();
    return false;
  }
  if (likeYoyo) {
    // Swaps the ends for the way back: after 0 to 10, the next pass runs from 10 to 0.
    target = startValue;
    startValue = current;
  } else {
    current = startValue;
  }
  if (loopCount > 0) --loopCount;
  return true;
}

}  // namespace Vexo
