#pragma once
// Transform shortcuts. Each tween targets the transform, so it dies
// silently with it, and Tweens::Kill(transform) stops it.
#include <vector>

#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace engine {

TweenHandle DOMove(Transform* t, Vector3 end, float duration);
TweenHandle DOMoveX(Transform* t, float end, float duration);
TweenHandle DOMoveY(Transform* t, float end, float duration);
TweenHandle DOMoveZ(Transform* t, float end, float duration);
TweenHandle DOLocalMove(Transform* t, Vector3 end, float duration);
TweenHandle DOLocalMoveX(Transform* t, float end, float duration);
TweenHandle DOLocalMoveY(Transform* t, float end, float duration);
TweenHandle DOLocalMoveZ(Transform* t, float end, float duration);

// Euler angles in degrees.
TweenHandle DORotate(Transform* t, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DOLocalRotate(Transform* t, Vector3 end, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle DORotateQuaternion(Transform* t, Quaternion end, float duration);
TweenHandle DOLocalRotateQuaternion(Transform* t, Quaternion end, float duration);

TweenHandle DOScale(Transform* t, Vector3 end, float duration);
TweenHandle DOScale(Transform* t, float end, float duration);
TweenHandle DOScaleX(Transform* t, float end, float duration);
TweenHandle DOScaleY(Transform* t, float end, float duration);
TweenHandle DOScaleZ(Transform* t, float end, float duration);

// Punches swing towards `punch` and back, `vibrato` times, ending where they
// began; elasticity 0..1 scales the back-swing.
TweenHandle DOPunchPosition(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle DOPunchScale(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
TweenHandle DOPunchRotation(Transform* t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Shakes jitter around the start, `vibrato` moves per second, and end on
// it. randomness (degrees, 0..180) limits how far each move turns from the
// last. A float strength shakes x and y (position, scale) or z (rotation).
TweenHandle DOShakePosition(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                            bool fade_out = true);
TweenHandle DOShakePosition(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                            bool fade_out = true);
TweenHandle DOShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                            bool fade_out = true);
TweenHandle DOShakeRotation(Transform* t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                            bool fade_out = true);
TweenHandle DOShakeScale(Transform* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                         bool fade_out = true);
TweenHandle DOShakeScale(Transform* t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                         bool fade_out = true);

// Moves through the way-points from the current position at constant speed.
// OnWaypointChange reports 0 for the start position, then 1..N as each
// way-point is reached, each index once per loop. `resolution` is the
// number of samples per Catmull-Rom segment. SetRelative makes the points
// offsets from the start.
TweenHandle DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                   PathMode mode = PathMode::Full3D, int resolution = 10);
TweenHandle DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType type = PathType::Linear,
                        PathMode mode = PathMode::Full3D, int resolution = 10);

// UI layout (RectTransform lives in core).
TweenHandle DOAnchorPos(RectTransform* t, Vector2 end, float duration);
TweenHandle DOAnchorPosX(RectTransform* t, float end, float duration);
TweenHandle DOAnchorPosY(RectTransform* t, float end, float duration);
TweenHandle DOSizeDelta(RectTransform* t, Vector2 end, float duration);

// Path evaluation, shared with the tests: the polyline through `points`
// (start included) and the sample index of each point.
struct PathShape {
  std::vector<Vector3> samples;
  std::vector<float> cumulative;  // distance at each sample
  std::vector<size_t> point_sample;
  float length() const { return cumulative.empty() ? 0 : cumulative.back(); }
  Vector3 At(float fraction) const;
  static PathShape Build(const std::vector<Vector3>& points, PathType type, int resolution);
};

}  // namespace engine
