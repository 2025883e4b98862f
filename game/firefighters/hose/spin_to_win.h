#pragma once
// The valve wheel: the child turns it by dragging around its centre. The
// value runs from -maxValue to +maxValue and moves only in `direction`
// (a clockwise circle raises it), so the wheel never turns back. A press
// while interactable raises the pressed event (the master stops its hint).
#include <optional>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"

class ProgressBar;

class SpinToWin : public engine::Behaviour {
 public:
  using Handler = engine::Event<>::Handler;

  engine::Ref<engine::Camera> camera;
  engine::Ref<ProgressBar> bar;
  float maxValue = 200;
  float sqrDistance = 2;
  float direction = 1;
  engine::Ref<engine::Transform> toRotate;

  float MinValue() const { return -maxValue; }
  float MaxValue() const { return maxValue; }
  float CurrentValue() const { return currentValue_; }
  float CurrentValuePercentage() const;
  float Direction() const { return direction; }
  void SetDirection(float d) { direction = d; }
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool Clicked() const { return clicked_; }
  float PreviousAngle() const { return previousValue_; }

  // Shows the value (wheel and bar): SetValue only while interactable.
  void SetValue(float value);
  void ForceSetValue(float value);

  // Degrees (0..180) between up and the line from the wheel's centre to the point.
  float GetAngle(engine::Vector2 point) const;
  float GetAngle() const {
    auto p = MousePosition();
    return p ? GetAngle(*p) : 0;
  }
  std::optional<engine::Vector2> MousePosition() const;

  // The pointer's press, drag step and release at a world point.
  void Press(engine::Vector2 point);
  void Drag(engine::Vector2 point);
  void Release();

  void AddOnPressed(Handler h) {
    if (!onPressed_.Contains(h)) onPressed_.Add(std::move(h));
  }
  void AddOnMaxReached(Handler h) { onMaxReached_.Add(std::move(h)); }
  void RemoveOnMaxReached(const Handler& h) { onMaxReached_.Remove(h); }
  void AddOnMinReached(Handler h) { onMinReached_.Add(std::move(h)); }
  void RemoveOnMinReached(const Handler& h) { onMinReached_.Remove(h); }

  void Start() override;
  void Update() override;
  void OnPointerDown() override {
    if (auto p = MousePosition()) Press(*p);
  }
  void OnPointerDrag() override {
    if (auto p = MousePosition()) Drag(*p);
  }
  void OnPointerUp() override { Release(); }

 private:
  engine::Vector2 Centre() const;
  void Show(float value);

  engine::Event<> onPressed_, onMaxReached_, onMinReached_;
  float currentValue_ = 0, previousValue_ = 0;
  bool maxReached_ = false, minReached_ = true, clicked_ = false, interactable_ = false;
};
