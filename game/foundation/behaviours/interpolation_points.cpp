/*
 * Finds the scale or angle that belongs to a height between two markers. Both public methods hand
 * their own height and value, the other marker's and point.y to BetweenY, and differ only in the
 * lerp they supply.
 */
#include "game/foundation/behaviours/interpolation_points.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

VEXO_REGISTER(ScalePoint, engine::Behaviour) { b.Field("scale", &ScalePoint::scale); }

VEXO_REGISTER(DegreePoint, engine::Behaviour) { b.Field("degree", &DegreePoint::degree); }

namespace {

// The shared rule of both markers. On equal heights the called marker counts
// as the upper one, so swapping the two matters only then.
template <typename T, typename Lerp>
T BetweenY(float selfY, T selfValue, float otherY, T otherValue, float pointY, Lerp lerp) {
  const bool otherIsUpper = otherY > selfY;
  const float highY = otherIsUpper ? otherY : selfY;
  const float lowY = otherIsUpper ? selfY : otherY;
  const T high = otherIsUpper ? otherValue : selfValue;
  const T low = otherIsUpper ? selfValue : otherValue;
  // Heights outside the pair take the nearer marker's value. With both markers at one height,
  // these two tests catch any numeric pointY, so the division below does not meet a zero span.
  if (pointY >= highY) return high;
  if (pointY <= lowY) return low;
  // With markers at heights 0 and 4 and pointY 1, t is 0.25, so degrees 10 below and 30 above give
  // 15.
  return lerp(low, high, engine::mathf::Clamp01((pointY - lowY) / (highY - lowY)));
}

}  // namespace

engine::Vector3 ScalePoint::GetScaleBetweenY(const ScalePoint& other, engine::Vector3 point) const {
  return BetweenY(transform()->position().y, scale, other.transform()->position().y, other.scale, point.y,
                  [](engine::Vector3 a, engine::Vector3 b, float t) { return engine::Vector3::Lerp(a, b, t); });
}

float DegreePoint::GetDegreeBetweenY(const DegreePoint& other, engine::Vector3 point) const {
  // Degrees are blended as plain numbers: halfway between 350 and 10 is 180, not 0.
  return BetweenY(transform()->position().y, degree, other.transform()->position().y, other.degree, point.y,
                  [](float a, float b, float t) { return engine::mathf::LerpUnclamped(a, b, t); });
}
