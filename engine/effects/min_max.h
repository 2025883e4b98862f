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
  static bool Read(MinMaxCurve& out, const Json& v, FieldContext& ctx) {
    if (v.is_number()) {
      out = MinMaxCurve(v.get<float>());
      return true;
    }
    if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
      out = MinMaxCurve(v[0].get<float>(), v[1].get<float>());
      return true;
    }
    if (v.is_object() && v.contains("min") && v.contains("max") && v["min"].is_number() && v["max"].is_number()) {
      out = MinMaxCurve(v["min"].get<float>(), v["max"].get<float>());
      return true;
    }
    ctx.Error("expected a number, [min, max] or {\"min\", \"max\"}, got " + v.dump());
    return false;
  }
  static void Write(const MinMaxCurve& in, Json& out, WriteContext&) {
    if (in.random)
      out = Json::array({in.min, in.max});
    else
      out = in.max;
  }
};

template <>
struct FieldIO<MinMaxGradient> {
  static bool Read(MinMaxGradient& out, const Json& v, FieldContext& ctx) {
    if (v.is_object() && v.contains("min") && v.contains("max")) {
      Color a, b;
      if (!FieldIO<Color>::Read(a, v["min"], ctx) || !FieldIO<Color>::Read(b, v["max"], ctx)) return false;
      out = MinMaxGradient(a, b);
      return true;
    }
    Color c;
    if (!FieldIO<Color>::Read(c, v, ctx)) return false;
    out = MinMaxGradient(c);
    return true;
  }
  static void Write(const MinMaxGradient& in, Json& out, WriteContext& ctx) {
    if (!in.random) {
      FieldIO<Color>::Write(in.max, out, ctx);
      return;
    }
    out = Json::object();
    FieldIO<Color>::Write(in.min, out["min"], ctx);
    FieldIO<Color>::Write(in.max, out["max"], ctx);
  }
};

}  // namespace engine
