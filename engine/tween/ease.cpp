/*
 * Computes eased fractions from named formulas or from keyframed curves, and translates ease names
 * to enum values and back. EvaluateEase hands the flash family to FlashEase and picks a formula
 * for the rest in one switch, with OutBounce and ElasticShift supplying the shared parts.
 * TweenCurve sorts its keys on construction, and Evaluate relies on that order for its binary
 * search.
 */
#include "engine/tween/ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPiF = 3.14159265358979323846f;
constexpr float kHalfPi = kPiF / 2;
constexpr float kTwoPi = kPiF * 2;

// Four parabolas of equal steepness, each centred on its own hop and raised so that neighbouring
// arcs meet at 1. At t = 0.5 the second arc applies: t becomes about -0.0455, its square times
// 7.5625 is 0.0156, and adding 0.75 gives about 0.766.
float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// Time offset that puts the sine at -1 / amplitude where the oscillation is strongest, so that the
// elastic curve meets its far value there. Amplitudes below 1 are treated as 1, a quarter period,
// which also keeps the argument of asin within its domain.
float ElasticShift(float amplitude, float period) {
  if (amplitude < 1) return period / 4;
  return period / kTwoPi * std::asin(1 / amplitude);
}

// Flashes: the fraction runs back and forth `overshoot` times.
float FlashEase(Ease e, float t, float overshoot, float period) {
  // The count is rounded and at least 1, so the default overshoot of 1.70158 means two flashes and
  // an end on 0.
  int n = std::max(1, static_cast<int>(std::lround(overshoot)));
  if (t >= 1) return n % 2 == 0 ? 0.0f : 1.0f;
  if (t <= 0) return 0;
  // Splits the fraction into a leg number and a position within the leg; odd legs run backwards.
  // With n = 4 and t = 0.4, scaled is 1.6, so leg 1 at 0.6 gives v = 0.4.
  float scaled = t * n;
  int k = static_cast<int>(scaled);
  float local = scaled - k;
  float v = k % 2 == 0 ? local : 1 - local;
  switch (e) {
    case Ease::InFlash:
      v = v * v;
      break;
    case Ease::OutFlash:
      v = 1 - (1 - v) * (1 - v);
      break;
    case Ease::InOutFlash:
      v = v < 0.5f ? 2 * v * v : 1 - 2 * (1 - v) * (1 - v);
      break;
    default:
      break;
  }
  if (period != 0) {
    // Positive periods fade the flashes out towards the end, negative ones in.
    float p = std::clamp(period, -1.0f, 1.0f);
    float amp = p > 0 ? 1 - p * t : 1 + p * (1 - t);
    // The fade pulls v towards the value the flashes end on, not towards 0. With an odd count,
    // period 0.5 and t = 0.8, amp is 0.6 and v = 0.5 becomes 1 - 0.5 * 0.6 = 0.7.
    float settle = n % 2 == 0 ? 0.0f : 1.0f;
    v = settle + (v - settle) * amp;
  }
  return v;
}

}  // namespace

float EvaluateEase(Ease e, float t, float s, float period) {
  // The flashes must branch off before the end checks below, since an even count ends on 0 instead
  // of 1.
  if (e == Ease::Flash || e == Ease::InFlash || e == Ease::OutFlash || e == Ease::InOutFlash)
    return FlashEase(e, t, s, period);
  // The formulas alone do not all hit the ends exactly: InExpo would give 2^-10, about 0.001, at t
  // = 0.
  if (!(t > 0)) return 0;  // NaN too
  if (t >= 1) return 1;
  switch (e) {
    case Ease::Unset:
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine:
      return std::sin(t * kHalfPi);
    case Ease::InOutSine:
      return -0.5f * (std::cos(kPiF * t) - 1);
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return -t * (t - 2);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic:
      return t * t * t;
    // The Out variants shift t to u in -1..0 so that the power term vanishes at the end. At t =
    // 0.5, u is -0.5 and the result is 0.875.
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u + 1;
    }
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1;
      return 1 - u * u * u * u;
    }
    case Ease::InOutQuart: {
      if (t < 0.5f) return 8 * t * t * t * t;
      float u = t - 1;
      return 1 - 8 * u * u * u * u;
    }
    case Ease::InQuint:
      return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = t - 1;
      return 1 + u * u * u * u * u;
    }
    case Ease::InOutQuint: {
      if (t < 0.5f) return 16 * t * t * t * t * t;
      float u = 2 * t - 2;
      return 0.5f * u * u * u * u * u + 1;
    }
    case Ease::InExpo:
      return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t < 0.5f) return 0.5f * std::pow(2.0f, 10 * (2 * t - 1));
      return 0.5f * (2 - std::pow(2.0f, -10 * (2 * t - 1)));
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: {
      float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      if (t < 0.5f) return 0.5f * (1 - std::sqrt(1 - 4 * t * t));
      float u = 2 * t - 2;
      return 0.5f * (std::sqrt(1 - u * u) + 1);
    }
    case Ease::InElastic: {
      // A period of 0 or less selects 0.3. The amplitude is raised to at least 1 because a smaller
      // swing could not span the distance from 0 to 1.
      float p = period > 0 ? period : 0.3f, a = std::max(s, 0.0f);
      float sh = ElasticShift(a, p);
      if (a < 1) a = 1;
      float u = t - 1;
      return -(a * std::pow(2.0f, 10 * u) * std::sin((u - sh) * kTwoPi / p));
    }
    case Ease::OutElastic: {
      float p = period > 0 ? period : 0.3f, a = std::max(s, 0.0f);
      float sh = ElasticShift(a, p);
      if (a < 1) a = 1;
      return a * std::pow(2.0f, -10 * t) * std::sin((t - sh) * kTwoPi / p) + 1;
    }
    case Ease::InOutElastic: {
      float p = period > 0 ? period : 0.45f, a = std::max(s, 0.0f);
      float sh = ElasticShift(a, p);
      if (a < 1) a = 1;
      // u runs from -1 to 1: the swing grows until the middle, then dies out around 1.
      float u = 2 * t - 1;
      if (u < 0) return -0.5f * (a * std::pow(2.0f, 10 * u) * std::sin((u - sh) * kTwoPi / p));
      return a * std::pow(2.0f, -10 * u) * std::sin((u - sh) * kTwoPi / p) * 0.5f + 1;
    }
    // Dips below 0 before rising: with s = 1.70158 and t = 0.5 the result is 0.25 * (1.35079 -
    // 1.70158), about -0.088.
    case Ease::InBack:
      return t * t * ((s + 1) * t - s);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      float k = s * 1.525f;
      float u = 2 * t;
      if (u < 1) return 0.5f * (u * u * ((k + 1) * u - k));
      u -= 2;
      return 0.5f * (u * u * ((k + 1) * u + k) + 2);
    }
    // The In form is the Out form mirrored in both time and value; InOut joins the two at half
    // scale.
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) * 0.5f : OutBounce(2 * t - 1) * 0.5f + 0.5f;
    default:
      return t;
  }
}

