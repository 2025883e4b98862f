#include "game/picture_book/bookmark_button.h"

#include "engine/core/registry.h"
#include "engine/tween/transform_tweens.h"
#include "game/picture_book/book_master.h"

VEXO_REGISTER(Book::BookmarkButton, engine::Behaviour) {
  using M = Book::BookmarkButton;
  b.Field("_book", &M::_book)
      .Field("_left", &M::_left)
      .Field("_chosenSize", &M::_chosenSize)
      .Field("_basicSize", &M::_basicSize)
      .Field("_chosenTime", &M::_chosenTime);
}

namespace Book {

void BookmarkButton::OnPointerUpAsButton() {
  if (auto* b = _book.get()) b->Tap(this);
}

bool BookmarkButton::Checked() const {
  auto* b = _book.get();
  return b && b->IsChecked(this);
}

void BookmarkButton::SetSize(float s) {
  tween_.Kill();
  transform()->set_local_scale({s, s, 1});
}

void BookmarkButton::ScaleTo(float s) {
  tween_.Kill();
  tween_ = engine::DOScale(transform(), engine::Vector3{s, s, 1}, _chosenTime).SetEase(engine::Ease::InOutBounce);
}

}  // namespace Book
