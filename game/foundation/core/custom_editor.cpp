/*
 * Registers the two empty bases so that derived types can name them.
 */
#include "game/foundation/core/custom_editor.h"

#include "engine/core/registry.h"

VEXO_REGISTER(CustomEditorComponent, engine::Behaviour) {}
VEXO_REGISTER(CustomEditorAsset, engine::Object) {}
