/*
 * Builds the tweens that animate transforms, along with the anchored position and size of rect
 * transforms. The DO functions choose a getter and setter; the helpers wrap these in lambdas over
 * float arrays and pass them to CreateValue for plain start-to-end motion, or to CreatePlugin when
 * a plugin computes the value from the eased fraction. Shakes and paths prepare their data in
 * Begin, so it has to run before Evaluate. The lambdas hold the raw target pointer and must not
 * run once the target is gone. A null target yields an empty handle.
 */
#include "engine/tween/transform_tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/random.h"
#include "engine/tween/tween_plugin.h"

namespace engine {

using tween_detail::CreatePlugin;
using tween_detail::CreateValue;
using tween_detail::Plugin;
using tween_detail::ValueKind;

namespace {

// The property comes in as a pair of member pointers, so one body serves position, scale and Euler
// angles. Rotate passes another kind to change how the same three floats are treated.
TweenHandle V3(Transform* t, Vector3 end, float duration, Vector3 (Transform::*get)() const,
               void (Transform::*set)(Vector3), ValueKind kind = ValueKind::Vector3) {
  if (!t) return {};
  // This array lives only until the function returns, so its pointer is good for the duration of
  // the call and no longer.
  float e[3] = {end.x, end.y, end.z};
  return CreateValue(
      kind, 3, e,
      [t, get](float* o) {
        Vector3 v = (t->*get)();
        o[0] = v.x;
        o[1] = v.y;
        o[2] = v.z;
      },
      [t, set](const float* v) {
        (t->*set)({v[0], v[1], v[2]});
      },
      duration, t);
}

// One axis of a vector property; the other axes are read back on each write.
TweenHandle Axis(Transform* t, int axis, float end, float duration, Vector3 (Transform::*get)() const,
                 void (Transform::*set)(Vector3)) {
  if (!t) return {};
  return CreateValue(
      ValueKind::Float, 1, &end,
      [t, get, axis](float* o) {
        Vector3 v = (t->*get)();
        o[0] = axis == 0 ? v.x : axis == 1 ? v.y : v.z;
      },
      [t, get, set, axis](const float* in) {
        // Reading the vector afresh on each write lets an X tween and a Y tween run on the same
        // transform without undoing each other.
        Vector3 v = (t->*get)();
        (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = in[0];
        (t->*set)(v);
      },
      duration, t);
}

TweenHandle Rotate(Transform* t, Vector3 end, float duration, RotateMode mode, bool local) {
  // The modes differ only in the kind passed on; whatever is not Fast becomes EulerBeyond.
  ValueKind k = mode == RotateMode::Fast ? ValueKind::EulerFast : ValueKind::EulerBeyond;
  if (local) return V3(t, end, duration, &Transform::local_euler_angles, &Transform::set_local_euler_angles, k);
  return V3(t, end, duration, &Transform::euler_angles, &Transform::set_euler_angles, k);
}

TweenHandle RotateQ(Transform* t, Quaternion end, float duration, bool local) {
  if (!t) return {};
  // The order x, y, z, w is shared by this array, the getter and the setter, and has to change in
  // all three together.
  float e[4] = {end.x, end.y, end.z, end.w};
  return CreateValue(
      ValueKind::Quaternion, 4, e,
      [t, local](float* o) {
        Quaternion q = local ? t->local_rotation() : t->rotation();
        o[0] = q.x;
        o[1] = q.y;
        o[2] = q.z;
        o[3] = q.w;
      },
      [t, local](const float* v) {
        Quaternion q{v[0], v[1], v[2], v[3]};
        if (local)
          t->set_local_rotation(q);
        else
          t->set_rotation(q);
      },
      duration, t);
}

Vector3 FromFloats(const float* v) { return {v[0], v[1], v[2]}; }
void ToFloats(Vector3 v, float* o) {
  o[0] = v.x;
  o[1] = v.y;
  o[2] = v.z;
}

// Swings the value along the punch vector and back, with a sine whose height shrinks linearly to
// zero. Begin has nothing to prepare, because Evaluate is handed the start value on each call.
class PunchPlugin : public Plugin {
 public:
  PunchPlugin(Vector3 punch, int vibrato, float elasticity)
      : punch_(punch), vibrato_(std::max(1, vibrato)), elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {}
  void Begin(const float*, bool, float) override {}
  void Evaluate(float e, const float* start, float* out) const override {
    Vector3 s = FromFloats(start);
    // The ends return the start value itself, so no rounding residue of the sine is left on the
    // target.
    if (e <= 0 || e >= 1) return ToFloats(s, out);
    // vibrato counts half swings. With vibrato 2, e = 0.25 gives 1 * 0.75, three quarters of the
    // punch forward; e = 0.75 gives -1 * 0.25, a quarter backward.
    float wave = std::sin(e * kPi * static_cast<float>(vibrato_)) * (1 - e);
    // Elasticity scales only the backward swings: at 0.5 the -0.25 above becomes -0.125, and at 0
    // the value does not pass behind its start.
    if (wave < 0) wave *= elasticity_;
    ToFloats(s + punch_ * wave, out);
  }
  // One trip out and back at full strength, whatever the vibrato.
  float Length() const override { return punch_.magnitude() * 2; }

 private:
  Vector3 punch_;
  int vibrato_;
  float elasticity_;
};

// Successive shakes get different seeds, and the sequence of seeds is the same in every run. The
// counter is not synchronised, so shakes have to be created from one thread at a time.
uint64_t NextShakeSeed() {
  static uint64_t counter = 0x5eed;
  return ++counter;
}

// Draws a list of random offsets in Begin and only interpolates between them in Evaluate, so the
// same fraction gives the same offset however often or in whatever order it is asked for. Another
// Begin draws new offsets, as the generator keeps its state.
class ShakePlugin : public Plugin {
 public:
  ShakePlugin(Vector3 strength, int vibrato, float randomness, bool fade_out)
      : strength_(strength),
        vibrato_(std::max(1, vibrato)),
        randomness_(std::clamp(randomness, 0.0f, 180.0f)),
        fade_out_(fade_out),
        rng_(NextShakeSeed()) {}
  void Begin(const float*, bool, float duration) override {
    // vibrato is a rate per second here: 10 over 0.5 seconds gives 5 random offsets. With the zero
    // offset at each end the list has 7 entries and 6 segments.
    int count = std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato_) * duration)));
    offsets_.assign(1, Vector3{});
    float angle = rng_.Range(0.0f, 360.0f);
    for (int k = 0; k < count; ++k) {
      // With 5 offsets the fade factors are 1, 0.8, 0.6, 0.4 and 0.2.
      float fade = fade_out_ ? 1 - static_cast<float>(k) / static_cast<float>(count) : 1;
      // Half a turn per step throws the offset to the opposite side, and randomness bends that
      // turn by up to its own number of degrees either way. At 0 the x and y offsets stay on one
      // line through the start.
      angle += 180 + rng_.Range(-randomness_, randomness_);
      float a = angle * kDeg2Rad;
      float z = rng_.Range(-1.0f, 1.0f);
      offsets_.push_back(Vector3{std::cos(a) * strength_.x, std::sin(a) * strength_.y, z * strength_.z} * fade);
    }
    offsets_.push_back(Vector3{});
  }
  void Evaluate(float e, const float* start, float* out) const override {
    Vector3 s = FromFloats(start);
    // The size check covers a call before Begin, when the list is empty and size() - 2 would wrap
    // around.
    if (e <= 0 || e >= 1 || offsets_.size() < 2) return ToFloats(s, out);
    // With 7 entries and e = 0.4, x is 2.4, so the offset lies 40% of the way from entry 2 to
    // entry 3. The min keeps k + 1 inside the list should rounding push x up to the last index.
    float x = e * static_cast<float>(offsets_.size() - 1);
    size_t k = std::min(static_cast<size_t>(x), offsets_.size() - 2);
    float u = x - static_cast<float>(k);
    ToFloats(s + Vector3::Lerp(offsets_[k], offsets_[k + 1], u), out);
  }

 private:
  Vector3 strength_;
  int vibrato_;
  float randomness_;
  bool fade_out_;
  RandomGenerator rng_;
  std::vector<Vector3> offsets_;
};

