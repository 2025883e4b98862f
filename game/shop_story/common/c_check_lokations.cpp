/*
 * Finds the active location by scanning the list in order, so the lowest position wins when
 * several are active.
 */
#include "game/shop_story/common/c_check_lokations.h"

#include "engine/core/registry.h"

int C_CheckLokations::CheckLokations() const {
  // Empty entries are skipped but still counted.
  for (size_t i = 0; i < locations.size(); ++i)
    if (auto* l = locations[i].get(); l && l->active_in_hierarchy()) return static_cast<int>(i) + 1;
  return -1;
}

VEXO_REGISTER(C_CheckLokations, engine::Behaviour) { b.Field("locations", &C_CheckLokations::locations); }
