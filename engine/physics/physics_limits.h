#pragma once
// What the physics world accepts. Box2D works in floats and asserts (ending
// the process) on values that are not finite, and loses every precision check
// well before the float range ends, so values from scene data and game code
// are checked where they enter it: a value out of these bounds keeps its body
// or shape out of the world, with one line.
#include <cmath>

#include "engine/core/math.h"

namespace engine::physics_limits {

// Positions, shape points and radii, in world units (scenes span tens).
constexpr float kMaxCoordinate = 1e6f;
// Masses, forces, impulses, torques, velocities, dampings, gravity scales.
constexpr float kMaxMagnitude = 1e9f;

inline bool Fits(float v, float limit) { return std::isfinite(v) && std::fabs(v) <= limit; }
inline bool Fits(Vector2 v, float limit) { return Fits(v.x, limit) && Fits(v.y, limit); }

}  // namespace engine::physics_limits
