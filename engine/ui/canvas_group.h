#pragma once
// Canvas groups: alpha, interactability and raycast blocking for a subtree.
#include "engine/ui/ui_behaviour.h"

namespace engine {

class CanvasGroup : public UIBehaviour {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocks_raycasts = true;
  bool ignore_parent_groups = false;

  // Combined over the active, enabled groups on `t` and its parents, up to
  // the first group that ignores its parents.
  static float AlphaFor(const Transform* t);
  static bool InteractableFor(const Transform* t);
  static bool BlocksRaycastsFor(const Transform* t);
};

}  // namespace engine
