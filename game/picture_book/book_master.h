#pragma once
// The book's controller on the kept book object: opens at a random double
// page once the book has risen, and turns to a tapped bookmark's page.
#include <vector>

#include "engine/core/component.h"
#include "game/picture_book/book_controller.h"
#include "game/picture_book/bookmarks.h"

namespace Book {

class BookAnimationController;
class BookPageTurner;
class BookSoundController;
class BookPage;
class BookmarkButton;

class BookMaster : public engine::Behaviour {
 public:
  engine::Ref<BookAnimationController> _animationController;
  engine::Ref<BookPageTurner> _pageChanger;
  engine::Ref<BookSoundController> _soundController;
  std::vector<engine::Ref<BookPage>> _pages;
  std::vector<engine::Ref<engine::SceneObject>> _objectsToDisable;

  void Awake() override;
  void OpenBook();
  // A bookmark's tap; refused while its page is open or a leaf turns.
  bool Tap(BookmarkButton* mark);

  const Bookmarks& bookmarks() const { return marks_; }
  bool IsChecked(const BookmarkButton* mark) const;
  int openPage() const { return marks_.checkedIndex(); }

 private:
  void ShowPage(int index);
  void SizeMarks(bool animate);
  Bookmarks marks_;
  BookController controller_;
};

}  // namespace Book
