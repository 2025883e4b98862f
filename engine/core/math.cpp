/*
 * Implements the rotation, colour parsing and matrix code that is too long for the header.
 * Quaternion products and matrix products both apply the right-hand operand first, and the Euler
 * conversions and TRS depend on that order. Rotating a vector assumes a unit quaternion, so
 * callers that build one by hand should normalise it.
 */
#include "engine/core/math.h"

#include <cstring>
#include <string_view>

namespace engine {

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
  // Rotation order z, x, y: q = qy * qx * qz.
  Quaternion qx = AngleAxis(ex, {1, 0, 0});
  Quaternion qy = AngleAxis(ey, {0, 1, 0});
  Quaternion qz = AngleAxis(ez, {0, 0, 1});
  return qy * qx * qz;
}

// The axis may have any length except near zero, where normalized() gives a zero vector and the
// result is no longer a unit quaternion. Half the angle goes in because rotating a vector applies
// the quaternion twice: 90 degrees about z gives z = w = sin 45, about 0.707.
Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign of its input, so -90 stays -90 here and becomes 270.
  if (r < 0) r += 360.0f;
  if (r >= 360.0f - 1e-4f && r < 360.0f) r = 0;
  return r;
}

Vector3 Quaternion::euler_angles() const {
  // Inverse of Euler(): rotation matrix elements for q = qy*qx*qz.
  float sinx = 2 * (w * x - y * z);
  // Rounding can push the sine just past 1, and asin would then return NaN.
  sinx = std::clamp(sinx, -1.0f, 1.0f);
  float ex, ey, ez;
  // With x at about plus or minus 90 degrees, y and z turn about the same axis and can't be told
  // apart. The whole turn is given to y and z is set to 0; euler_z() must use the same threshold
  // to agree.
  if (std::fabs(sinx) > 0.9999f) {
    ex = std::copysign(90.0f, sinx);
    ey = std::atan2(2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * kRad2Deg * -1.0f;
    ez = 0;
  } else {
    ex = std::asin(sinx) * kRad2Deg;
    ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * kRad2Deg;
    ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * kRad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

float Quaternion::euler_z() const {
  // The z of euler_angles(), worked out the same way.
  float sinx = 2 * (w * x - y * z);
  sinx = std::clamp(sinx, -1.0f, 1.0f);
  if (std::fabs(sinx) > 0.9999f) return Wrap360(0);
  return Wrap360(std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * kRad2Deg);
}

// Hamilton product; it isn't commutative. (a * b) * v equals a * (b * v), so b turns the vector
// first.
Quaternion Quaternion::operator*(const Quaternion& o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
          w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
}

// Short form of q * v * inverse(q) for a unit q, using two cross products instead of two
// quaternion products.
Vector3 Quaternion::operator*(Vector3 v) const {
  Vector3 u{x, y, z};
  Vector3 t = Vector3::Cross(u, v) * 2.0f;
  return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  // Too short to divide by, so it falls back to no rotation.
  if (m < 1e-8f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = mathf::Clamp01(t);
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b when the dot product is negative makes the blend
  // take the shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(th) nears zero and the division below loses precision, so blend
  // linearly and restore unit length. This branch also catches a dot product rounded above 1,
  // which acos can't take.
  if (d > 0.9995f) {
    return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
  }
  float th = std::acos(d);
  float s0 = std::sin((1 - t) * th) / std::sin(th), s1 = std::sin(t * th) / std::sin(th);
  return {a.x * s0 + b.x * s1, a.y * s0 + b.y * s1, a.z * s0 + b.z * s1, a.w * s0 + b.w * s1};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as equal, which keeps the result between 0 and 180 degrees.
  float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
  return 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

// Names match in lower case only, while hex digits may be either case. text must not be null, and
// out is left untouched on failure.
bool Color::Parse(const char* text, Color& out) {
  std::string_view s(text);
  static const struct {
    const char* n;
    Color c;
  } kNames[] = {{"white", {1, 1, 1, 1}},     {"black", {0, 0, 0, 1}},         {"red", {1, 0, 0, 1}},
                {"green", {0, 1, 0, 1}},     {"blue", {0, 0, 1, 1}},          {"yellow", {1, 0.92f, 0.016f, 1}},
                {"clear", {0, 0, 0, 0}},     {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
                {"orange", {1, 0.65f, 0, 1}}};
  for (auto& n : kNames)
    if (s == n.n) {
      out = n.c;
      return true;
    }
  if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
  // Alpha starts at 255, so "#RRGGBB" is opaque.
  unsigned v[4] = {0, 0, 0, 255};
  // i skips two digits at a time and the +k steps over the '#': in "#FF8000", i = 2 reads "80",
  // which is 128 and ends up as about 0.502 green.
  for (size_t i = 0; i + 1 < s.size(); i += 2) {
    unsigned byte = 0;
    for (size_t k = 1; k <= 2; ++k) {
      char c = s[i + k];
      byte <<= 4;
      if (c >= '0' && c <= '9')
        byte |= c - '0';
      else if (c >= 'a' && c <= 'f')
        byte |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F')
        byte |= c - 'A' + 10;
      else
        return false;
    }
    v[i / 2] = byte;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Matrix4x4 o;
  // Each column is a scaled axis after rotation, so a point is scaled first, then rotated, then
  // moved by t.
  Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
  o.m[0][0] = cx.x;
  o.m[0][1] = cx.y;
  o.m[0][2] = cx.z;
  o.m[0][3] = 0;
  o.m[1][0] = cy.x;
  o.m[1][1] = cy.y;
  o.m[1][2] = cy.z;
  o.m[1][3] = 0;
  o.m[2][0] = cz.x;
  o.m[2][1] = cz.y;
  o.m[2][2] = cz.z;
  o.m[2][3] = 0;
  o.m[3][0] = t.x;
  o.m[3][1] = t.y;
  o.m[3][2] = t.z;
  o.m[3][3] = 1;
  return o;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += m[k][row] * o.m[c][k];
      r.m[c][row] = v;
    }
  return r;
}

// No divide by w: the bottom row is taken to be 0, 0, 0, 1.
Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, as suits directions and offsets.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::inverse() const {
  // General 3x3 inverse of the linear part, then the translation.
  const float a = m[0][0], b = m[1][0], c = m[2][0];
  const float d = m[0][1], e = m[1][1], f = m[2][1];
  const float g = m[0][2], h = m[1][2], i = m[2][2];
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Matrix4x4 r;
  // A matrix that can't be inverted, such as one with a zero scale on an axis, yields the
  // identity.
  if (std::fabs(det) < 1e-12f) return r;
  float inv = 1.0f / det;
  float n00 = A * inv, n01 = B * inv, n02 = C * inv;
  float n10 = -(b * i - c * h) * inv, n11 = (a * i - c * g) * inv, n12 = -(a * h - b * g) * inv;
  float n20 = (b * f - c * e) * inv, n21 = -(a * f - c * d) * inv, n22 = (a * e - b * d) * inv;
  // rows of inverse: [n00 n10 n20; n01 n11 n21; n02 n12 n22]
  r.m[0][0] = n00;
  r.m[1][0] = n10;
  r.m[2][0] = n20;
  r.m[0][1] = n01;
  r.m[1][1] = n11;
  r.m[2][1] = n21;
  r.m[0][2] = n02;
  r.m[1][2] = n12;
  r.m[2][2] = n22;
  // Undoing p' = L * p + t gives p = inv(L) * p' - inv(L) * t, so the new translation is the old
  // one through the inverted linear part, negated.
  Vector3 t{m[3][0], m[3][1], m[3][2]};
  Vector3 it = r.MultiplyVector(t);
  r.m[3][0] = -it.x;
  r.m[3][1] = -it.y;
  r.m[3][2] = -it.z;
  return r;
}

namespace mathf {
// Shortest signed turn in degrees: from 350 to 10, -340 repeats to 20; from 10 to 350, 340 becomes
// -20. Exactly half a turn comes out as +180.
float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
}  // namespace mathf

}  // namespace engine
