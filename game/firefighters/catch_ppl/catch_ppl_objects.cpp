/*
 * Runs the falling toys, the ground that ends their fall and the fires that water puts out. A toy
 * falls while its body is simulated and ends in Land, reached from a ground collision or from the
 * time limit in Update. A fire loses health through TakeWater, fed by particle hits, and at zero
 * raises wentOut and is destroyed. GrowCircle drives its ring first, then sets lateUpdate to hand
 * it over to Update and LateUpdate. SetUp has to come before StartCircle, or the ring routine ends
 * at once.
 */
#include "game/firefighters/catch_ppl/catch_ppl_objects.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/effects/particle_system.h"
#include "engine/physics/collision2d.h"
#include "game/foundation/utilities/extensions.h"

using engine::Vector3;

VEXO_REGISTER(ToyToCatch, SortingLayer) {
  b.Field("hittingGroundSortingOrder", &ToyToCatch::hittingGroundSortingOrder)
      .Field("shadowTransform", &ToyToCatch::shadowTransform)
      .Field("rigidbody", &ToyToCatch::rigidbody)
      .Field("boneFollower", &ToyToCatch::boneFollower)
      .Field("landTimeout", &ToyToCatch::landTimeout);
}
VEXO_REGISTER(CatchPplGround, CustomEditorComponent) {}
VEXO_REGISTER(CatchPplFire, CustomEditorComponent) {
  b.Field("health", &CatchPplFire::health)
      .Field("spriteRenderer", &CatchPplFire::spriteRenderer)
      .Field("initial", &CatchPplFire::initial)
      .Field("toTransform", &CatchPplFire::toTransform)
      .Field("circle", &CatchPplFire::circle)
      .Field("lateUpdate", &CatchPplFire::lateUpdate);
}

// ---- Toys ----

bool ToyToCatch::Falling() const {
  engine::Rigidbody2D* b = rigidbody.get();
  return b && b->simulated;
}

void ToyToCatch::SetSimulated(bool on) {
  engine::Rigidbody2D* b = rigidbody.get();
  if (!b) return;
  // Old motion is cleared whichever way the switch goes, so a toy turned on again starts from rest
  // and gets the full landTimeout.
  b->set_velocity({0, 0});
  b->set_angular_velocity(0);
  b->simulated = on;
  fallTime_ = 0;
}

void ToyToCatch::Land() {
  // Ground contact and the time limit can both call this, and a toy can touch the ground
  // repeatedly; the flag lets landed be raised once.
  if (landed_) return;
  landed_ = true;
  engine::Log::Info("CatchPpl: a toy is down");
  SetSimulated(false);
  SetSortingOrderForAll(hittingGroundSortingOrder);
  if (FirefighterStar* s = star_.get()) {
    // The star has to be placed at the toy before it is sent off, because its flight starts from
    // wherever it stands.
    s->SetupActualStar(transform()->position());
    s->MoveActualStarBack(setUp_.starSpeed);
  }
  landed(this);
}

void ToyToCatch::Update() {
  if (engine::Transform* sh = shadowTransform.get(); sh && setUp_.scaleAt && setUp_.shadowHeight) {
    Vector3 at = transform()->position();
    // The shadow follows the toy in x only: its height comes from the scene and its depth is kept.
    sh->set_local_scale(setUp_.scaleAt(at));
    sh->set_position({at.x, setUp_.shadowHeight(), sh->position().z});
  }
  if (Falling() && !landed_) {
    fallTime_ += engine::Time::delta_time();
    if (fallTime_ > landTimeout) {
      engine::Log::Info("CatchPpl: a toy flew off and counts as landed");
      Land();
    }
  }
}

void CatchPplGround::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::SceneObject* o = collision.scene_object;
  if (ToyToCatch* toy = o ? o->GetComponent<ToyToCatch>() : nullptr) toy->Land();
}

// ---- Fires ----

void CatchPplFire::Awake() {
  // The health set on the object counts as full, so the colour blend in TakeWater starts from a
  // ratio of 1.
  maxHealth = health;
  if (engine::Transform* c = circle.get()) c->set_local_scale(Vector3::zero());
}

void CatchPplFire::OnParticleCollision(engine::SceneObject* other) {
  engine::ParticleSystem* water = setUp_.water.get();
  // Only the set-up's jet counts. Before SetUp there is none, so particle hits stop here, while
  // direct calls to TakeWater still work.
  if (!water || !other || other != water->scene_object()) return;
  // The engine reports each hit particle; the frame's hits are counted once.
  long frame = engine::Time::frame_count();
  if (frame == countedFrame_) return;
  countedFrame_ = frame;
  TakeWater(water->GetCollisionEvents(scene_object()));
}

void CatchPplFire::TakeWater(int hits) {
  if (removed_ || hits <= 0) return;
  health -= static_cast<float>(hits);
  if (engine::Transform* c = circle.get(); c && hasSetUp_) {
    // The ring shrinks by time, not by the number of hits. With the default speeds a steady jet
    // takes 1 a second while Update gives back 0.2.
    float d = setUp_.circleReduceScaleSpeed * engine::Time::delta_time();
    c->set_local_scale(c->local_scale() - Vector3{d, d, d});
  }
  if (engine::SpriteRenderer* r = spriteRenderer.get()) {
    // A dying flame keeps some of its own colour.
    float keep = std::max(setUp_.minFireLerp, maxHealth > 0 ? health / maxHealth : 0.0f);
    r->color = engine::Color::Lerp(toTransform, initial, keep);
  }
  if (health > 0) return;
  // Set before the event, so a handler that calls TakeWater again gets nowhere; Destroy comes last
  // so handlers still get a live fire.
  removed_ = true;
  engine::Log::Info("CatchPpl: a fire is out");
  wentOut(this);
  engine::Destroy(scene_object());
}

void CatchPplFire::StartCircle() {
  if (circle.get()) StartRoutine(GrowCircle());
}

engine::Routine CatchPplFire::GrowCircle() {
  engine::Transform* c = circle.get();
  if (!hasSetUp_ || !c) co_return;
  Vector3 from = Extensions::MakeVector3(this, setUp_.circleInitialScale);
  Vector3 to = Extensions::MakeVector3(this, setUp_.maxCircleScale);
  c->set_local_scale(from);
  // The ring can be destroyed while the lerp runs, so each step looks it up again through the
  // reference.
  engine::Ref<engine::Transform> ring(c);
  co_yield Extensions::Lerp<Vector3>(
      this, setUp_.circleAfterInitialTime, from, to,
      [](Vector3 a, Vector3 b, float t) { return Vector3::Lerp(a, b, t); },
      [ring](Vector3 v) {
        if (engine::Transform* r = ring.get()) r->set_local_scale(v);
      });
  lateUpdate = true;
}

void CatchPplFire::Update() {
  engine::Transform* c = circle.get();
  if (!lateUpdate || !hasSetUp_ || !c) return;
  float d = setUp_.circleScaleSpeed * engine::Time::delta_time();
  c->set_local_scale(c->local_scale() + Vector3{d, d, d});
}

void CatchPplFire::LateUpdate() {
  engine::Transform* c = circle.get();
  if (!lateUpdate || !hasSetUp_ || !c) return;
  // Each change adds the same amount to all three axes, so x stands for the whole scale when it is
  // held between zero and maxCircleScale.
  float x = c->local_scale().x;
  if (x < 0) c->set_local_scale(Vector3::zero());
  if (x > setUp_.maxCircleScale) c->set_local_scale(Extensions::MakeVector3(this, setUp_.maxCircleScale));
}
