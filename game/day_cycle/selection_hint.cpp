/*
 * Builds a looping tap hint at a given place and hands its ownership to the caller, who decides
 * when to play and stop it.
 */
#include "game/day_cycle/selection_hint.h"

#include "game/foundation/finger_tutorial/finger_manager.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"

std::unique_ptr<Vexo_Tutorials::FingerTutorial> MakeTapHint(engine::Vector3 position, float speed,
                                                            engine::Vector3 scale) {
  auto tap = std::make_shared<Tap>(position);
  tap->SetLoops(-1);
  // The finger prefab is prepared once, before the tutorial that takes its finger is built.
  if (!FingerManager::fingerPrefab()) FingerManager::Init();
  auto hint = std::make_unique<Vexo_Tutorials::FingerTutorial>(tap);
  if (Vexo_Tutorials::Finger* f = hint->GetFinger()) {
    if (auto* sk = f->Skeleton()) sk->time_scale = speed;
    f->transform()->set_local_scale(scale);
  }
  return hint;
}
