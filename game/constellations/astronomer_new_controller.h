#pragma once
// Star catching's score: each hit counts until the target; then a voice line
// and, 3 s later, back to the picture book. It raises no activity counter.
#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/routines/routine.h"

namespace AstronomerNew {

class StarMovement;

class AstronomerNewController : public engine::Behaviour {
 public:
  // Progress 0 … 1 after each counted hit.
  static engine::Event<float>& OnProgessChanged();

  int _targetCount = 10;
  float endDelay = 3;  // real seconds from the last hit to the book

  void OnEnable() override;
  void OnDisable() override;
  void AddScore();
  void GameOver();
  int currentCount() const { return current_; }

 private:
  void Listen(bool on);
  engine::Routine BackToBook();
  int current_ = 0;
  bool over_ = false;
};

}  // namespace AstronomerNew
