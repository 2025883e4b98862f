/*
 * Answers a ball's hit with a star flying to the panel and a burst where the hit star was. The
 * controller listens to Ball::OnHited only while enabled and picks one idle member of each set. A
 * falling star counts as busy while its object is active, so switching it off on arrival frees it
 * for the next hit.
 */
#include "game/constellations/falling_stars.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/runtime/startup.h"
#include "engine/tween/transform_tweens.h"
#include "framework/audio/audio_controller.h"
#include "game/constellations/slingshot_kids.h"
#include "game/constellations/star_movement.h"

VEXO_REGISTER(AstronomerNew::FallingStar, engine::Behaviour) { b.Field("_time", &AstronomerNew::FallingStar::_time); }

VEXO_REGISTER(AstronomerNew::StarParticleExplosion, engine::Behaviour) {
  b.Field("_particle", &AstronomerNew::StarParticleExplosion::_particle);
}

VEXO_REGISTER(AstronomerNew::FallingStarController, engine::Behaviour) {
  using F = AstronomerNew::FallingStarController;
  b.Field("_fallingStars", &F::_fallingStars).Field("_particles", &F::_particles).Field("_panelPos", &F::_panelPos);
}

namespace AstronomerNew {
namespace {
void ClearFallingEvents() { FallingStar::OnStarWasFalling().Clear(); }
VEXO_ON_SHUTDOWN(ClearFallingEvents);
}  // namespace

engine::Event<>& FallingStar::OnStarWasFalling() {
  static engine::Event<> e;
  return e;
}

bool FallingStar::IsActive() const { return scene_object()->active_self(); }

void FallingStar::StarFalling(engine::Vector3 from, engine::Transform* to) {
  scene_object()->SetActive(true);
  transform()->set_position(from);
  // An earlier flight would go on pulling the same transform, so it is ended before the new one
  // starts.
  move_.Kill();
  // Without a target the star stays where it is for _time seconds, then still finishes and raises
  // the event.
  const engine::Vector3 end = to ? to->position() : from;
  move_ = engine::DOMove(transform(), end, _time).SetEase(engine::Ease::Linear).OnComplete([this] {
    // The star is switched off before the event, so listeners already find it free.
    scene_object()->SetActive(false);
    OnStarWasFalling()();
  });
}

void StarParticleExplosion::Play(engine::Vector3 at) {
  Vexo::AudioController::PlaySound("05", Vexo::StreamGroup::FX, 1, false);
  if (auto* p = _particle.get()) {
    p->transform()->set_position(at);
    p->Play();
  }
}

void FallingStarController::OnEnable() {
  Ball::OnHited().Add(engine::Delegate<void(StarMovement*)>(this, [this](StarMovement* s) { ActiveStar(s); }));
}

void FallingStarController::OnDisable() {
  Ball::OnHited().Remove(engine::Delegate<void(StarMovement*)>(this, nullptr));
}

void FallingStarController::ActiveStar(StarMovement* star) {
  const engine::Vector3 at = star->transform()->position();
  // The first idle star is taken: with the first two of three in flight, the third goes. The
  // bursts are searched separately, so a hit may get one effect without the other.
  for (auto& f : _fallingStars)
    if (f && !f->IsActive()) {
      f->StarFalling(at, _panelPos.get());
      break;
    }
  for (auto& p : _particles)
    if (p && !p->IsPlaying()) {
      p->Play(at);
      break;
    }
}

}  // namespace AstronomerNew
