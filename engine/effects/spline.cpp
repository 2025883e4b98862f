/*
 * Stores control points and evaluates the curve between them as cubic Bezier segments. Accessors
 * go through Valid, which logs a bad index, while the evaluators find neighbouring points through
 * Wrap, so open and closed shapes share one path. The evaluators take their handles from
 * GetRightTangent and GetLeftTangent instead of the stored fields, which keeps tangent modes and
 * automatic tangents in one place.
 */
#include "engine/effects/spline.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace engine {

bool Spline::Valid(int index, const char* what) const {
  if (index >= 0 && index < GetPointCount()) return true;
  Log::Error(std::string("Spline.") + what + ": index " + std::to_string(index) + " out of range 0.." +
             std::to_string(GetPointCount() - 1));
  return false;
}

// On a closed shape the second modulo brings negative indices back into range: with 4 points, -1
// gives 3 and 4 gives 0. On an open shape the index is clamped, so an end point becomes its own
// missing neighbour. The test for zero points avoids a modulo by zero, and the 0 it returns must
// not be used as an index.
int Spline::Wrap(int i) const {
  int n = GetPointCount();
  if (n == 0) return 0;
  if (is_open_ended) return std::clamp(i, 0, n - 1);
  return ((i % n) + n) % n;
}

bool Spline::InsertPointAt(int index, Vector3 position) {
  // An index equal to the count is allowed here and appends, which is why Valid, which rejects it,
  // is not used.
  if (index < 0 || index > GetPointCount()) {
    Log::Error("Spline.InsertPointAt: index " + std::to_string(index) + " out of range 0.." +
               std::to_string(GetPointCount()));
    return false;
  }
  SplineControlPoint p;
  p.position = position;
  points.insert(points.begin() + index, p);
  return true;
}

bool Spline::RemovePointAt(int index) {
  if (!Valid(index, "RemovePointAt")) return false;
  points.erase(points.begin() + index);
  return true;
}

Vector3 Spline::GetPosition(int index) const {
  return Valid(index, "GetPosition") ? points[static_cast<size_t>(index)].position : Vector3{};
}

void Spline::SetPosition(int index, Vector3 position) {
  if (Valid(index, "SetPosition")) points[static_cast<size_t>(index)].position = position;
}

ShapeTangentMode Spline::GetTangentMode(int index) const {
  return Valid(index, "GetTangentMode") ? points[static_cast<size_t>(index)].mode : ShapeTangentMode::Linear;
}

void Spline::SetTangentMode(int index, ShapeTangentMode mode) {
  if (!Valid(index, "SetTangentMode")) return;
  auto& p = points[static_cast<size_t>(index)];
  p.mode = mode;
  // The right tangent wins when a point becomes Continuous: a right of (2, 0, 0) sets the left to
  // (-2, 0, 0). If the right is zero, both end up zero and the point takes automatic tangents.
  if (mode == ShapeTangentMode::Continuous) p.left_tangent = -p.right_tangent;
}

Vector3 Spline::GetRightTangent(int index) const {
  if (!Valid(index, "GetRightTangent")) return {};
  const auto& p = points[static_cast<size_t>(index)];
  switch (p.mode) {
    case ShapeTangentMode::Linear:
      return {};
    case ShapeTangentMode::Broken:
      return p.right_tangent;
    case ShapeTangentMode::Continuous:
      // With neighbours at x = 0 and x = 6 the automatic handle is 1 unit long along x. At the end
      // of an open shape Wrap returns the point itself for the missing side, so the chord covers
      // just the one existing segment.
      if (p.right_tangent != Vector3{} || p.left_tangent != Vector3{}) return p.right_tangent;
      // Catmull-Rom: the neighbours' chord over six is the Bezier handle.
      return (points[static_cast<size_t>(Wrap(index + 1))].position -
              points[static_cast<size_t>(Wrap(index - 1))].position) /
             6.0f;
  }
  return {};
}

// Outside Broken mode the left handle is derived as the mirror of the right one, so automatic
// tangents need no second calculation here.
Vector3 Spline::GetLeftTangent(int index) const {
  if (!Valid(index, "GetLeftTangent")) return {};
  const auto& p = points[static_cast<size_t>(index)];
  if (p.mode == ShapeTangentMode::Broken) return p.left_tangent;
  return -GetRightTangent(index);
}

void Spline::SetLeftTangent(int index, Vector3 t) {
  if (!Valid(index, "SetLeftTangent")) return;
  auto& p = points[static_cast<size_t>(index)];
  p.left_tangent = t;
  if (p.mode == ShapeTangentMode::Continuous) p.right_tangent = -t;
}

