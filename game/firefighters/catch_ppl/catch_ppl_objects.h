#pragma once
// What the trampoline game is made of besides the trampoline: the falling
// toys, the fires the jet puts out and the ground the toys land on.
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "engine/skeleton/bone_follower.h"
#include "game/firefighters/common/firefighter_star.h"
#include "game/foundation/core/sorting_layer.h"

class ToyToCatch : public SortingLayer {
 public:
  int hittingGroundSortingOrder = 0;
  engine::Ref<engine::Transform> shadowTransform;
  engine::Ref<engine::Rigidbody2D> rigidbody;
  engine::Ref<engine::BoneFollower> boneFollower;
  // A toy flung where no ground is still ends its fall after this long.
  float landTimeout = 6;

  int HittingGroundSortingOrder() const { return hittingGroundSortingOrder; }
  engine::Rigidbody2D* Rigidbody() const { return rigidbody.get(); }
  engine::BoneFollower* BoneFollower() const { return boneFollower.get(); }
  FirefighterStar* Star() const { return star_.get(); }
  void SetStar(FirefighterStar* s) { star_ = engine::Ref<FirefighterStar>(s); }
  bool Falling() const;
  bool Landed() const { return landed_; }

  // Physics on (from rest) or off.
  void SetSimulated(bool on);
  // The fall ends here: the physics stops, the star flies home.
  void Land();

  void Update() override;

 private:
  engine::Ref<FirefighterStar> star_;
  float fallTime_ = 0;
  bool landed_ = false;
};

class CatchPplGround : public CustomEditorComponent {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

class CatchPplFire : public CustomEditorComponent {
 public:
  float health = 300;
  float maxHealth = 300;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Color initial = engine::Color::white();
  engine::Color toTransform = engine::Color::white();
  engine::Ref<engine::Transform> circle;
  bool lateUpdate = false;

  float Health() const { return health; }
  bool Removed() const { return removed_; }
  // The water takes `hits` off; at nothing left the fire goes out, once.
  void TakeWater(int hits);
  // The glow ring pops up and then keeps growing back.
  void StartCircle();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnParticleCollision(engine::SceneObject* other) override;

 private:
  engine::Routine GrowCircle();
  long countedFrame_ = -1;
  bool removed_ = false;
};
