#pragma once
// The two short cartoons around the school day: the arrival (two classmates
// run into school, then back to the clock hub) and the trip home (the
// children get back into the cars, the cars drive away, the counters rise
// and the main menu follows). No input.
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "game/day_cycle/trips/parking.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/events/person_listener.h"

class InScoolStartController : public engine::Behaviour, public IListener {
 public:
  static constexpr float kRaccoonSeconds = 2;
  static constexpr float kPumaDelay = 2;
  static constexpr float kPumaSeconds = 3;

  C_Enums::LevelsNums nextLevel = C_Enums::LevelsNums::Game1;
  engine::Ref<engine::Animator> raccoonAnimator;
  engine::Ref<engine::Animator> pumaAnimator;
  engine::Ref<engine::SceneObject> posRaccoon;
  engine::Ref<engine::SceneObject> posPuma;

  void SetNextLevel();
  void MemberCurrentLevel();
  void MoveRaccon();
  void MovePuma();
  void LoadNextLevel();
  void OnEvent(PersonEventType, engine::Component*, engine::Object*) override {}

  void Start() override;

 private:
  bool posted_ = false;
};

class GoHomeController : public engine::Behaviour {
 public:
  C_Enums::LevelsNums nextLevel = C_Enums::LevelsNums::Start_day;
  std::vector<engine::Ref<CarController>> cars;
  std::vector<engine::Ref<ParkingPlaseController>> leftPosParking;
  std::vector<engine::Ref<ParkingPlaseController>> rightPosParking;
  float waiter = 0.5f, waiter2 = 0.1f;
  std::vector<engine::Vector3> path;

  void SetNextLevel();
  void MemberCurrentLevel();
  void GoChildren();
  void MixList(std::vector<engine::Ref<CarController>>& list);
  ParkingPlaseController* GetFreeParkingPlase(bool moveToLeft);
  void LoadNextLevel();

  void Start() override;

 private:
  engine::Routine Children();
  engine::Routine CarsAway();
  bool done_ = false;
};
