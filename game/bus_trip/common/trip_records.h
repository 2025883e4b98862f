#pragma once
// The route data of one vehicle, kept as data assets so the booth and the
// ride read the same records: the vehicle's pictures and each stop's icon
// with the index of its destination line.
#include <vector>

#include "engine/render/texture.h"
#include "game/foundation/core/custom_editor.h"

class MapInfo : public CustomEditorAsset {
 public:
  engine::Ref<engine::Sprite> busSprite;
  // May be empty: the vehicle then has no wheel to show.
  engine::Ref<engine::Sprite> wheelSprite;
  // What the runners behind the window carry.
  std::vector<engine::Ref<engine::Sprite>> thingsForStick;
};

class VehicleStopPointInfo : public CustomEditorAsset {
 public:
  engine::Ref<engine::Sprite> icon;
  int audioIndex = 0;
};
