#pragma once
// Hide-and-seek: characters hide behind objects of the garden, the child
// taps objects to find them. A found character comes out with its joy
// animation and its head icon gets a check mark; with everyone found the
// game goes back to the hub.
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "game/foundation/core/singleton.h"
#include "game/foundation/finger_tutorial/tap_hint.h"

class HidingObject;
class LinkedDummy;

class HideAndSeekMaster : public Singleton<HideAndSeekMaster> {
 public:
  std::vector<engine::Ref<LinkedDummy>> dummiesToSeek;
  std::vector<engine::Ref<HidingObject>> hidingObjects;
  float fingerSpeed = 1;
  engine::Vector3 fingerScale = engine::Vector3::one();
  float fingerDelay = 4;
  engine::Vector3 _offset;

  bool CanMoveObject() const { return canMoveObject_; }
  bool Ended() const { return ended_; }
  Vexo_Tutorials::FingerTutorial* Finger() const { return hint_.Tutorial(); }
  // Starts the reveal of a tapped place; false while taps are refused.
  bool MoveObject(HidingObject* place);
  // A place's tap: an accepted reveal takes the place's collider away.
  void OnPlaceTapped(HidingObject* place);
  // A negative delay means fingerDelay.
  void StartFinger(engine::Vector3 point, float delay = -1);
  void StopFinger() { hint_.Stop(); }

  void Start() override;

 protected:
  void SingletonAwake() override;
  void SingletonDestroy() override { StopFinger(); }

 private:
  void Deal();
  void HintAtRandomHidden(float delay);
  engine::Routine Opening();
  engine::Routine Reveal(engine::Ref<HidingObject> place);

  bool canMoveObject_ = false;
  bool ended_ = false;
  TapHint hint_;
};
