#pragma once
// Values that are either a constant or random between two constants, as
// particle settings take them. Scene data gives a number (or colour), a pair
// [a, b] (numbers only) or {"min": a, "max": b}.
#include <algorithm>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/registry.h"

namespace engine {

struct MinMaxCurve {
  float min = 0, max = 0;
  bool random = false;  // random between min and max; else the constant `max`
  MinMaxCurve() = default;
  MinMaxCurve(float constant) : min(constant), max(constant) {}  // NOLINT: plain numbers are the common case
  MinMaxCurve(float a, float b) : min(a), max(b), random(true) {}
  float constant() const { return max; }
  float Evaluate(RandomGenerator& rng) const {
    return random ? rng.Range(std::min(min, max), std::max(min, max)) : max;
  }
  float upper() const { return std::max(min, max); }
};

struct MinMaxGradient {
  Color min = Color::white(), max = Color::white();
  bool random = false;
  MinMaxGradient() = default;
  MinMaxGradient(Color c) : min(c), max(c) {}  // NOLINT
  MinMaxGradient(Color a, Color b) : min(a), max(b), random(true) {}
  Color color() const { return max; }
  Color Evaluate(RandomGenerator& rng) const { return random ? Color::Lerp(min, max, rng.value()) : max; }
};

template <>
struct FieldIO<MinMaxCurve> {
  static bool Read(MinMaxCurve& out, const Json& v, FieldContext& ctx);
  static void Write(const MinMaxCurve& in, Json& out, WriteContext& ctx);
};

template <>
struct FieldIO<MinMaxGradient> {
  static bool Read(MinMaxGradient& out, const Json& v, FieldContext& ctx);
  static void Write(const MinMaxGradient& in, Json& out, WriteContext& ctx);
};

}  // namespace engine
