#pragma once
// Base of UI components: access to the rect and a hook when its size changes.
#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/ui/layout_inputs.h"

namespace engine {

class UIBehaviour : public Behaviour {
 public:
  RectTransform* rect_transform() const;
  // Called by the layout pass when this object's rect size changed since the
  // last pass (also on the first pass after enabling).
  virtual void OnRectTransformDimensionsChange() {}
  // Adds the fields the layout pass reads from this component (preferred
  // sizes, how it places children), so the pass notices when they are
  // written; a type whose layout answers read more fields adds them too.
  virtual void AddLayoutInputs(LayoutInputs&) const {}

 private:
  friend struct UiLayoutAccess;
  Vector2 last_size_{-1, -1};
};

}  // namespace engine
