/*
 * Registers the two mask components; only Mask adds a field, show_mask_graphic.
 */
#include "engine/ui/mask.h"

#include "engine/core/registry.h"

namespace engine {

VEXO_REGISTER(Mask, UIBehaviour) { b.Field("show_mask_graphic", &Mask::show_mask_graphic); }
VEXO_REGISTER(RectMask2D, UIBehaviour) {}

}  // namespace engine