// Moves the value along a path whose first point is the start value. That value is known only in
// Begin, so the shape is built there and not in the constructor.
class PathPlugin : public Plugin {
 public:
  PathPlugin(std::vector<Vector3> waypoints, PathType type, int resolution)
      : waypoints_(std::move(waypoints)), type_(type), resolution_(std::max(1, resolution)) {}
  void Begin(const float* start, bool relative, float) override {
    Vector3 s = FromFloats(start);
    std::vector<Vector3> points;
    points.reserve(waypoints_.size() + 1);
    points.push_back(s);
    // Relative waypoints are measured from the start, not from one another: a start at x = 1 with
    // waypoints 2 and 3 gives points at 1, 3 and 4.
    for (Vector3 w : waypoints_) points.push_back(relative ? s + w : w);
    shape_ = PathShape::Build(points, type_, resolution_);
  }
  void Evaluate(float e, const float*, float* out) const override { ToFloats(shape_.At(e), out); }
  float Length() const override { return shape_.length(); }
  // Index of the last point reached, where 0 is the start and 1 the first waypoint; -1 while no
  // shape has been built. The end is handled apart so that rounding of the distance cannot miss
  // the last point.
  int WaypointAt(float e) const override {
    if (shape_.point_sample.empty()) return -1;
    if (e >= 1) return static_cast<int>(shape_.point_sample.size()) - 1;
    float d = std::max(0.0f, e) * shape_.length();
    // The scan does not stop at the first match, so of several points at the same distance the
    // last one wins.
    int idx = 0;
    for (size_t k = 0; k < shape_.point_sample.size(); ++k)
      if (shape_.cumulative[shape_.point_sample[k]] <= d) idx = static_cast<int>(k);
    return idx;
  }

