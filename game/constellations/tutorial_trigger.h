#pragma once
// Where the first-time hint starts: the back-and-forth carrier walking into
// it stops there and the hint shows; the trigger then goes.
#include "engine/core/component.h"
#include "engine/physics/collider2d.h"
#include "game/constellations/tutorial_astrology.h"

class TutorialTrigger : public engine::Behaviour {
 public:
  engine::Ref<TutorialAstrology> _tutorial;
  void OnTriggerEnter2D(engine::Collider2D* other) override;
};
