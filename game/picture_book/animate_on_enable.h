#pragma once
// Pop-in and fade-in of the book's objects: each time the object is enabled
// it starts from nothing and grows or fades to its resting look.
#include "engine/core/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace Book {

class AnimateOnEnable : public engine::Behaviour {
 public:
  float delay = 0;
  float duration = 0.3f;

  void OnEnable() override;
  void OnDisable() override { tween_.Kill(); }

 protected:
  // Puts the start look at once and returns the tween to the resting look.
  virtual engine::TweenHandle SetAnimations() = 0;

 private:
  engine::TweenHandle tween_;
};

class ScaleOnEnable : public AnimateOnEnable {
 public:
  float basicScale = 1;

 protected:
  engine::TweenHandle SetAnimations() override;
};

class FadeOnEnable : public AnimateOnEnable {
 public:
  float basicFade = 1;

 protected:
  engine::TweenHandle SetAnimations() override;
};

}  // namespace Book
