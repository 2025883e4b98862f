#pragma once
// An object kept inside a box of world bounds, axis by axis, after every
// frame's updates.
#include "game/foundation/core/custom_editor.h"
#include "game/foundation/screen/layout.h"

class BoundedObject : public CustomEditorComponent {
 public:
  engine::Ref<WorldBounds> bounds;
  bool autoUpdatePosition = true;

  WorldBounds* Bounds() const { return bounds.get(); }
  bool AutoUpdatePosition() const { return autoUpdatePosition; }

  void LateUpdate() override;
};
