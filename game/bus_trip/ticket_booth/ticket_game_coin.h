#pragma once
// The booth's coin: the coin step of the shop, answering through the booth.
#include "engine/effects/particle_system.h"
#include "game/foundation/coins/coins.h"

class TicketGameCoin : public Coin {
 public:
  engine::Ref<engine::ParticleSystem> _puufCoin;

  void ResumeFinger() override;
  void StopFinger() override;
  engine::Vector3 WorldMousePosition() override;
  engine::Sprite* NeededCoinSprite() override;
  void OnCallback_Pass() override;
  bool HintResumesAfterReturn() override;
  void EnableParticle();
};
