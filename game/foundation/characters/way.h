#pragma once
// Routes for characters, stored as offsets from their own position so that
// moving the object moves the whole path. A Way is walked forwards or
// backwards; a Sit is a seat with a short approach path and the landing
// point of the sit jump.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite_renderer.h"
#include "game/foundation/core/custom_editor.h"

class Way : public CustomEditorComponent {
 public:
  std::vector<engine::Vector3> offsetPoints;

  int Length() const { return static_cast<int>(offsetPoints.size()); }
  const std::vector<engine::Vector3>& OffsetPoints() const { return offsetPoints; }
  // World point i; the way's rotation and scale are not applied.
  engine::Vector3 GetWayPoint(int i) const;
  // The nearest point (squared 3D distance; ties keep the earlier one), zero for an empty way.
  engine::Vector3 GetClosestWayPoint(engine::Vector3 from) const;
};

class Sit : public engine::Behaviour {
 public:
  std::vector<engine::Vector3> offsetPoints{engine::Vector3{}};
  engine::Vector3 sitOffset;
  engine::Ref<engine::SpriteRenderer> spriteRenderer;

  engine::SpriteRenderer* SpriteRenderer() const { return spriteRenderer.get(); }
  const std::vector<engine::Vector3>& OffsetPoints() const { return offsetPoints; }
  engine::Vector3 SitOffsetPoint() const { return sitOffset; }
  engine::Vector3 GetPointWithPosition(int i) const;
  engine::Vector3 GetSitPointWithPosition() const;

  // A tap picks this seat on the bus; other scenes have no seat choice.
  void OnPointerDown() override;

  // Where the seat choice goes; the bus scene fills it while it runs.
  static inline void (*seatChosen)(Sit*) = nullptr;
};
