#pragma once
// The bookmarks along the book's edge: one is checked (its page is open);
// a tap on another asks for a page turn, forwards or, for a left-hand
// bookmark, backwards.
#include <functional>
#include <vector>

namespace Book {

class Bookmarks {
 public:
  struct Mark {
    bool left = false;
    bool checked = false;
    bool enable = true;
  };
  std::vector<Mark> marks;
  // Called for an accepted tap with the bookmark's index; `back` for a left one.
  std::function<void(int index, bool back)> onTurn;

  // False when the tap starts no turn: its page is open or a turn is on
  // (from the animation's slide false to its slide true).
  bool Tap(int index);
  bool Accepts(int index) const;
  // The book animation's slide event: false at a turn's start, true at its end.
  void EnabledToSlide(bool enable);
  void Check(int index);
  int checkedIndex() const;
};

}  // namespace Book
