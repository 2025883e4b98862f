#pragma once
// Page-turn bookkeeping: the book animation's events call these steps, which
// swap the page attachments so the leaf and the open pages match.
#include <functional>

#include "game/picture_book/mix_and_match.h"

namespace Book {

class PageChanger {
 public:
  MixAndMatch* mixMatch = nullptr;
  // false while a page turns, true when it has ended.
  std::function<void(bool)> slide;

  void SetCombination(int page);
  void BeforeForward();
  void Forward();
  void ForwardEnd();
  void BeforeBack();
  void Back();
  void BackEnd();
  void OpeningPageRefresh(int page);

  int currentPage() const { return current_; }
  int previousPage() const { return previous_; }

 private:
  void R(int index, int slot);
  void Slide(bool v);
  int current_ = 0;
  int previous_ = 0;
};

}  // namespace Book
