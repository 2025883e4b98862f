#pragma once
// The pool of hint fingers, made from "FingerTutorial/Prefabs/FingerPrefab".
// Fingers belong to the scene active when they were made and die with it;
// the pool drops them then.
#include <memory>
#include <vector>

#include "engine/scene/scene_loader.h"
#include "game/foundation/finger_tutorial/finger.h"

namespace Vexo_Tutorials {
class FingerTutorial;
}

class FingerManager {
 public:
  static constexpr const char* kPrefabPath = "FingerTutorial/Prefabs/FingerPrefab";

  // Loads the template and measures the finger's animations.
  static void Init();
  // A free finger, marked taken; a new one when none is free.
  static Vexo_Tutorials::Finger* GetAvaliableFinger();
  // Stops every registered tutorial and forgets them.
  static void KillAll();
  static void Add(Vexo_Tutorials::FingerTutorial* tutorial);
  static void Remove(Vexo_Tutorials::FingerTutorial* tutorial);

  static engine::Template* fingerPrefab();
  static const std::vector<engine::Ref<Vexo_Tutorials::Finger>>& fingerList();
  static void Reset();
};
