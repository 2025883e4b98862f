#pragma once
// What the carriers throw (stars and junk) and the star slots they fly into.
// A thrown object raises its fall into the pit, a star its placing and its
// knocking out; the master, which connects to them, answers. What they read
// of the scene the master hands them at set-up.
#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "engine/skeleton/bone_follower.h"
#include "framework/core/safe_event.h"

class StarPlaceholder;

// What a thrown object reads of the scene: the object it lives under outside
// the cut scene, the pit's layer, and a star's tilt at a point.
struct AstronomerObjectSetUp {
  engine::Ref<engine::SceneObject> parent;
  int pitLayer = -1;
  engine::Delegate<float(engine::Vector3)> degree;
};

class AstronomerObject : public engine::Behaviour {
 public:
  int starPlaceholderHitSortingOrder = 150;
  engine::Ref<engine::SpriteRenderer> renderer;
  engine::Ref<engine::Rigidbody2D> rigidbody;
  engine::Ref<engine::BoneFollower> boneFollower;
  // Into the pit (not while carried): the master parks it for reuse.
  Vexo::SafeEvent<AstronomerObject*> pitEntered;

  void SetUp(AstronomerObjectSetUp s) {
    setUp_ = std::move(s);
    hasSetUp_ = true;
  }
  engine::SpriteRenderer* Renderer() const { return renderer.get(); }
  engine::SkeletonAnimation* SkeletonToFollow() const;
  void SetSkeletonToFollow(engine::SkeletonAnimation* skeleton);

  void Freeze();
  void Release(float force);

  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D* other) override;

 protected:
  virtual void OnPitEntered() = 0;
  virtual void OnStarPlaceholderEntered(StarPlaceholder* slot) = 0;
  AstronomerObjectSetUp setUp_;
  bool hasSetUp_ = false;
};

class Star : public AstronomerObject {
 public:
  // A star that meets its slot on the way down still settles at this speed.
  static constexpr float kMinSettleSpeed = 2;

  float speedMultiplier = 5;
  bool isFalling = false;
  // Taken by an empty slot; knocked out of its slot.
  Vexo::SafeEvent<> placed, knockedOut;

  StarPlaceholder* GetStarPlaceholder() const { return starPlaceholder.get(); }
  void SetStarPlaceholder(StarPlaceholder* slot);
  // Knocked out of its slot: it falls to the pit.
  void Free();
  bool Settling() const;

  void Update() override;

 protected:
  void OnPitEntered() override;
  void OnStarPlaceholderEntered(StarPlaceholder* slot) override;

 private:
  engine::Routine MoveToPlaceholder();

  engine::Ref<StarPlaceholder> starPlaceholder;
  engine::RoutineHandle settling;
};

class AstronomerJunk : public AstronomerObject {
 public:
  float _shotDistance = 1;

 protected:
  void OnPitEntered() override {}
  void OnStarPlaceholderEntered(StarPlaceholder* slot) override;
};

class StarPlaceholder : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> particles;    // twinkles while empty
  engine::Ref<engine::ParticleSystem> finalEffect;  // once a star settles
  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  engine::Ref<engine::BoxCollider2D> collider;
  engine::Ref<Star> actualStar;  // the preset star in scene data; set through SetActualStar

  Star* ActualStar() const { return actualStar.get(); }
  void SetActualStar(Star* star);
  bool HasActualStar() const { return actualStar.get() != nullptr; }
  // A slot holding its preset star binds it again, so it settles at once.
  void Init();
  void ShowFinalEffect();
};
