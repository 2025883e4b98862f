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
      .Field("_objectsToDisable", &M::_objectsToDisable);
}

namespace Book {

void BookMaster::Awake() {
  marks_.marks.clear();
  for (auto& p : _pages) {
    BookmarkButton* m = p ? p->_responsibleMark.get() : nullptr;
    marks_.marks.push_back({m && m->_left, false, true});
  }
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
}

void BookMaster::OpenBook() {
  for (auto& o : _objectsToDisable)
    if (o) o->SetActive(false);
  controller_.OpenBook();
  SizeMarks(false);
  if (auto* s = _soundController.get()) s->PageSound();
}

bool BookMaster::Tap(BookmarkButton* mark) {
  for (size_t i = 0; i < _pages.size(); ++i) {
    if (!_pages[i] || _pages[i]->_responsibleMark.get() != mark) continue;
    if (!marks_.Tap(static_cast<int>(i))) return false;
    SizeMarks(true);
    if (auto* s = _soundController.get()) s->PageSound();
    return true;
  }
  return false;
}

bool BookMaster::IsChecked(const BookmarkButton* mark) const {
  for (size_t i = 0; i < _pages.size() && i < marks_.marks.size(); ++i)
    if (_pages[i] && _pages[i]->_responsibleMark.get() == mark) return marks_.marks[i].checked;
  return false;
}

void BookMaster::ShowPage(int index) {
  for (int i = 0; i < static_cast<int>(_pages.size()); ++i)
    if (auto* p = _pages[i].get()) p->Show(i == index);
}

void BookMaster::SizeMarks(bool animate) {
  for (size_t i = 0; i < _pages.size() && i < marks_.marks.size(); ++i) {
    BookmarkButton* m = _pages[i] ? _pages[i]->_responsibleMark.get() : nullptr;
    if (!m) continue;
    const bool chosen = marks_.marks[i].checked;
    if (animate)
      chosen ? m->ScaleToChosen() : m->ScaleToBasic();
    else
      m->SetSize(chosen ? m->_chosenSize : m->_basicSize);
  }
}

}  // namespace Book
