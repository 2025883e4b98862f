#pragma once
// Base of UI components: access to the rect and a hook when its size changes.
#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class UIBehaviour : public Behaviour {
 public:
  RectTransform* rect_transform() const;
  // Called by the layout pass when this object's rect size changed since the
  // last pass (also on the first pass after enabling).
  virtual void OnRectTransformDimensionsChange() {}

 private:
  friend struct UiLayoutAccess;
  Vector2 last_size_{-1, -1};
};

}  // namespace engine
