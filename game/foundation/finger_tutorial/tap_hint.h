#pragma once
// A finger tapping one place for ever, at the speed and scale a scene sets.
// MakeTapHint leaves playing it to the caller; TapHint plays it after an
// idle delay and replaces the hint it showed before.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/routines/routine.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"

std::unique_ptr<Vexo_Tutorials::FingerTutorial> MakeTapHint(engine::Vector3 position, float speed,
                                                            engine::Vector3 scale);

class TapHint {
 public:
  float speed = 1;
  engine::Vector3 scale = engine::Vector3::one();

  ~TapHint() { Stop(); }
  // The wait runs on `owner`, so it ends with the owner's routines.
  void Start(engine::Component* owner, engine::Vector3 position, float delay);
  void Stop();
  Vexo_Tutorials::FingerTutorial* Tutorial() const { return finger_.get(); }

 private:
  engine::Routine PlayAfter(float delay);
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger_;
  engine::Ref<engine::Component> owner_;
  engine::RoutineHandle wait_;
};
