/*
 * Links the bookmarks through one static event. A tap goes through OtherPage, which asks the
 * accepts_ delegate and then raises the event; each enabled bookmark hears it in Aftereffect and
 * scales itself up or down. Size changes first stop the idle wiggle and the previous size tween,
 * since all of them write the same local scale.
 */
#include "game/picture_book/bookmark_button.h"

#include "engine/core/registry.h"
#include "engine/runtime/startup.h"
#include "engine/tween/transform_tweens.h"
#include "game/picture_book/type_idle.h"

VEXO_REGISTER(Book::BookmarkButton, engine::Behaviour) {
  using M = Book::BookmarkButton;
  b.Field("_book", &M::_book)
      .Field("_left", &M::_left)
      .Field("_chosenSize", &M::_chosenSize)
      .Field("_basicSize", &M::_basicSize)
      .Field("_chosenTime", &M::_chosenTime);
}

namespace Book {

namespace {
// The event is static and outlives the bookmarks, so its listeners are dropped at shutdown.
void ClearBookmarkEvents() { BookmarkButton::OnBookMarkClick().Clear(); }
VEXO_ON_SHUTDOWN(ClearBookmarkEvents);
}  // namespace

engine::Event<BookmarkButton*>& BookmarkButton::OnBookMarkClick() {
  static engine::Event<BookmarkButton*> e;
  return e;
}

void BookmarkButton::OnEnable() {
  OnBookMarkClick().Add(engine::Delegate<void(BookmarkButton*)>(this, [this](BookmarkButton* b) { Aftereffect(b); }));
}

// This delegate carries no callable: the owner pointer is what identifies the listener added in
// OnEnable.
void BookmarkButton::OnDisable() { OnBookMarkClick().Remove(engine::Delegate<void(BookmarkButton*)>(this, nullptr)); }

void BookmarkButton::OtherPage() {
  if (!accepts_.valid() || !accepts_(this)) return;
  OnBookMarkClick()(this);
}

void BookmarkButton::Aftereffect(BookmarkButton* clicked) { clicked == this ? ScaleToChosen() : ScaleToBasic(); }

bool BookmarkButton::Checked() const { return checked_.valid() && checked_(this); }

void BookmarkButton::StopWiggle() {
  // A wiggle ends on the scale it began with: it would undo this bookmark's size.
  if (auto* idle = scene_object()->GetComponent<TypeIdle>()) idle->Stop();
}

// Sets the size at once, where ScaleTo takes _chosenTime to reach it.
void BookmarkButton::SetSize(float s) {
  StopWiggle();
  tween_.Kill();
  transform()->set_local_scale({s, s, 1});
}

void BookmarkButton::ScaleTo(float s) {
  StopWiggle();
  tween_.Kill();
  tween_ = engine::DOScale(transform(), engine::Vector3{s, s, 1}, _chosenTime).SetEase(engine::Ease::InOutBounce);
}

}  // namespace Book
