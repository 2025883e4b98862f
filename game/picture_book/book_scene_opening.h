#pragma once
// The book's entrance: it rises, opens at the top of the rise, slides to the
// middle and grows; on leaving it jumps back to its resting place, closed.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/tween/tween.h"

namespace Book {

class BookMaster;
class BookAnimationController;

class BookSceneOpening : public engine::Behaviour {
 public:
  engine::Ref<BookMaster> _bookController;
  engine::Ref<BookAnimationController> _animationController;
  float _upMove = 0, _upMoveDuration = 1, _upMoveDelay = 0;
  float _sideMove = 0, _sideMoveDuration = 0.6f, _sideMoveDelay = 0;
  engine::Vector3 _scaleTo = engine::Vector3::one();
  float _scaleToDuration = 1, _scaleToDelay = 0;
  engine::Vector3 _scale = engine::Vector3::one();
  engine::Vector3 _position;

  void Animate();
  void ResetAnimations();

 private:
  engine::Sequence sequence_;
  engine::TweenHandle scale_;
};

}  // namespace Book
