/*
 * Turns pointer drags around a centre into a bounded value, shown by a wheel's rotation and a bar.
 * Press stores the starting angle, Drag adds the change since the last step, and Update passes the
 * result to Show while the wheel is interactable. Reaching either end raises an event from within
 * Drag.
 */
#include "game/firefighters/hose/spin_to_win.h"

#include <algorithm>
#include <cmath>

#include "engine/core/registry.h"
#include "game/firefighters/hose/hose_parts.h"
#include "game/foundation/utilities/extensions.h"

using engine::Vector2;

VEXO_REGISTER(SpinToWin, engine::Behaviour) {
  b.Field("camera", &SpinToWin::camera)
      .Field("bar", &SpinToWin::bar)
      .Field("maxValue", &SpinToWin::maxValue)
      .Field("sqrDistance", &SpinToWin::sqrDistance)
      .Field("direction", &SpinToWin::direction)
      .Field("toRotate", &SpinToWin::toRotate);
}

float SpinToWin::CurrentValuePercentage() const {
  // With maxValue 200, a value of 100 gives 300 / 400 = 0.75.
  return maxValue == 0 ? 0 : std::clamp((currentValue_ + maxValue) / (2 * maxValue), 0.0f, 1.0f);
}

Vector2 SpinToWin::Centre() const {
  engine::Vector3 c = toRotate ? toRotate->position() : transform()->position();
  return {c.x, c.y};
}

std::optional<Vector2> SpinToWin::MousePosition() const {
  auto p = Extensions::WorldMousePosition(camera.get());
  if (!p) return std::nullopt;
  return Vector2{p->x, p->y};
}

float SpinToWin::GetAngle(Vector2 point) const {
  Vector2 c = Centre();
  float dx = point.x - c.x, dy = point.y - c.y;
  float len = std::sqrt(dx * dx + dy * dy);
  if (len < 1e-15f) return 0;
  // Rounding could push the ratio just past 1, where acos gives NaN. The angle has no side: right
  // and left of the centre both read 90.
  float cosine = std::clamp(dy / len, -1.0f, 1.0f);
  return std::acos(cosine) * 180.0f / 3.14159265358979f;
}

void SpinToWin::Press(Vector2 point) {
  if (!interactable_) return;
  onPressed_();
  previousValue_ = GetAngle(point);
  clicked_ = true;
}

void SpinToWin::Drag(Vector2 point) {
  if (!interactable_ || !clicked_) return;
  float angle = GetAngle(point);
  Vector2 c = Centre();
  float dx = point.x - c.x, dy = point.y - c.y;
  // Near the centre the angle jumps about, so such a step only moves the remembered angle.
  if (dx * dx + dy * dy > sqrDistance) {
    float d = angle - previousValue_;
    // Clockwise, the angle grows on the right and shrinks on the left, so the left half subtracts.
    // Going from 120 to 110 there gives d = -10 and raises the value by 10.
    float v = std::clamp(point.x > c.x ? currentValue_ + d : currentValue_ - d, -maxValue, maxValue);
    if (direction > 0 ? v > currentValue_ : v < currentValue_) currentValue_ = v;
  }
  // The clamp returns the bound itself, so exact comparison works here.
  if (!maxReached_ && currentValue_ == maxValue) {
    maxReached_ = true;
    minReached_ = false;
    onMaxReached_();
  } else if (!minReached_ && currentValue_ == -maxValue) {
    maxReached_ = false;
    minReached_ = true;
    onMinReached_();
  } else {
    maxReached_ = minReached_ = false;
  }
  previousValue_ = angle;
}

void SpinToWin::Release() {
  if (interactable_) clicked_ = false;
}

void SpinToWin::Show(float value) {
  currentValue_ = value;
  if (toRotate) toRotate->set_local_euler_angles({0, 0, -value});
  // The bounds swap with the direction, so the bar fills either way: at direction -1 it is empty
  // at 200 and full at -200.
  if (auto* b = bar.get()) b->SetValue(-maxValue * direction, maxValue * direction, value);
}

void SpinToWin::SetValue(float value) {
  if (interactable_) Show(value);
}

void SpinToWin::ForceSetValue(float value) { Show(value); }

// Starts at the end that the direction leads away from.
void SpinToWin::Start() { ForceSetValue(-maxValue * direction); }

void SpinToWin::Update() {
  if (interactable_) Show(currentValue_);
}
