#pragma once
// The porter scene's raccoon: runs in, and when the box is found says its
// thanks, takes the box into its arms and carries it off to the warehouse.
// Its animation clips call the public operations below by name.
#include "engine/animation/animator.h"
#include "engine/core/scene_object.h"
#include "engine/routines/routine.h"
#include "game/foundation/events/c_enums.h"
#include "game/foundation/events/person_listener.h"

class C_RaconPorterListener : public C_MyPersonListener {
 public:
  // Its entries in the voice player's raccoon list.
  static constexpr int kHelpLine = 0;  // on arrival: what the child is to do
  static constexpr int kThanksLine = 3;

  StaysType stay = StaysType::STAY;
  engine::Ref<engine::SceneObject> raconBox;  // the box in its arms
  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::SceneObject> targetBox;

  void OnEvent(PersonEventType event_type, engine::Component* sender, engine::Object* param) override;
  void Start() override;
  void Update() override;

  void StartRun();
  void StopWalk();
  void TakeBox();
  void f_GoWithBox();
  void f_HideTargetBox();
  void f_LoadWarehouse();
  void StopTalk();

 private:
  engine::Routine Say(int line);
  engine::Routine Talk();
  bool asked_ = false;
  engine::RoutineHandle asking_;
};