namespace {
struct EaseNameEntry {
  Ease ease;
  const char* name;
};
// Both lookups below scan this table, so a new ease needs an entry here; without one its name is
// not found and it prints as "Unset".
constexpr EaseNameEntry kNames[] = {
    {Ease::Unset, "Unset"},           {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},         {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},   {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},       {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"}, {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},       {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"}, {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},         {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},   {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},         {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},   {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
    {Ease::Flash, "Flash"},           {Ease::InFlash, "InFlash"},
    {Ease::OutFlash, "OutFlash"},     {Ease::InOutFlash, "InOutFlash"},
};
}  // namespace

std::optional<Ease> EaseFromName(std::string_view name) {
  for (auto& e : kNames)
    if (name == e.name) return e.ease;
  return std::nullopt;
}

const char* EaseName(Ease ease) {
  for (auto& e : kNames)
    if (e.ease == ease) return e.name;
  return "Unset";
}

// The stable sort keeps keys of equal time in the given order. Two such keys form a step: the
// first ends the segment on the left, the last starts the one on the right.
TweenCurve::TweenCurve(std::vector<TweenKeyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

TweenCurve TweenCurve::Linear(std::vector<std::pair<float, float>> points) {
  // Sorting has to come before the slopes, which are taken between neighbours.
  std::stable_sort(points.begin(), points.end(), [](auto& a, auto& b) { return a.first < b.first; });
  std::vector<TweenKeyframe> keys;
  for (size_t i = 0; i < points.size(); ++i) {
    TweenKeyframe k{points[i].first, points[i].second, 0, 0};
    if (i > 0) {
      float dt = points[i].first - points[i - 1].first;
      // Points (0, 0), (0.5, 1) and (1, 1) give the middle key an incoming slope of 2 and an
      // outgoing slope of 0. Points at the same time get slope 0 instead of a division by zero.
      k.in_tangent = dt > 0 ? (points[i].second - points[i - 1].second) / dt : 0;
    }
    if (i + 1 < points.size()) {
      float dt = points[i + 1].first - points[i].first;
      k.out_tangent = dt > 0 ? (points[i + 1].second - points[i].second) / dt : 0;
    }
    keys.push_back(k);
  }
  return TweenCurve(std::move(keys));
}

float TweenCurve::Evaluate(float t) const {
  if (keys_.empty()) return 0;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // With t strictly between the end times, the key found has a predecessor, so it - 1 is valid.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float v, const TweenKeyframe& k) { return v < k.time; });
  const TweenKeyframe& b = *it;
  const TweenKeyframe& a = *(it - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float u = (t - a.time) / dt;
  float u2 = u * u, u3 = u2 * u;
  // Cubic Hermite weights. Tangents are slopes per unit of time, hence the factor dt. Keys (0, 0)
  // and (1, 1) with flat tangents give 0.15625 at t = 0.25.
  float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  return h00 * a.value + h10 * dt * a.out_tangent + h01 * b.value + h11 * dt * b.in_tangent;
}

}  // namespace engine
