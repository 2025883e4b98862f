/*
 * Holds one flag set per bookmark; an accepted tap moves the check to its mark and then reports
 * the turn.
 */
#include "game/picture_book/bookmarks.h"

namespace Book {

bool Bookmarks::Accepts(int index) const {
  if (index < 0 || index >= static_cast<int>(marks.size())) return false;
  return !marks[index].checked && marks[index].enable;
}

bool Bookmarks::Tap(int index) {
  if (!Accepts(index)) return false;
  // Done before onTurn, so a callback reading checkedIndex already gets the tapped mark.
  Check(index);
  if (onTurn) onTurn(index, marks[index].left);
  return true;
}

void Bookmarks::EnabledToSlide(bool enable) {
  for (Mark& m : marks) m.enable = enable;
}

void Bookmarks::Check(int index) {
  // An index outside the list unchecks them all.
  for (int i = 0; i < static_cast<int>(marks.size()); ++i) marks[i].checked = i == index;
}

int Bookmarks::checkedIndex() const {
  for (int i = 0; i < static_cast<int>(marks.size()); ++i)
    if (marks[i].checked) return i;
  return -1;
}

}  // namespace Book
