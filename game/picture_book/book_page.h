#pragma once
// One double page of the book: what shows while it is open (a backdrop and
// its minigame buttons) and the bookmark that leads to it.
#include "engine/core/component.h"

namespace Book {

class BookmarkButton;

class BookPage : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> _background;
  engine::Ref<engine::SceneObject> _minigames;
  engine::Ref<BookmarkButton> _responsibleMark;

  void Show(bool shown);
};

}  // namespace Book
