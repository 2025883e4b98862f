#pragma once
// What the trampoline game is made of besides the trampoline: the falling
// toys, the fires the jet puts out and the ground the toys land on. They
// raise what happens to them (a toy landed, a fire out) and the master,
// which connects to them, answers; what they read of the scene's tuning the
// master hands them at set-up.
#include "engine/core/delegate.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "engine/skeleton/bone_follower.h"
#include "game/firefighters/common/firefighter_star.h"
#include "game/foundation/core/sorting_layer.h"

// What a toy reads of the scene: how fast its star flies home and where its
// shadow lies and how big it is at a point.
struct ToyToCatchSetUp {
  float starSpeed = 12;
  engine::Delegate<engine::Vector3(engine::Vector3)> scaleAt;
  engine::Delegate<float()> shadowHeight;
};

class ToyToCatch : public SortingLayer {
 public:
  int hittingGroundSortingOrder = 0;
  engine::Ref<engine::Transform> shadowTransform;
  engine::Ref<engine::Rigidbody2D> rigidbody;
  engine::Ref<engine::BoneFollower> boneFollower;
  // A toy flung where no ground is still ends its fall after this long.
  float landTimeout = 6;
  engine::Event<ToyToCatch*> landed;

  void SetUp(ToyToCatchSetUp s) { setUp_ = std::move(s); }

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
  ToyToCatchSetUp setUp_;
  float fallTime_ = 0;
  bool landed_ = false;
};

class CatchPplGround : public CustomEditorComponent {
 public:
  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

// What a fire reads of the scene: the jet's water and its glow ring's tuning.
struct CatchPplFireSetUp {
  engine::Ref<engine::ParticleSystem> water;
  float minFireLerp = 0.3f;
  float maxCircleScale = 1, circleScaleSpeed = 0.2f, circleReduceScaleSpeed = 1;
  float circleInitialScale = 0.5f, circleAfterInitialTime = 0.5f;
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
  // Raised once, when the fire goes out (before it is destroyed).
  engine::Event<CatchPplFire*> wentOut;

  // Without a set-up the fire takes water but its ring stays still.
  void SetUp(CatchPplFireSetUp s) {
    setUp_ = std::move(s);
    hasSetUp_ = true;
  }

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
  CatchPplFireSetUp setUp_;
  bool hasSetUp_ = false;
  long countedFrame_ = -1;
  bool removed_ = false;
};
