/*
 * Advances the shared frame clock and swaps delta_time during fixed steps.
 */
#include "engine/core/time.h"

#include <algorithm>

namespace engine {

void Time::Advance(float real_dt) {
  real_dt = std::max(0.0f, real_dt);
  s_.realtime += real_dt;
  // realtime takes the full step, the rest the capped one: 0.5 s with a cap of 1/3 adds 1/3 to
  // unscaled_time.
  float capped = std::min(real_dt, s_.maximum_delta_time);
  s_.unscaled_delta_time = capped;
  s_.unscaled_time += capped;
  s_.delta_time = capped * s_.time_scale;
  s_.time += s_.delta_time;
  ++s_.frame_count;
}

void Time::SetInFixedStep(bool in) {
  // Entering twice would overwrite saved_delta with the fixed step.
  if (in == s_.in_fixed) return;
  s_.in_fixed = in;
  if (in) {
    s_.saved_delta = s_.delta_time;
    s_.delta_time = s_.fixed_delta_time;
  } else {
    s_.delta_time = s_.saved_delta;
  }
}

void Time::Reset() { s_ = TimeState{}; }

}  // namespace engine
