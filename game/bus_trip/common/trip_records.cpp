/*
 * Registers the two route asset types and binds their fields to names, so the engine's registry
 * can reach them by name.
 */
#include "game/bus_trip/common/trip_records.h"

#include "engine/core/registry.h"

VEXO_REGISTER(MapInfo, CustomEditorAsset) {
  b.Field("busSprite", &MapInfo::busSprite)
      .Field("wheelSprite", &MapInfo::wheelSprite)
      .Field("thingsForStick", &MapInfo::thingsForStick);
}
VEXO_REGISTER(VehicleStopPointInfo, CustomEditorAsset) {
  b.Field("icon", &VehicleStopPointInfo::icon).Field("audioIndex", &VehicleStopPointInfo::audioIndex);
}