 private:
  std::vector<Vector3> waypoints_;
  PathType type_;
  int resolution_;
  PathShape shape_;
};

TweenHandle PluginOn(Transform* t, std::unique_ptr<Plugin> p, float duration, Vector3 (Transform::*get)() const,
                     void (Transform::*set)(Vector3)) {
  // The plugin is owned by p, so on this path it is destroyed on return.
  if (!t) return {};
  return CreatePlugin(
      3, std::move(p), [t, get](float* o) { ToFloats((t->*get)(), o); },
      [t, set](const float* v) { (t->*set)(FromFloats(v)); }, duration, t);
}

// Passes through p1 at u = 0 and p2 at u = 1, while p0 and p3 only shape the tangents. For evenly
// spaced values 0, 1, 2, 3 and u = 0.5 the result is 1.5.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float u) {
  float u2 = u * u, u3 = u2 * u;
  return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

}  // namespace

// Flattens the points into a polyline. cumulative holds the distance travelled up to each sample,
// and point_sample the sample index of each original point: three points on a curved path at
// resolution 10 give 21 samples, with the points at 0, 10 and 20. A curved path needs a resolution
// of at least 1, which PathPlugin ensures.
PathShape PathShape::Build(const std::vector<Vector3>& points, PathType type, int resolution) {
  PathShape s;
  if (points.empty()) return s;
  s.samples.push_back(points[0]);
  s.point_sample.push_back(0);
  size_t n = points.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    if (type == PathType::Linear) {
      s.samples.push_back(points[i + 1]);
    } else {
      // End tangents mirror the first and last segments.
      Vector3 p0 = i == 0 ? points[0] * 2 - points[1] : points[i - 1];
      // With just two points, at x = 0 and x = 2, the mirrored neighbours are -2 and 4.
      Vector3 p3 = i + 2 < n ? points[i + 2] : points[n - 1] * 2 - points[n - 2];
      for (int k = 1; k <= resolution; ++k) {
        float u = static_cast<float>(k) / static_cast<float>(resolution);
        // The last sample of a segment is the point itself rather than a computed value, so
        // waypoints are hit without rounding error.
        s.samples.push_back(k == resolution ? points[i + 1] : CatmullRom(p0, points[i], points[i + 1], p3, u));
      }
    }
    s.point_sample.push_back(s.samples.size() - 1);
  }
  s.cumulative.resize(s.samples.size());
  s.cumulative[0] = 0;
  for (size_t k = 1; k < s.samples.size(); ++k)
    s.cumulative[k] = s.cumulative[k - 1] + Vector3::Distance(s.samples[k - 1], s.samples[k]);
  return s;
}

