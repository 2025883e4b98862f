#pragma once
// The book object is made on the first visit of "Book" and kept for the rest
// of the run. Each load of "Book" shows it and plays its opening; each scene
// unload hides it and puts it back in its resting, closed state.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/canvas.h"

namespace Book {

class BookSceneOpening;

class BookHolder : public engine::Behaviour {
 public:
  // Raised on every scene load, before that scene's first frame, so its
  // BookInstantiation knows a book exists.
  static engine::Event<>& onBookLoad();

  std::vector<engine::Ref<engine::SceneObject>> _objectsToActivate;
  std::vector<engine::Ref<engine::SceneObject>> _objectsToDisactivate;
  engine::Ref<BookSceneOpening> _bookOpening;
  // The book's own canvas, if it has one: it is kept while the cameras come
  // and go with their scenes, so each visit gives it the new main camera.
  engine::Ref<engine::Canvas> _canvas;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void Transitioned(engine::Scene* scene);
  void GoForward(engine::Scene* scene);

 private:
  bool first_load_ = true;
};

}  // namespace Book
