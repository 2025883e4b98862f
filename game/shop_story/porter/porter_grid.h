#pragma once
// The porter puzzle's grid as numbers: which cell holds the wanted box and
// which one is free. A move slides a box next to the free place into it, so
// only those two cells decide how far the wanted box is from its goal.
#include <optional>
#include <vector>

struct Coords {
  int X = 0;
  int Y = 0;
  Coords() = default;
  Coords(int x, int y) : X(x), Y(y) {}
  bool operator==(const Coords&) const = default;
};

namespace porter {

struct Grid {
  int columns = 0;
  int rows = 0;
  bool Contains(Coords c) const { return c.X >= 0 && c.Y >= 0 && c.X < columns && c.Y < rows; }
};

// The cells of the boxes to slide, in order, along a shortest way that brings
// the box at `wanted` onto `goal`; empty when it stands there already. None
// when no way exists (a cell off the grid, or the wanted box on the free place).
std::optional<std::vector<Coords>> ShortestSolution(Grid grid, Coords wanted, Coords free, Coords goal);

}  // namespace porter
