/*
 * Runs the bound action list when its event arrives, then, if the flag is set, destroys only the
 * component, so the scene object stays but the list does not run again.
 */
#include "game/foundation/behaviours/scene_actions.h"

#include "engine/core/registry.h"

VEXO_REGISTER(OnVisibleAction, engine::Behaviour) {
  b.Field("methods", &OnVisibleAction::methods).Field("destroyAfter", &OnVisibleAction::destroyAfter);
}

VEXO_REGISTER(TriggerAction, engine::Behaviour) {
  b.Field("methods", &TriggerAction::methods).Field("removeAfter", &TriggerAction::removeAfter);
}

void OnVisibleAction::OnBecameVisible() {
  methods.Invoke();
  if (destroyAfter) engine::Destroy(this);
}

void TriggerAction::OnTriggerEnter2D(engine::Collider2D*) {
  methods.Invoke();
  if (removeAfter) engine::Destroy(this);
}
