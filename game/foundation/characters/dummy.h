#pragma once
// Dummy: the skeletal characters of the selection screens and the minigames.
// A small vocabulary of step routines over an animator and its skeleton:
// walk to a point, along a Way or over a fixed time, sit on a Sit and get up,
// say a voice key with "Talk", face left or right.
//
// Walking is gated by the animation: the step loop moves only while the
// movement counter is 0 or more, and the counter is raised by the walk
// states' DummyStateMovingCounter (from -1 at rest). Scene code sets "Walk"
// and waits; feet and motion start together. Routines stopped from outside
// leave the animator parameters as they were.
#include <functional>
#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/delegate.h"
#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "engine/skeleton/skeleton_animation.h"
#include "game/foundation/core/sorting_layer.h"
#include "game/foundation/utilities/reference.h"

class Way;
class Sit;

class Dummy : public SortingLayer {
 public:
  static constexpr engine::Vector3 PICKUP_OFFSET{-1.3f, 0.4f, 0.3f};
  using PositionSetter = std::function<void(engine::Vector3)>;

  float speed = 12;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SkeletonAnimation> skeleton;
  std::function<void()> PickPlaceAction;
  bool sitMovement = false;

  float Speed() const { return speed; }
  void SetSpeed(float s) { speed = s; }
  engine::Animator* Animator() const { return animator.get(); }
  engine::SkeletonAnimation* SkeletonRenderer() const { return skeleton.get(); }
  int CanMoveCounter() const { return canMoveCounter_->Value; }
  int CanMoveLadderCounter() const { return canMoveLadderCounter_->Value; }
  bool IsSitting() const { return isSitting_; }

  // Animator.
  void SetAnimatorTransition(const std::string& name, bool value);
  bool GetAnimatorTransition(const std::string& name) const;
  void SetAnimatorTrigger(const std::string& name);
  void SetAnimatorState(const std::string& name);
  bool IsInTransition() const;
  engine::Routine WaitTillTransitionFinishes(bool waitOneExtraFrame = true);

  // Position (x, y; z is kept), facing, carrying, skin.
  engine::Vector2 Position() const;
  void SetPosition(engine::Vector2 p);
  void LookAt(engine::Vector3 point);
  engine::Vector3 GetPickupPosition(engine::Vector3 point) const;
  std::string CurrentSkin() const;
  void SetCurrentSkin(const std::string& skin);

  // Walking.
  engine::Routine Move(engine::Vector3 target, bool setRotation = true, float speedMult = 1, bool ladder = false);
  engine::Routine Move(engine::Vector3 target, PositionSetter setter, bool setRotation = true, float speedMult = 1,
                       bool ladder = false);
  engine::Routine Move(engine::Ref<Way> way, bool inverse = false, bool setRotation = true, float speedMult = 1,
                       bool ladder = false);
  engine::Routine MoveOverTime(engine::Vector3 target, float time, bool setRotation = true, bool setAnimation = true);

  // Seats.
  engine::Routine SitIn(engine::Ref<Sit> sit, engine::Vector3 offset = {}, bool mascot = false, bool raccoon = false);
  engine::Routine SitJump(engine::Vector3 target, bool mascot = false, bool raccoon = false);
  engine::Routine GetUp(engine::Ref<Sit> sit);

  // Talking.
  engine::Routine Say(std::string key);
  engine::Routine Say(engine::Routine sound);
  engine::Routine Say(engine::Ref<engine::AudioClip> clip);
  engine::Routine SayNewAnim(std::string key1, std::string key2, std::string parameter);
  engine::Routine WaitTillEndOfClip();

  void IncreaseMovementCounter() { canMoveCounter_->Value += 1; }
  void DecreaseMovementCounter() { canMoveCounter_->Value -= 1; }
  void IncreaseLadderMovementCounter() { canMoveLadderCounter_->Value += 1; }
  void DecreaseLadderMovementCounter() { canMoveLadderCounter_->Value -= 1; }

  // Clip events.
  void AnimationEvent_PickPlace();
  void AnimationEvent_StartJumpMovement() { sitMovement = true; }

  void Awake() override;

 protected:
  engine::Routine MoveWithoutSettingAnimation(engine::Vector3 target, bool setRotation = true, float speedMult = 1,
                                              bool ladder = false);
  engine::Routine MoveWithoutSettingAnimation(engine::Vector3 target, PositionSetter setter, bool setRotation = true,
                                              float speedMult = 1, bool ladder = false);

 private:
  // Shared boxes: a running walk holds the counter and sees later changes.
  std::shared_ptr<Reference<int>> canMoveCounter_ = std::make_shared<Reference<int>>(-1);
  std::shared_ptr<Reference<int>> canMoveLadderCounter_ = std::make_shared<Reference<int>>(-1);
  bool isSitting_ = false;
};
