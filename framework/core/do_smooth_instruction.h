#pragma once
// Moves a value (a real or a vector) towards a target at the speed that
// covers the distance in the given duration; optional loops, back and forth.
#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/routines/routine.h"

namespace Vexo {

class DoSmoothInstruction : public engine::StepEnumerator {
 public:
  DoSmoothInstruction(float current, float target, float duration, std::function<void(float)> on_change);
  DoSmoothInstruction(engine::Vector3 current, engine::Vector3 target, float duration,
                      std::function<void(engine::Vector3)> on_change);

  DoSmoothInstruction& SetUnscaleTime(bool unscale) {
    unscaledTime = unscale;
    return *this;
  }
  DoSmoothInstruction& OnComplete(std::function<void()> c) {
    complete.push_back(std::move(c));
    return *this;
  }
  // n passes in all for n >= 1; -1 for ever; 0 one pass.
  DoSmoothInstruction& SetLoop(int loop_count = -1, bool like_yoyo = false);
  // Runs from the target to the start instead.
  DoSmoothInstruction& From();

  bool MoveNext() override;
  void Reset() override {}

  engine::Vector3 startValue, current, target;
  float multiplier = 0;
  bool likeVector = false;
  bool unscaledTime = false;
  int loopCount = 0;
  bool likeYoyo = false;
  std::vector<std::function<void()>> complete;
  std::function<void(float)> changeFloat;
  std::function<void(engine::Vector3)> changeVector;
};

}  // namespace Vexo
