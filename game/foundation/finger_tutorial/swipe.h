#pragma once
// A swipe: in a direction at one place (the hand moves inside its animation),
// or between two places (the finger object travels from start to end).
#include "game/foundation/finger_tutorial/tutorial_primitive_base.h"

class Swipe : public Vexo_Tutorials::Primitive<Swipe> {
 public:
  enum class SwipeType : int { Position = 0, Interval = 1 };

  Swipe(engine::Vector3 point, Vexo_Tutorials::Directions dir);
  Swipe(engine::Transform* at, Vexo_Tutorials::Directions dir);
  Swipe(engine::Vector3 start, engine::Vector3 end);
  Swipe(engine::Transform* start, engine::Transform* end);

  engine::Vector3 position;
  engine::Vector3 startPosition;
  engine::Vector3 endPosition;
  Vexo_Tutorials::Directions direction = Vexo_Tutorials::Directions::Up;
  SwipeType swipeType;
  Vexo_Tutorials::FingerAnimations swipeAnimation = Vexo_Tutorials::FingerAnimations::Swipe_Right_Stationary;

  // Interval swipes: the stationary animation from the vector between the points
  // (vertical only when strictly steeper; ties go right).
  Vexo_Tutorials::FingerAnimations ChooseAnimation() const;

  void DefineAnimation() override;
  void CreateTweens() override;
  void Kill() override { KillTween(); }
  // Holds the step until it is played again.
  void Pause() override;
  void Complete() override;
  Swipe& SetLoops(int cycles) { return Primitive<Swipe>::SetLoops(cycles, engine::LoopType::Restart); }
};
