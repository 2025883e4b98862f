/*
 * Lets a cell of the sliding puzzle find its neighbours and trade places with the free one. Cells
 * are looked up by their local positions in a copy of the shared board, which is taken anew before
 * a search, so no separate grid has to be kept in step. CheckElementsBeside records the free place
 * and Change uses that record, so the check must come first.
 */
#include "game/shop_story/porter/c_element.h"

#include "engine/core/registry.h"
#include "engine/runtime/startup.h"

namespace {
std::vector<engine::Ref<engine::SceneObject>> g_currentBoard;
void ResetCurrentBoard() { g_currentBoard.clear(); }
VEXO_ON_SHUTDOWN(ResetCurrentBoard);
}  // namespace

std::vector<engine::Ref<engine::SceneObject>>& C_Element::CurrentBoard() { return g_currentBoard; }

Coords C_Element::CoordsOf(const engine::SceneObject* cell) {
  if (!cell) return {};
  engine::Vector3 p = cell->transform()->local_position();
  // The cast cuts towards zero: 2.0 gives 2, but 1.99 would give 1, so positions have to stay
  // whole.
  return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

void C_Element::ResetStartCoords() { startCoords = CoordsOf(scene_object()); }

void C_Element::SetCurrentBox() { currentBox = CurrentBoard(); }

engine::SceneObject* C_Element::CellAt(Coords c) const {
  for (auto& cell : currentBox)
    if (cell && CoordsOf(cell.get()) == c) return cell.get();
  return nullptr;
}

bool C_Element::CheckElementsBeside() {
  SetCurrentBox();
  ResetStartCoords();
  const Coords s = startCoords;
  // Diagonals do not count: a cell at (1, 1) looks at (1, 2), (0, 1), (2, 1) and (1, 0).
  const Coords beside[] = {{s.X, s.Y + 1}, {s.X - 1, s.Y}, {s.X + 1, s.Y}, {s.X, s.Y - 1}};
  for (auto& cell : currentBox) {
    if (!cell || !cell->CompareTag(kEmptyTag)) continue;
    const Coords c = CoordsOf(cell.get());
    for (const Coords& b : beside) {
      if (c == b) {
        findEmpty = true;
        coordsDestination = c;
        empty = cell;
        return true;
      }
    }
  }
  // The old empty and coordsDestination stay as they were; this flag alone keeps Change from using
  // them.
  findEmpty = false;
  return false;
}

void C_Element::Change() {
  auto* free = empty.get();
  if (!free || !findEmpty) return;
  // The free place must take this cell's position before the cell moves, or both would end on the
  // same spot.
  free->transform()->set_local_position(transform()->local_position());
  transform()->set_local_position(
      {static_cast<float>(coordsDestination.X), static_cast<float>(coordsDestination.Y), 0});
  // A second Change without a new check does nothing.
  findEmpty = false;
}

EmptyPosition C_Element::CheckEmptyPosition() {
  if (!CheckElementsBeside()) return EmptyPosition::UNKNOWN;
  const Coords d = coordsDestination;
  const Coords s = startCoords;
  if (d.Y > s.Y) return EmptyPosition::TOP;
  if (d.X < s.X) return EmptyPosition::LEFT;
  if (d.X > s.X) return EmptyPosition::RIGHT;
  // Neighbours differ on one axis only, so with above, left and right ruled out it lies below.
  return EmptyPosition::BOTTOM;
}

engine::SceneObject* C_Element::GetElementFromThis(Element direction) {
  SetCurrentBox();
  ResetStartCoords();
  Coords c = startCoords;
  switch (direction) {
    case Element::TOP:
      ++c.Y;
      break;
    case Element::RIGHT:
      ++c.X;
      break;
    case Element::LEFT:
      --c.X;
      break;
    case Element::BOTTOM:
      --c.Y;
      break;
  }
  // Null past the edge of the board; the free place can be returned like any box.
  goObject = engine::Ref<engine::SceneObject>(CellAt(c));
  return goObject.get();
}

VEXO_REGISTER(C_Element, engine::Behaviour) {}
