#pragma once
// An open or closed spline of control points in local space, evaluated as
// cubic Bezier segments between neighbouring points.
//
// Tangent modes: Linear points have no tangents (straight segments);
// Continuous points keep their two tangents mirrored, and when both are
// zero they take automatic Catmull-Rom tangents from their neighbours, so
// the curve passes smoothly through them; Broken points keep two free tangents.
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class ShapeTangentMode { Linear, Continuous, Broken };

struct SplineControlPoint {
  Vector3 position;
  Vector3 left_tangent;   // relative to position
  Vector3 right_tangent;  // relative to position
  ShapeTangentMode mode = ShapeTangentMode::Linear;
  float height = 1;  // width factor of the strip at this point
  bool operator==(const SplineControlPoint&) const = default;
};

class Spline {
 public:
  std::vector<SplineControlPoint> points;
  bool is_open_ended = true;

  int GetPointCount() const { return static_cast<int>(points.size()); }
  // Inserts before `index` (0..count); out of range logs an error and does nothing.
  bool InsertPointAt(int index, Vector3 position);
  bool RemovePointAt(int index);
  void Clear() { points.clear(); }

  Vector3 GetPosition(int index) const;
  void SetPosition(int index, Vector3 position);
  ShapeTangentMode GetTangentMode(int index) const;
  void SetTangentMode(int index, ShapeTangentMode mode);
  // Tangents as used for drawing (automatic ones included).
  Vector3 GetLeftTangent(int index) const;
  Vector3 GetRightTangent(int index) const;
  void SetLeftTangent(int index, Vector3 tangent);
  void SetRightTangent(int index, Vector3 tangent);
  float GetHeight(int index) const;
  void SetHeight(int index, float height);

  int segment_count() const;
  // Point on segment `segment` (from point i to the next) at t in 0..1.
  Vector3 Evaluate(int segment, float t) const;
  // Derivative along the segment at t.
  Vector3 EvaluateTangent(int segment, float t) const;
  // The curve sampled with `per_segment` steps per segment (end points included).
  std::vector<Vector3> Sample(int per_segment) const;
  float HeightAt(int segment, float t) const;

 private:
  bool Valid(int index, const char* what) const;
  int Wrap(int i) const;
};

}  // namespace engine
