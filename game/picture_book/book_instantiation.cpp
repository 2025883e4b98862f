/*
 * Makes the book on Start unless book_is_ is already set. The subscription is made in OnEnable,
 * ahead of Start, so a kept book's event can set the flag in time and prevent a second book.
 */
#include "game/picture_book/book_instantiation.h"

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/scene/scene_loader.h"
#include "game/picture_book/book_holder.h"

VEXO_REGISTER(Book::BookInstantiation, engine::Behaviour) {
  b.Field("bookTemplate", &Book::BookInstantiation::bookTemplate);
}

namespace Book {

void BookInstantiation::OnEnable() {
  BookHolder::onBookLoad().Add(engine::Delegate<void()>(this, [this] { book_is_ = true; }));
}

void BookInstantiation::OnDisable() { BookHolder::onBookLoad().Remove(engine::Delegate<void()>(this, nullptr)); }

void BookInstantiation::Start() {
  if (book_is_) return;
  auto* t = engine::Resources::Load<engine::Template>(bookTemplate);
  // On a failed load book_is_ stays false, so bookIs() still reports no book.
  if (!t) {
    engine::Log::Error("Book: no book template at " + bookTemplate);
    return;
  }
  engine::Instantiate(t);
  book_is_ = true;
}

}  // namespace Book