void Spline::SetRightTangent(int index, Vector3 t) {
  if (!Valid(index, "SetRightTangent")) return;
  auto& p = points[static_cast<size_t>(index)];
  p.right_tangent = t;
  if (p.mode == ShapeTangentMode::Continuous) p.left_tangent = -t;
}

float Spline::GetHeight(int index) const {
  return Valid(index, "GetHeight") ? points[static_cast<size_t>(index)].height : 0.0f;
}

void Spline::SetHeight(int index, float height) {
  if (Valid(index, "SetHeight")) points[static_cast<size_t>(index)].height = height;
}

// A closed shape has one more segment, from the last point back to the first: 4 points make 3
// segments when open and 4 when closed.
int Spline::segment_count() const {
  int n = GetPointCount();
  if (n < 2) return 0;
  return is_open_ended ? n - 1 : n;
}

Vector3 Spline::Evaluate(int segment, float t) const {
  int n = GetPointCount();
  if (n == 0) return {};
  // A segment out of range yields a control point and is not extrapolated: on an open shape a
  // negative segment gives the first point and one past the end gives the last.
  if (n == 1 || segment < 0 || segment >= segment_count()) return points[static_cast<size_t>(Wrap(segment))].position;
  int i = segment, j = Wrap(segment + 1);
  Vector3 p0 = points[static_cast<size_t>(i)].position, p3 = points[static_cast<size_t>(j)].position;
  Vector3 p1 = p0 + GetRightTangent(i), p2 = p3 + GetLeftTangent(j);
  float u = 1 - t;
  // The four weights add up to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

// The result is not a unit direction: its length follows the handles and t, and where both handles
// are zero it is zero at t = 0 and t = 1.
Vector3 Spline::EvaluateTangent(int segment, float t) const {
  if (segment < 0 || segment >= segment_count()) return {};
  int i = segment, j = Wrap(segment + 1);
  Vector3 p0 = points[static_cast<size_t>(i)].position, p3 = points[static_cast<size_t>(j)].position;
  Vector3 p1 = p0 + GetRightTangent(i), p2 = p3 + GetLeftTangent(j);
  float u = 1 - t;
  return (p1 - p0) * (3 * u * u) + (p2 - p1) * (6 * u * t) + (p3 - p2) * (3 * t * t);
}

float Spline::HeightAt(int segment, float t) const {
  // Without a matching segment the first point's height is used, or 1, the default height, when
  // there are no points.
  if (segment < 0 || segment >= segment_count()) return GetPointCount() ? points.front().height : 1.0f;
  float a = points[static_cast<size_t>(segment)].height, b = points[static_cast<size_t>(Wrap(segment + 1))].height;
  return a + (b - a) * t;
}

// Each segment adds its start but not its end, since the next segment's start is the same point;
// the final end is added once after the loop. Two curved segments at 4 steps give 4 + 4 + 1 = 9
// points, two straight ones give 3.
std::vector<Vector3> Spline::Sample(int per_segment) const {
  std::vector<Vector3> out;
  int segs = segment_count();
  if (segs == 0) {
    if (GetPointCount() == 1) out.push_back(points[0].position);
    return out;
  }
  per_segment = std::max(per_segment, 1);
  for (int s = 0; s < segs; ++s) {
    // Only the two handles that face into this segment matter, so a straight segment can sit next
    // to a curved one.
    bool linear = GetRightTangent(s) == Vector3{} && GetLeftTangent(Wrap(s + 1)) == Vector3{};
    int steps = linear ? 1 : per_segment;
    for (int k = 0; k < steps; ++k) out.push_back(Evaluate(s, static_cast<float>(k) / steps));
  }
  out.push_back(Evaluate(segs - 1, 1));
  return out;
}

VEXO_ENUM(ShapeTangentMode, {{"Linear", ShapeTangentMode::Linear},
                             {"Continuous", ShapeTangentMode::Continuous},
                             {"Broken", ShapeTangentMode::Broken}});

VEXO_REGISTER(SplineControlPoint, void) {
  b.Field("position", &SplineControlPoint::position)
      .Field("left_tangent", &SplineControlPoint::left_tangent)
      .Field("right_tangent", &SplineControlPoint::right_tangent)
      .Field("mode", &SplineControlPoint::mode)
      .Field("height", &SplineControlPoint::height);
}

VEXO_REGISTER(Spline, void) { b.Field("points", &Spline::points).Field("is_open_ended", &Spline::is_open_ended); }

}  // namespace engine
