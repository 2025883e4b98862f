/*
 * Feeds the page sprites and slot names to the book's skeleton and passes the page-turn steps on
 * to the page changer. Awake copies the registered fields into mix_ and sets it up on the
 * skeleton. The changer works on that same mix_ through a pointer, so both live together in this
 * component.
 */
#include "game/picture_book/book_page_turner.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"

VEXO_REGISTER(Book::BookPageTurner, engine::Behaviour) {
  using T = Book::BookPageTurner;
  b.Field("skeletonAnimation", &T::skeletonAnimation)
      .Field("_sprites", &T::_sprites)
      .Field("templateAttachmentsSkin", &T::templateAttachmentsSkin)
      .Field("n1Slot", &T::n1Slot)
      .Field("n2Slot", &T::n2Slot)
      .Field("n3Slot", &T::n3Slot)
      .Field("n4Slot", &T::n4Slot)
      .Field("n5Slot", &T::n5Slot)
      .Field("n6Slot", &T::n6Slot)
      .Field("n1Key", &T::n1Key)
      .Field("n2Key", &T::n2Key)
      .Field("n3Key", &T::n3Key)
      .Field("n4Key", &T::n4Key)
      .Field("n5Key", &T::n5Key)
      .Field("n6Key", &T::n6Key)
      .Field("n1Sprite", &T::n1Sprite)
      .Field("n2Sprite", &T::n2Sprite)
      .Field("n3Sprite", &T::n3Sprite)
      .Field("n4Sprite", &T::n4Sprite)
      .Field("n5Sprite", &T::n5Sprite)
      .Field("n6Sprite", &T::n6Sprite)
      .Field("repack", &T::repack)
      .Field("bbFollower", &T::bbFollower)
      .Method("BeforeForward", &T::BeforeForward)
      .Method("Forward", &T::Forward)
      .Method("ForwardEnd", &T::ForwardEnd)
      .Method("BeforeBack", &T::BeforeBack)
      .Method("Back", &T::Back)
      .Method("BackEnd", &T::BackEnd)
      .Method("Apply", &T::Apply);
}

namespace Book {

void BookPageTurner::Awake() {
  // Set ahead of the skeleton check, so the changer has its mix even when Awake returns early.
  changer_.mixMatch = &mix_;
  auto* sa = skeletonAnimation.get();
  // Initialize comes first so that the validity test does not depend on which component awakes
  // earlier.
  if (sa) sa->Initialize();
  if (!sa || !sa->valid()) {
    engine::Log::Error("Book: the page turner needs the book skeleton");
    return;
  }
  const std::string* slots[] = {&n1Slot, &n2Slot, &n3Slot, &n4Slot, &n5Slot, &n6Slot};
  const std::string* keys[] = {&n1Key, &n2Key, &n3Key, &n4Key, &n5Key, &n6Key};
  engine::Ref<engine::Sprite>* pictures[] = {&n1Sprite, &n2Sprite, &n3Sprite, &n4Sprite, &n5Sprite, &n6Sprite};
  // The arrays line up the numbered fields: k = 2 copies n3Slot, n3Key and n3Sprite. They hold six
  // elements, so mix_.entries must not be longer. An entry with an empty slot name is logged but
  // still filled.
  for (size_t k = 0; k < mix_.entries.size(); ++k) {
    if (slots[k]->empty()) engine::Log::Error("Book: page slot entry " + std::to_string(k + 1) + " names no slot");
    mix_.entries[k] = {*slots[k], *keys[k], pictures[k]->get()};
  }
  mix_.templateAttachmentsSkin = templateAttachmentsSkin;
  mix_.repack = repack;
  mix_.bbFollower = bbFollower.get();
  mix_.sprites.clear();
  // Null sprites are kept as well, because position carries meaning: sprite 5 is the right-hand
  // page of double page 2.
  for (auto& s : _sprites) mix_.sprites.push_back(s.get());
  mix_.Setup(sa->skeleton());
}

void BookPageTurner::ForwardEnd() {
  changer_.ForwardEnd();
  engine::Log::Info("Book: turned forward to page " + std::to_string(changer_.currentPage()));
}

void BookPageTurner::BackEnd() {
  changer_.BackEnd();
  engine::Log::Info("Book: turned back to page " + std::to_string(changer_.currentPage()));
}

void BookPageTurner::Apply() {
  // Takes the follower from its Ref again, so a change since Awake reaches mix_ before it applies.
  mix_.bbFollower = bbFollower.get();
  mix_.Apply();
}

}  // namespace Book
