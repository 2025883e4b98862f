/*
 * Joins the book's pages, bookmarks, page changer, animation and sound. Awake builds one bookmark
 * entry per page and wires the controller's callbacks, so a position in _pages is the index used
 * throughout. A bookmark click arrives through a shared event, is mapped to that index and offered
 * to marks_.Tap. Opening takes its own path through the controller, and the bookmark sizes follow
 * from the checked entry.
 */
#include "game/picture_book/book_master.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/picture_book/book_animation_controller.h"
#include "game/picture_book/book_page.h"
#include "game/picture_book/book_page_turner.h"
#include "game/picture_book/book_sound_controller.h"
#include "game/picture_book/bookmark_button.h"

VEXO_REGISTER(Book::BookMaster, engine::Behaviour) {
  using M = Book::BookMaster;
  b.Field("_animationController", &M::_animationController)
      .Field("_pageChanger", &M::_pageChanger)
      .Field("_soundController", &M::_soundController)
      .Field("_pages", &M::_pages)
      .Field("_objectsToDisable", &M::_objectsToDisable)
      .Method("ResetBook", &M::ResetBook)
      .Method("ScaleBookmarks", &M::StartScaleBookmarks);
}

namespace Book {

void BookMaster::Awake() {
  marks_.marks.clear();
  for (auto& p : _pages) {
    BookmarkButton* m = p ? p->_responsibleMark.get() : nullptr;
    // A page without a bookmark still gets an entry, which keeps marks_ and _pages aligned: if
    // page 1 has none, page 2 is still entry 2.
    marks_.marks.push_back({m && m->_left, false, true});
  }
  // The controller keeps this raw pointer into the turner component, so the turner must live as
  // long as the controller uses it.
  PageChanger* changer = _pageChanger ? &_pageChanger->pageChanger() : nullptr;
  if (changer) changer->slide = [this](bool v) { marks_.EnabledToSlide(v); };
  controller_.bookmarks = &marks_;
  controller_.pageChanger = changer;
  controller_.showPage = [this](int i) { ShowPage(i); };
  engine::Ref<BookAnimationController> anim = _animationController;
  controller_.trigger = [anim](const std::string& t) {
    if (auto* a = anim.get()) a->Trigger(t);
  };
  controller_.Bind();
  // Its pages' bookmarks that name this book ask it.
  for (auto& p : _pages) {
    BookmarkButton* m = p ? p->_responsibleMark.get() : nullptr;
    // A bookmark whose _book sits on another object is left alone.
    if (!m || !m->_book || m->_book->scene_object() != scene_object()) continue;
    m->SetBook(BookmarkButton::Answer::Bind<&BookMaster::Accepts>(this),
               BookmarkButton::Answer::Bind<&BookMaster::IsChecked>(this));
  }
}

void BookMaster::OnEnable() {
  BookmarkButton::OnBookMarkClick().Add(
      engine::Delegate<void(BookmarkButton*)>(this, [this](BookmarkButton* m) { PageTurn(m); }));
}

void BookMaster::OnDisable() {
  BookmarkButton::OnBookMarkClick().Remove(engine::Delegate<void(BookmarkButton*)>(this, nullptr));
}

void BookMaster::OpenBook() {
  for (auto& o : _objectsToDisable)
    if (o) o->SetActive(false);
  controller_.OpenBook();
  if (BookmarkButton* needed = MarkAt(openPage())) engine::Log::Info(needed->scene_object()->name());
  // Has to follow controller_.OpenBook(), which checks the new page's mark; the sizes are read
  // from that.
  SizeMarks();
  if (auto* s = _soundController.get()) s->PageSound();
}

void BookMaster::PageTurn(BookmarkButton* mark) {
  // The click event is shared, so a mark that is not among these pages can arrive and gives index
  // -1. The sound waits for Tap to accept.
  if (!marks_.Tap(IndexOf(mark))) return;
  if (auto* s = _soundController.get()) s->PageSound();
}

void BookMaster::ResetBook() {
  if (auto* a = _animationController.get()) a->ResetAnimations();
}

engine::Routine BookMaster::ScaleBookmarks() {
  // The open page's mark is looked up once, when the routine starts, so the book must be open by
  // then. IsChecked is asked anew at each step.
  engine::Ref<BookmarkButton> needed(MarkAt(openPage()));
  co_yield engine::WaitUntil{[needed] { return needed && needed->scene_object()->active_in_hierarchy(); }};
  for (int i = 0; i < static_cast<int>(_pages.size()); ++i) {
    // The pause comes before the null check, so a page without a bookmark takes its half second
    // too: the third mark is sized about 1.5 seconds after the wait ends.
    co_yield engine::WaitSeconds{0.5f};
    BookmarkButton* m = MarkAt(i);
    if (!m) continue;
    IsChecked(m) ? m->ScaleToChosen() : m->ScaleToBasic();
    engine::Log::Info("active " + std::to_string(i));
  }
}

int BookMaster::IndexOf(const BookmarkButton* mark) const {
  // The test on `mark` keeps a null argument from matching a page that has no bookmark.
  for (size_t i = 0; i < _pages.size(); ++i)
    if (mark && _pages[i] && _pages[i]->_responsibleMark.get() == mark) return static_cast<int>(i);
  return -1;
}

BookmarkButton* BookMaster::MarkAt(int index) const {
  if (index < 0 || index >= static_cast<int>(_pages.size()) || !_pages[index]) return nullptr;
  return _pages[index]->_responsibleMark.get();
}

bool BookMaster::IsChecked(const BookmarkButton* mark) const {
  const int i = IndexOf(mark);
  return i >= 0 && i < static_cast<int>(marks_.marks.size()) && marks_.marks[i].checked;
}

bool BookMaster::Accepts(const BookmarkButton* mark) const { return marks_.Accepts(IndexOf(mark)); }

// Visits all pages, so the one shown before is hidden in the same pass.
void BookMaster::ShowPage(int index) {
  for (int i = 0; i < static_cast<int>(_pages.size()); ++i)
    if (auto* p = _pages[i].get()) p->Show(i == index);
}

void BookMaster::SizeMarks() {
  for (int i = 0; i < static_cast<int>(_pages.size()); ++i)
    if (BookmarkButton* m = MarkAt(i)) m->SetSize(IsChecked(m) ? m->_chosenSize : m->_basicSize);
}

}  // namespace Book
