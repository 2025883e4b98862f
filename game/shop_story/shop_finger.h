#pragma once
// The hint hand of the shop scenes: taps at a point again and again, or
// shows a drag (a tap at the start, then the way to the end) once per play.
// Hidden while not playing.
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"

class ShopFinger : public engine::Behaviour {
 public:
  float tapSeconds = 0.8f;  // one press-and-lift
  float speed = 1;          // animation speed; Play sets it back to 1

  void PlayTaps(engine::Vector3 at);
  void PlayDrag(engine::Vector3 from, engine::Vector3 to, float seconds);
  void Stop();
  bool IsPlaying() const { return playing_; }

  void Awake() override;

 private:
  engine::Routine Taps(engine::Vector3 at);
  engine::Routine DragOnce(engine::Vector3 from, engine::Vector3 to, float seconds);
  engine::Routine Press(engine::Vector3 at);
  void Show(bool on);
  bool playing_ = false;
  engine::Vector3 base_scale_{1, 1, 1};
};
