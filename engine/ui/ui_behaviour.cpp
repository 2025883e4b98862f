/*
 * Reaches a component's rect through its transform and registers UIBehaviour under Behaviour,
 * without fields.
 */
#include "engine/ui/ui_behaviour.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

namespace engine {

RectTransform* UIBehaviour::rect_transform() const { return transform()->as_rect(); }

VEXO_REGISTER(UIBehaviour, Behaviour) {}

}  // namespace engine
