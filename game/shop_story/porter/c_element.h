#pragma once
// One cell of the porter puzzle: a box, or the free place (tagged "empty").
// A cell's grid coordinates are the whole parts of its local x and y; cells
// only ever move onto whole coordinates, so they stay on the grid.
#include <vector>

#include "engine/core/scene_object.h"
#include "game/shop_story/porter/porter_grid.h"

// Where the free place lies next to a cell.
enum class EmptyPosition : int { TOP = 0, RIGHT = 1, LEFT = 2, BOTTOM = 3, UNKNOWN = 4 };
// A neighbour's direction.
enum class Element : int { TOP = 0, RIGHT = 1, LEFT = 2, BOTTOM = 3 };

class C_Element : public engine::Behaviour {
 public:
  static constexpr const char* kEmptyTag = "empty";

  Coords startCoords;
  Coords coordsDestination;  // the free place found by the last successful neighbour test
  std::vector<engine::Ref<engine::SceneObject>> currentBox;
  engine::Ref<engine::SceneObject> empty;
  bool findEmpty = false;
  engine::Ref<engine::SceneObject> goObject;  // the last neighbour looked up

  static Coords CoordsOf(const engine::SceneObject* cell);
  // The board in play, which the porter controller fills (its CurrentBox()).
  static std::vector<engine::Ref<engine::SceneObject>>& CurrentBoard();

  void ResetStartCoords();
  void SetCurrentBox();
  // Whether the free place is one of the four neighbours; remembers it.
  bool CheckElementsBeside();
  // Slides this cell into the free place found by CheckElementsBeside.
  void Change();
  EmptyPosition CheckEmptyPosition();
  engine::SceneObject* GetElementFromThis(Element direction);
  bool IsLastBottomRow() const { return startCoords.Y <= 0; }

 private:
  engine::SceneObject* CellAt(Coords c) const;
};
