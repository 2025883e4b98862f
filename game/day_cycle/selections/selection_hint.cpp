/*
 * Wraps an unending tap gesture in a finger tutorial that the caller then owns.
 */
#include "game/day_cycle/selections/selection_hint.h"

#include "game/foundation/finger_tutorial/tap_gestures.h"

std::unique_ptr<Vexo_Tutorials::FingerTutorial> MakeTapHint(engine::Vector3 position, float speed,
                                                            engine::Vector3 scale) {
  auto tap = std::make_shared<Tap>(position);
  tap->SetLoops(-1);
  auto hint = std::make_unique<Vexo_Tutorials::FingerTutorial>(tap);
  // The look is set only when the tutorial has a finger.
  if (Vexo_Tutorials::Finger* f = hint->GetFinger()) f->SetLook(scale, speed);
  return hint;
}
