#pragma once
// The book's page choice: opens at a random double page with its bookmark
// checked, and turns to a tapped bookmark's page through the animation.
#include <functional>
#include <string>

#include "game/picture_book/bookmarks.h"
#include "game/picture_book/page_changer.h"

namespace Book {

class BookController {
 public:
  Bookmarks* bookmarks = nullptr;  // one per double page, in page order
  PageChanger* pageChanger = nullptr;
  // The animator trigger to set: "OpenBook", "NextPage" or "PreviousPage".
  std::function<void(const std::string&)> trigger;
  // Shows page `index`'s background and minigame buttons, hiding the others.
  std::function<void(int index)> showPage;

  // Wires the bookmarks' taps to page turns.
  void Bind();
  // Opens at a page drawn from the global random (the run's seed fixes it).
  void OpenBook();
  void OpenBookAt(int index);
  int firstPage() const { return first_page_; }

 private:
  int first_page_ = 0;
};

}  // namespace Book
