#pragma once
// The shop counter's coin: answers through the live counter master.
#include "game/foundation/coins/coins.h"

class Loc2Coin : public Coin {
 public:
  void ResumeFinger() override;
  void StopFinger() override;
  engine::Vector3 WorldMousePosition() override;
  engine::Sprite* NeededCoinSprite() override;
  void OnCallback_Pass() override;
  // Only the counter's hint comes back here, and not once the coin step is closing.
  bool HintResumesAfterReturn() override;
};
