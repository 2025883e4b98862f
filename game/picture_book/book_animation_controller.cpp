/*
 * Drives the book's animator through named triggers, and shows or hides the content and bookmarks
 * from the numbers passed to its registered methods.
 */
#include "game/picture_book/book_animation_controller.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"

VEXO_REGISTER(Book::BookAnimationController, engine::Behaviour) {
  using C = Book::BookAnimationController;
  b.Field("_bookAnimator", &C::_bookAnimator)
      .Field("_content", &C::_content)
      .Field("_marks", &C::_marks)
      .Method("ContentActivation", &C::ContentActivation)
      .Method("MarksActivation", &C::MarksActivation);
}

namespace Book {

void BookAnimationController::Trigger(const std::string& name) {
  if (auto* a = _bookAnimator.get()) a->SetTrigger(name);
}

void BookAnimationController::ResetAnimations() {
  auto* a = _bookAnimator.get();
  if (!a) return;
  // Pending triggers are cleared before the jump, since one left set could start a transition out
  // of the closed state.
  for (const char* t : {"OpenBook", "NextPage", "PreviousPage"}) a->ResetTrigger(t);
  a->Play("Base Layer.bookClose_still");
}

void BookAnimationController::Activation(engine::SceneObject* o, int i) {
  if (!o) return;
  // Any number but 0 and 1 falls through both tests.
  if (i == 0) o->SetActive(false);
  if (i == 1) o->SetActive(true);
}

}  // namespace Book
