#pragma once
// Easing curves in scene data: a list of [time, value] points joined by
// straight segments, or keyframes {"time", "value", "in", "out"} with tangents.
#include "engine/core/registry.h"
#include "engine/tween/ease.h"

namespace engine {

template <>
struct FieldIO<TweenCurve> {
  static bool Read(TweenCurve& out, const Json& v, FieldContext& ctx);
  static void Write(const TweenCurve& in, Json& out, WriteContext& ctx);
};

}  // namespace engine
