/*
 * Moves the object back inside its WorldBounds in LateUpdate; with no bounds set, or
 * autoUpdatePosition off, the position is left untouched.
 */
#include "game/firefighters/catch_ppl/bounded_object.h"

#include "engine/core/registry.h"
#include "engine/core/transform.h"

VEXO_REGISTER(BoundedObject, CustomEditorComponent) {
  b.Field("bounds", &BoundedObject::bounds).Field("autoUpdatePosition", &BoundedObject::autoUpdatePosition);
}

void BoundedObject::LateUpdate() {
  WorldBounds* b = bounds.get();
  if (!autoUpdatePosition || !b) return;
  transform()->set_position(b->GetBoundedPosition(transform()->position()));
}