// The fraction is one of length, not of segment count, so speed along the path does not depend on
// how densely it was sampled.
Vector3 PathShape::At(float fraction) const {
  if (samples.empty()) return {};
  if (fraction <= 0) return samples.front();
  // When the points all coincide the length is 0; the first sample is returned until the end,
  // which avoids searching distances that are all equal.
  if (fraction >= 1 || length() <= 0) return fraction >= 1 ? samples.back() : samples.front();
  float d = fraction * length();
  // Finds the first sample beyond d, then blends from the one before it. With distances 0, 2 and 5
  // and a fraction of 0.5, d is 2.5, k is 2 and u is 0.5 / 3, about 0.17.
  auto it = std::upper_bound(cumulative.begin(), cumulative.end(), d);
  size_t k = static_cast<size_t>(it - cumulative.begin());
  if (k >= samples.size()) return samples.back();
  if (k == 0) return samples.front();
  float seg = cumulative[k] - cumulative[k - 1];
  float u = seg > 0 ? (d - cumulative[k - 1]) / seg : 0;
  return Vector3::Lerp(samples[k - 1], samples[k], u);
}

TweenHandle DOMove(Transform* t, Vector3 end, float duration) {
  return V3(t, end, duration, &Transform::position, &Transform::set_position);
}
TweenHandle DOMoveX(Transform* t, float end, float d) {
  return Axis(t, 0, end, d, &Transform::position, &Transform::set_position);
}
TweenHandle DOMoveY(Transform* t, float end, float d) {
  return Axis(t, 1, end, d, &Transform::position, &Transform::set_position);
}
TweenHandle DOMoveZ(Transform* t, float end, float d) {
  return Axis(t, 2, end, d, &Transform::position, &Transform::set_position);
}
TweenHandle DOLocalMove(Transform* t, Vector3 end, float duration) {
  return V3(t, end, duration, &Transform::local_position, &Transform::set_local_position);
}
TweenHandle DOLocalMoveX(Transform* t, float end, float d) {
  return Axis(t, 0, end, d, &Transform::local_position, &Transform::set_local_position);
}
TweenHandle DOLocalMoveY(Transform* t, float end, float d) {
  return Axis(t, 1, end, d, &Transform::local_position, &Transform::set_local_position);
}
TweenHandle DOLocalMoveZ(Transform* t, float end, float d) {
  return Axis(t, 2, end, d, &Transform::local_position, &Transform::set_local_position);
}

TweenHandle DORotate(Transform* t, Vector3 end, float d, RotateMode mode) { return Rotate(t, end, d, mode, false); }
TweenHandle DOLocalRotate(Transform* t, Vector3 end, float d, RotateMode mode) { return Rotate(t, end, d, mode, true); }
TweenHandle DORotateQuaternion(Transform* t, Quaternion end, float d) { return RotateQ(t, end, d, false); }
TweenHandle DOLocalRotateQuaternion(Transform* t, Quaternion end, float d) { return RotateQ(t, end, d, true); }

TweenHandle DOScale(Transform* t, Vector3 end, float d) {
  return V3(t, end, d, &Transform::local_scale, &Transform::set_local_scale);
}
TweenHandle DOScale(Transform* t, float end, float d) { return DOScale(t, Vector3{end, end, end}, d); }
TweenHandle DOScaleX(Transform* t, float end, float d) {
  return Axis(t, 0, end, d, &Transform::local_scale, &Transform::set_local_scale);
}
TweenHandle DOScaleY(Transform* t, float end, float d) {
  return Axis(t, 1, end, d, &Transform::local_scale, &Transform::set_local_scale);
}
TweenHandle DOScaleZ(Transform* t, float end, float d) {
  return Axis(t, 2, end, d, &Transform::local_scale, &Transform::set_local_scale);
}

// Punches and shakes act on local values, so the motion of a parent still carries the target
// along.
TweenHandle DOPunchPosition(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return PluginOn(t, std::make_unique<PunchPlugin>(punch, vibrato, elasticity), d, &Transform::local_position,
                  &Transform::set_local_position);
}
TweenHandle DOPunchScale(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return PluginOn(t, std::make_unique<PunchPlugin>(punch, vibrato, elasticity), d, &Transform::local_scale,
                  &Transform::set_local_scale);
}
TweenHandle DOPunchRotation(Transform* t, Vector3 punch, float d, int vibrato, float elasticity) {
  return PluginOn(t, std::make_unique<PunchPlugin>(punch, vibrato, elasticity), d, &Transform::local_euler_angles,
                  &Transform::set_local_euler_angles);
}

