/*
 * Reads and writes constant-or-random values as JSON. The shape of the JSON decides the random
 * flag, and Write picks the shape from that flag, so [2, 2] stays a random pair. A failed Read
 * leaves the output untouched.
 */
#include "engine/effects/min_max.h"

#include <nlohmann/json.hpp>

namespace engine {

bool FieldIO<MinMaxCurve>::Read(MinMaxCurve& out, const Json& v, FieldContext& ctx) {
  if (v.is_number()) {
    out = MinMaxCurve(v.get<float>());
    return true;
  }
  if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
    out = MinMaxCurve(v[0].get<float>(), v[1].get<float>());
    return true;
  }
  // contains comes first because operator[] on a const object must not be given a missing key.
  if (v.is_object() && v.contains("min") && v.contains("max") && v["min"].is_number() && v["max"].is_number()) {
    out = MinMaxCurve(v["min"].get<float>(), v["max"].get<float>());
    return true;
  }
  ctx.Error("expected a number, [min, max] or {\"min\", \"max\"}, got " + v.dump());
  return false;
}

void FieldIO<MinMaxCurve>::Write(const MinMaxCurve& in, Json& out, WriteContext&) {
  if (in.random)
    out = Json::array({in.min, in.max});
  else
    out = in.max;
}

bool FieldIO<MinMaxGradient>::Read(MinMaxGradient& out, const Json& v, FieldContext& ctx) {
  if (v.is_object() && v.contains("min") && v.contains("max")) {
    // Read into locals, so a bad second colour cannot leave a half-changed gradient. Any other
    // shape, arrays included, goes to the Color reader below.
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

void FieldIO<MinMaxGradient>::Write(const MinMaxGradient& in, Json& out, WriteContext& ctx) {
  if (!in.random) {
    FieldIO<Color>::Write(in.max, out, ctx);
    return;
  }
  out = Json::object();
  FieldIO<Color>::Write(in.min, out["min"], ctx);
  FieldIO<Color>::Write(in.max, out["max"], ctx);
}

}  // namespace engine
