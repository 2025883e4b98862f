#pragma once
// Finds the graphics of one canvas under a screen point.
#include <vector>

#include "engine/ui/event_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

class GraphicRaycaster : public UIBehaviour {
 public:
  bool ignore_reversed_graphics = true;

  // Appends the hits of this raycaster's canvas (unsorted).
  void Raycast(Vector2 screen, std::vector<RaycastResult>& out) const;

  void OnEnable() override;
  void OnDisable() override;
  static const std::vector<GraphicRaycaster*>& All();
};

}  // namespace engine
