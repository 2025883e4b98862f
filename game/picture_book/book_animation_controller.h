#pragma once
// The book's animation state machine and what its events show and hide: the
// open page's content and the bookmarks are hidden while a leaf turns.
#include <string>

#include "engine/animation/animator.h"
#include "engine/core/component.h"

namespace Book {

class BookAnimationController : public engine::Behaviour {
 public:
  engine::Ref<engine::Animator> _bookAnimator;
  engine::Ref<engine::SceneObject> _content;
  engine::Ref<engine::SceneObject> _marks;

  void OpenBook() { Trigger("OpenBook"); }
  void NextPage() { Trigger("NextPage"); }
  void PreviousPage() { Trigger("PreviousPage"); }
  void Trigger(const std::string& name);
  // Straight to the closed book, whatever it was doing.
  void ResetAnimations();
  // 0 hides, 1 shows; other values leave it.
  void ContentActivation(int i) { Activation(_content.get(), i); }
  void MarksActivation(int i) { Activation(_marks.get(), i); }

 private:
  static void Activation(engine::SceneObject* o, int i);
};

}  // namespace Book
