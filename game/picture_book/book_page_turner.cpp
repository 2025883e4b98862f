#include "game/picture_book/book_page_turner.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"

VEXO_REGISTER(Book::BookPageTurner, engine::Behaviour) {
  using T = Book::BookPageTurner;
  b.Field("skeletonAnimation", &T::skeletonAnimation)
      .Field("_sprites", &T::_sprites)
      .Field("slotNames", &T::slotNames)
      .Field("key", &T::key)
      .Method("BeforeForward", &T::BeforeForward)
      .Method("Forward", &T::Forward)
      .Method("ForwardEnd", &T::ForwardEnd)
      .Method("BeforeBack", &T::BeforeBack)
      .Method("Back", &T::Back)
      .Method("BackEnd", &T::BackEnd);
}

namespace Book {

void BookPageTurner::Awake() {
  changer_.mixMatch = &mix_;
  auto* sa = skeletonAnimation.get();
  if (sa) sa->Initialize();
  if (!sa || !sa->valid() || slotNames.size() != mix_.entries.size()) {
    engine::Log::Error("Book: the page turner needs the book skeleton and its six page slots");
    return;
  }
  for (size_t k = 0; k < slotNames.size(); ++k) mix_.entries[k] = {slotNames[k], key};
  mix_.sprites.clear();
  for (auto& s : _sprites) mix_.sprites.push_back(s.get());
  mix_.Setup(sa->skeleton());
}

}  // namespace Book