TweenHandle DOShakePosition(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fade_out) {
  return PluginOn(t, std::make_unique<ShakePlugin>(strength, vibrato, randomness, fade_out), d,
                  &Transform::local_position, &Transform::set_local_position);
}
// A single strength shakes x and y and leaves z at rest.
TweenHandle DOShakePosition(Transform* t, float d, float strength, int vibrato, float randomness, bool fade_out) {
  return DOShakePosition(t, d, Vector3{strength, strength, 0}, vibrato, randomness, fade_out);
}
TweenHandle DOShakeRotation(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fade_out) {
  return PluginOn(t, std::make_unique<ShakePlugin>(strength, vibrato, randomness, fade_out), d,
                  &Transform::local_euler_angles, &Transform::set_local_euler_angles);
}
// A single strength turns about z alone, so the target tilts within the x-y plane.
TweenHandle DOShakeRotation(Transform* t, float d, float strength, int vibrato, float randomness, bool fade_out) {
  return DOShakeRotation(t, d, Vector3{0, 0, strength}, vibrato, randomness, fade_out);
}
TweenHandle DOShakeScale(Transform* t, float d, Vector3 strength, int vibrato, float randomness, bool fade_out) {
  return PluginOn(t, std::make_unique<ShakePlugin>(strength, vibrato, randomness, fade_out), d, &Transform::local_scale,
                  &Transform::set_local_scale);
}
TweenHandle DOShakeScale(Transform* t, float d, float strength, int vibrato, float randomness, bool fade_out) {
  return DOShakeScale(t, d, Vector3{strength, strength, 0}, vibrato, randomness, fade_out);
}

// Waypoints are in the space of position() here; DOLocalPath takes them in that of
// local_position().
TweenHandle DOPath(Transform* t, std::vector<Vector3> waypoints, float d, PathType type, PathMode, int resolution) {
  return PluginOn(t, std::make_unique<PathPlugin>(std::move(waypoints), type, resolution), d, &Transform::position,
                  &Transform::set_position);
}
TweenHandle DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float d, PathType type, PathMode,
                        int resolution) {
  return PluginOn(t, std::make_unique<PathPlugin>(std::move(waypoints), type, resolution), d,
                  &Transform::local_position, &Transform::set_local_position);
}

namespace {
// One body for two properties: size picks the size delta, otherwise the anchored position is
// animated.
TweenHandle RectV2(RectTransform* t, Vector2 end, float d, bool size) {
  if (!t) return {};
  float e[2] = {end.x, end.y};
  return CreateValue(
      ValueKind::Vector2, 2, e,
      [t, size](float* o) {
        Vector2 v = size ? t->size_delta : t->anchored_position();
        o[0] = v.x;
        o[1] = v.y;
      },
      [t, size](const float* v) {
        if (size)
          t->set_size_delta({v[0], v[1]});
        else
          t->set_anchored_position({v[0], v[1]});
      },
      d, t);
}
TweenHandle RectAxis(RectTransform* t, int axis, float end, float d) {
  if (!t) return {};
  return CreateValue(
      ValueKind::Float, 1, &end,
      [t, axis](float* o) { o[0] = axis == 0 ? t->anchored_position().x : t->anchored_position().y; },
      [t, axis](const float* v) {
        // As in Axis, the other coordinate is read at write time, so DOAnchorPosX and DOAnchorPosY
        // can run together.
        Vector2 p = t->anchored_position();
        (axis == 0 ? p.x : p.y) = v[0];
        t->set_anchored_position(p);
      },
      d, t);
}
}  // namespace

TweenHandle DOAnchorPos(RectTransform* t, Vector2 end, float d) { return RectV2(t, end, d, false); }
TweenHandle DOAnchorPosX(RectTransform* t, float end, float d) { return RectAxis(t, 0, end, d); }
TweenHandle DOAnchorPosY(RectTransform* t, float end, float d) { return RectAxis(t, 1, end, d); }
TweenHandle DOSizeDelta(RectTransform* t, Vector2 end, float d) { return RectV2(t, end, d, true); }

}  // namespace engine
