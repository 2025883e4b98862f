#pragma once
// Star catching's children and their balls: three at a time stand at spots
// along the bottom with a ball in their slingshot. A tapped child shoots,
// walks back to its start point and another child takes a free spot. A ball,
// shot straight up, hits at most one drifting star before its child walks
// away. A child and its ball know each other, so they share this file pair.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/routines/routine.h"
#include "engine/skeleton/bone_follower.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/tween/tween.h"

namespace AstronomerNew {

class CharacterMovement;
class CharController;
class StarMovement;

class Ball : public engine::Behaviour {
 public:
  // A ball hit a star (the star is the argument).
  static engine::Event<StarMovement*>& OnHited();

  engine::Ref<engine::Rigidbody2D> _ballRigidbody;
  float _speed = 12;

  void Awake() override;
  void OnEnable() override { ResetAll(); }
  void OnTriggerEnter2D(engine::Collider2D* other) override;
  // Back on the hand: still, kinematic, at its parent's origin.
  void ResetAll();
  void Throw(CharController* child);
  CharController* Character() const;
  engine::Vector3 StartPos() const { return start_; }

 private:
  engine::Ref<engine::Collider2D> collider_;
  engine::Ref<CharController> char_;
  engine::Vector3 start_;
};

class CharController : public engine::Behaviour {
 public:
  // Any child tapped.
  static engine::Event<>& OnClick();

  engine::Ref<engine::Collider2D> _hitZone;
  engine::Ref<engine::BoneFollower> _follower;  // keeps the ball on the hand
  engine::Ref<Ball> _ball;
  float dropDelay = 1.5f;  // real seconds from the shot to walking away

  // This child's own events, heard by its CharacterMovement: the shot has
  // started, and the ball has gone (time to walk away).
  engine::Event<>& OnStartThrowAnimation() { return on_start_throw_; }
  engine::Event<>& OnBallWasDroped() { return on_ball_dropped_; }

  void OnEnable() override;
  void OnDestroy() override;
  void OnPointerUpAsButton() override;

 private:
  engine::Routine DropLater();
  engine::Event<> on_start_throw_;
  engine::Event<> on_ball_dropped_;
};

class CharacterMovement : public engine::Behaviour {
 public:
  // A child back at its start point.
  static engine::Event<CharacterMovement*>& OnCharacterIsExit();
  // A child arrived at its spot.
  static engine::Event<CharacterMovement*>& OnCharacterIsEntered();

  engine::Ref<engine::Transform> _startPos;
  engine::Ref<engine::SkeletonAnimation> _character;
  engine::Ref<CharController> _charController;
  float _enterDistance = 10;  // how far up the child walks from its spot
  float _walkTime = 2;

  void OnEnable() override;
  void OnDisable() override;
  void EnterMove(engine::Transform* spot);
  void DropBall();
  void ExitMove();
  engine::Transform* Point() const { return point_.get(); }

 private:
  void Play(const char* animation);
  engine::Routine IdleLater();
  engine::Ref<engine::Transform> point_;
  engine::Ref<engine::Collider2D> collider_;
  engine::TweenHandle move_;
};

class CharactersController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<CharacterMovement>> _characters;
  std::vector<engine::Ref<engine::Transform>> _caracterPositions;
  int startCount = 3;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void InitChars();
  void InitNextChar();
  void CharOffer(CharacterMovement* child);
  const std::vector<CharacterMovement*>& activeChars() const { return active_chars_; }

 private:
  void Send(CharacterMovement* child, engine::Transform* spot);
  CharacterMovement* FreeChild() const;
  engine::Transform* FreeSpot() const;
  std::vector<CharacterMovement*> active_chars_;
  std::vector<engine::Transform*> active_spots_;
};

}  // namespace AstronomerNew
