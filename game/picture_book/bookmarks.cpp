#include "game/picture_book/bookmarks.h"

namespace Book {

bool Bookmarks::Tap(int index) {
  if (index < 0 || index >= static_cast<int>(marks.size())) return false;
  const Mark& m = marks[index];
  if (m.checked || !m.enable) return false;
  // The animation's own "slide false" comes only once the turn has begun; a
  // second tap before then would queue a second turn, so taps stop here.
  EnabledToSlide(false);
  Check(index);
  if (onTurn) onTurn(index, marks[index].left);
  return true;
}

void Bookmarks::EnabledToSlide(bool enable) {
  for (Mark& m : marks) m.enable = enable;
}

void Bookmarks::Check(int index) {
  for (int i = 0; i < static_cast<int>(marks.size()); ++i) marks[i].checked = i == index;
}

int Bookmarks::checkedIndex() const {
  for (int i = 0; i < static_cast<int>(marks.size()); ++i)
    if (marks[i].checked) return i;
  return -1;
}

}  // namespace Book
