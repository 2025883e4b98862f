#include "game/shop_story/porter/porter_grid.h"

#include <algorithm>
#include <array>
#include <deque>

namespace porter {

std::optional<std::vector<Coords>> ShortestSolution(Grid grid, Coords wanted, Coords free, Coords goal) {
  if (!grid.Contains(wanted) || !grid.Contains(free) || !grid.Contains(goal) || wanted == free) return std::nullopt;
  const int cells = grid.columns * grid.rows;
  auto index = [&](Coords c) { return c.Y * grid.columns + c.X; };
  auto at = [&](int i) { return Coords(i % grid.columns, i / grid.columns); };
  // A state is (wanted cell, free cell); from each, the parent state and the cell that slid.
  auto key = [&](int w, int f) { return w * cells + f; };
  std::vector<int> parent(static_cast<size_t>(cells * cells), -1);
  std::vector<int> slid(parent.size(), -1);
  const int start = key(index(wanted), index(free));
  parent[start] = start;
  std::deque<int> queue{start};
  // Fixed order (top, left, right, bottom) keeps the chosen way the same from run to run.
  const std::array<Coords, 4> steps{Coords(0, 1), Coords(-1, 0), Coords(1, 0), Coords(0, -1)};
  while (!queue.empty()) {
    const int s = queue.front();
    queue.pop_front();
    const int w = s / cells;
    const int f = s % cells;
    if (w == index(goal)) {
      std::vector<Coords> way;
      for (int c = s; c != start; c = parent[c]) way.push_back(at(slid[c]));
      std::reverse(way.begin(), way.end());
      return way;
    }
    const Coords fc = at(f);
    for (Coords d : steps) {
      const Coords n(fc.X + d.X, fc.Y + d.Y);
      if (!grid.Contains(n)) continue;
      const int moved = index(n);
      const int next = key(moved == w ? f : w, moved);
      if (parent[next] != -1) continue;
      parent[next] = s;
      slid[next] = moved;
      queue.push_back(next);
    }
  }
  return std::nullopt;
}

}  // namespace porter
