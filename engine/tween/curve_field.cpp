/*
 * Converts easing curves between JSON scene data and TweenCurve. Reading sorts each array element
 * into points or keyframes and assigns the output only after the whole list has passed. Writing
 * emits keyframes alone, so a curve read from points comes back as keyframes with computed
 * tangents.
 */
#include "engine/tween/curve_field.h"

#include <nlohmann/json.hpp>

namespace engine {

bool FieldIO<TweenCurve>::Read(TweenCurve& out, const Json& v, FieldContext& ctx) {
  if (!v.is_array()) {
    ctx.Error(ctx.where + ": a curve is a list of points or keyframes");
    return false;
  }
  std::vector<std::pair<float, float>> points;
  std::vector<TweenKeyframe> keys;
  for (const Json& k : v) {
    if (k.is_array() && k.size() == 2 && k[0].is_number() && k[1].is_number()) {
      points.emplace_back(k[0].get<float>(), k[1].get<float>());
    } else if (k.is_object() && k.value("time", Json()).is_number() && k.value("value", Json()).is_number()) {
      // A tangent left out counts as 0, which makes the curve flat on that side of the key.
      keys.push_back({k["time"].get<float>(), k["value"].get<float>(), k.value("in", 0.0f), k.value("out", 0.0f)});
    } else {
      ctx.Error(ctx.where + ": bad curve key " + k.dump());
      return false;
    }
  }
  if (!points.empty() && !keys.empty()) {
    ctx.Error(ctx.where + ": a curve mixes points and keyframes");
    return false;
  }
  // An empty list takes the Linear branch and gives a curve without keys.
  out = keys.empty() ? TweenCurve::Linear(std::move(points)) : TweenCurve(std::move(keys));
  return true;
}

void FieldIO<TweenCurve>::Write(const TweenCurve& in, Json& out, WriteContext&) {
  out = Json::array();
  for (auto& k : in.keys())
    out.push_back({{"time", k.time}, {"value", k.value}, {"in", k.in_tangent}, {"out", k.out_tangent}});
}

}  // namespace engine
