/*
 * Picks the double page to open and passes it to the bookmarks, page display, page changer and
 * animator. Later turns come in through the onTurn callback set by Bind.
 */
#include "game/picture_book/book_controller.h"

#include "engine/core/log.h"
#include "engine/core/random.h"

namespace Book {

void BookController::Bind() {
  if (!bookmarks) return;
  bookmarks->onTurn = [this](int index, bool back) {
    // Sprites come two per double page, so index 3 starts at sprite 6.
    if (pageChanger) pageChanger->SetCombination(2 * index);
    if (showPage) showPage(index);
    if (trigger) trigger(back ? "PreviousPage" : "NextPage");
  };
}

void BookController::OpenBook() {
  const int count = bookmarks ? static_cast<int>(bookmarks->marks.size()) : 0;
  // With no bookmarks, OpenBookAt refuses any index drawn here.
  OpenBookAt(engine::Random::Range(0, count));
}

void BookController::OpenBookAt(int index) {
  if (!bookmarks || index < 0 || index >= static_cast<int>(bookmarks->marks.size())) return;
  engine::Log::Info("Book: opening at page " + std::to_string(index));
  first_page_ = 2 * index;
  bookmarks->Check(index);
  bookmarks->EnabledToSlide(true);
  if (showPage) showPage(index);
  if (pageChanger) pageChanger->OpeningPageRefresh(first_page_);
  if (trigger) trigger("OpenBook");
}

}  // namespace Book
