#pragma once
// What a hit shows: a small star flies from the hit point to the score panel
// and a sparkle bursts where the star was. Both come from fixed sets; when
// none of a set is free, that effect is skipped.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/effects/particle_system.h"
#include "engine/tween/tween.h"

namespace AstronomerNew {

class StarMovement;

class FallingStar : public engine::Behaviour {
 public:
  // A falling star reached the panel.
  static engine::Event<>& OnStarWasFalling();
  float _time = 1;

  void StarFalling(engine::Vector3 from, engine::Transform* to);
  bool IsActive() const;

 private:
  engine::TweenHandle move_;
};

class StarParticleExplosion : public engine::Behaviour {
 public:
  engine::Ref<engine::ParticleSystem> _particle;
  void Play(engine::Vector3 at);
  bool IsPlaying() const { return _particle && _particle->is_playing(); }
};

class FallingStarController : public engine::Behaviour {
 public:
  std::vector<engine::Ref<FallingStar>> _fallingStars;
  std::vector<engine::Ref<StarParticleExplosion>> _particles;
  engine::Ref<engine::Transform> _panelPos;

  void OnEnable() override;
  void OnDisable() override;
  void ActiveStar(StarMovement* star);
};

}  // namespace AstronomerNew
