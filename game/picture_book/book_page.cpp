/*
 * Switches a page's background and minigame buttons together, so the book can show one page and
 * hide the others with the same call; either object may be unset.
 */
#include "game/picture_book/book_page.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/picture_book/bookmark_button.h"

VEXO_REGISTER(Book::BookPage, engine::Behaviour) {
  b.Field("_background", &Book::BookPage::_background)
      .Field("_minigames", &Book::BookPage::_minigames)
      .Field("_responsibleMark", &Book::BookPage::_responsibleMark);
}

namespace Book {

void BookPage::Show(bool shown) {
  if (auto* o = _background.get()) o->SetActive(shown);
  if (auto* o = _minigames.get()) o->SetActive(shown);
}

}  // namespace Book
