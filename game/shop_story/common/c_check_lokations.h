#pragma once
// Which location of a shop scene is showing: a scene is split into location
// objects of which one is active at a time, and its controller and
// characters ask this by position.
#include <vector>

#include "engine/core/scene_object.h"

class C_CheckLokations : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> locations{3};

  // 1-based position of the first location active in the scene, or -1.
  int CheckLokations() const;
};
