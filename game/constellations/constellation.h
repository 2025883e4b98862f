#pragma once
// The finished picture of a constellation: its star points joined by lines
// and the figure picture, fading in together.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routines/routine.h"
#include "game/constellations/lines2d.h"

class Constellation : public engine::Behaviour {
 public:
  std::vector<engine::Ref<Lines2DPoint>> stars{engine::Ref<Lines2DPoint>()};
  std::vector<Int2D> lineIndexes;  // one polyline per entry, indices into stars
  float lineThickness = 1;
  int lineSortingOrder = 0;
  engine::Color lineColor = engine::Color::white();
  bool addX = false;
  float timetoAppear = 2;
  std::vector<engine::Ref<Lines2D>> allLines;  // empty: none made yet
  engine::Ref<engine::SpriteRenderer> spriteToShow;

  std::vector<const IPoint*> StarsPlaceholders() const;
  engine::SpriteRenderer* SpriteToShow() const { return spriteToShow.get(); }

  // Collects every point among the children, as an editor reset does.
  void Reset();
  void Awake() override;
  void CreateLines();
  void RemoveLines();
  engine::Routine ShowLines();
};
