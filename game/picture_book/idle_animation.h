#pragma once
// Idle wiggles of the bookmarks: when the child has not pressed for a while,
// every bookmark of a page not open wiggles, one after another.
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "engine/tween/transform_tweens.h"

namespace Book {

enum class IdleType { Ring = 0, Rotate = 1, Size = 2, Tremble = 3, Popup = 4 };

// One wiggle of `t` lasting `duration`.
engine::TweenHandle PlayIdleTween(engine::Transform* t, IdleType type, float duration);

class IdleClock {
 public:
  float idleTime = 5;         // before the first wiggles
  float idleSecondTime = 10;  // between later ones
  float gap = 0.3f;           // between one bookmark's start and the next, by index

  // Advances by `dt`; returns (index, delay) of every bookmark to wiggle now.
  // `checked` tells which bookmark's page is open: it keeps still, its index
  // still counting in the delays.
  std::vector<std::pair<int, float>> Tick(float dt, bool pressed, const std::vector<bool>& checked);

 private:
  float time_ = 0;
  bool first_time_ = true;
};

class BookmarkButton;

// One idle wiggle on its own object: its type, how long it lasts and how long
// it waits first (Delay, which the idle clock sets by the object's index).
class TypeIdle : public engine::Behaviour {
 public:
  int _idleType = 0;  // an IdleType
  float _animationTime = 1;
  float _delay = 0;

  float Delay() const { return _delay; }
  void SetDelay(float d) { _delay = d; }
  void StartToAnimate();
  engine::Routine Animate();
  void PlayTween();
  // Drops a waiting or running wiggle, the object back as it was before it.
  void Stop();
  void OnDisable() override;

 private:
  engine::TweenHandle tween_;
  engine::Vector3 position_, scale_;
  engine::Quaternion rotation_;
};

// The scene's side of the idle clock: the wiggles of the objects whose
// bookmarks (matched by index) are not the open page's.
class IdleAnimation : public engine::Behaviour {
 public:
  std::vector<engine::Ref<TypeIdle>> _animatedObjects;
  std::vector<engine::Ref<BookmarkButton>> _animatedMarks;
  float _idleTime = 5;
  float _idleSecondTime = 10;
  float _gap = 0.3f;

  void Start() override;
  void Update() override;

 private:
  IdleClock clock_;
};

}  // namespace Book
