#pragma once
// The book's controller on the kept book object: opens at a random double
// page once the book has risen, and turns to a tapped bookmark's page.
#include <vector>

#include "engine/core/component.h"
#include "engine/routines/routine.h"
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
  void OnEnable() override;
  void OnDisable() override;
  void OpenBook();
  // On OnBookMarkClick: turns to the clicked bookmark's double page.
  void PageTurn(BookmarkButton* mark);
  // Puts the book animation back in its closed state.
  void ResetBook();
  // For the scene to start: once the open page's bookmark shows, sizes the
  // bookmarks one by one, half a second apart.
  engine::Routine ScaleBookmarks();
  void StartScaleBookmarks() { StartRoutine(ScaleBookmarks()); }

  const Bookmarks& bookmarks() const { return marks_; }
  bool IsChecked(const BookmarkButton* mark) const;
  // A tap on `mark` would turn the pages: its page is not open and no leaf turns.
  bool Accepts(const BookmarkButton* mark) const;
  int openPage() const { return marks_.checkedIndex(); }

 private:
  int IndexOf(const BookmarkButton* mark) const;
  BookmarkButton* MarkAt(int index) const;
  void ShowPage(int index);
  void SizeMarks();
  Bookmarks marks_;
  BookController controller_;
};

}  // namespace Book
