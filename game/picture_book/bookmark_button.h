#pragma once
// A bookmark sticking out of the book's edge: a tap asks the book to turn to
// its double page; the open page's bookmark stands out larger. What it asks
// the book (whether a tap turns the pages, whether its page is open) the
// book's master hands it at set-up.
#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/tween/tween.h"

namespace Book {

class BookmarkButton : public engine::Behaviour {
 public:
  // An accepted tap on a bookmark (the bookmark is the argument).
  static engine::Event<BookmarkButton*>& OnBookMarkClick();

  // The book it belongs to: the object of its BookMaster, which hands this
  // bookmark its answers (SetBook); unanswered, a bookmark takes no tap.
  engine::Ref<engine::Behaviour> _book;
  bool _left = false;  // on the left-hand edge: its page lies back
  float _chosenSize = 1.25f;
  float _basicSize = 1;
  float _chosenTime = 0.4f;

  using Answer = engine::Delegate<bool(const BookmarkButton*)>;
  void SetBook(Answer accepts, Answer checked) {
    accepts_ = std::move(accepts);
    checked_ = std::move(checked);
  }

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerUpAsButton() override { OtherPage(); }
  // Raises OnBookMarkClick unless this page is open or a leaf turns.
  void OtherPage();
  // The clicked bookmark grows to its chosen size, every other one shrinks.
  void Aftereffect(BookmarkButton* clicked);
  void ScaleToChosen() { ScaleTo(_chosenSize); }
  void ScaleToBasic() { ScaleTo(_basicSize); }
  void SetSize(float s);
  // Its page is open.
  bool Checked() const;

 private:
  void ScaleTo(float s);
  void StopWiggle();
  engine::TweenHandle tween_;
  Answer accepts_, checked_;
};

}  // namespace Book
