/*
 * Keeps the book object alive across scenes and shows or hides it as they come and go. Each scene
 * load raises onBookLoad; if the scene is the book's own, its objects are activated, the canvas
 * gets the current main camera and the opening plays. A scene unload, whichever scene it is, hides
 * both object lists and resets the opening.
 */
#include "game/picture_book/book_holder.h"

#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/runtime/startup.h"
#include "game/picture_book/book_scene_opening.h"

VEXO_REGISTER(Book::BookHolder, engine::Behaviour) {
  b.Field("_objectsToActivate", &Book::BookHolder::_objectsToActivate)
      .Field("_objectsToDisactivate", &Book::BookHolder::_objectsToDisactivate)
      .Field("_bookOpening", &Book::BookHolder::_bookOpening)
      .Field("_canvas", &Book::BookHolder::_canvas);
}

namespace Book {
namespace {
constexpr const char* kBookScene = "Book";
}

// The event is a function-local static, built on first use, so it exists for whoever subscribes
// first.
engine::Event<>& BookHolder::onBookLoad() {
  static engine::Event<> e;
  return e;
}

void ClearBookLoad() { BookHolder::onBookLoad().Clear(); }
VEXO_ON_SHUTDOWN(ClearBookLoad);

void BookHolder::Awake() { scene_object()->DontDestroyOnLoad(); }

void BookHolder::OnEnable() {
  engine::SceneManager::scene_loaded().Add(engine::Delegate<void(engine::Scene*, engine::LoadSceneMode)>(
      this, [this](engine::Scene* s, engine::LoadSceneMode) { Transitioned(s); }));
  engine::SceneManager::scene_unloaded().Add(
      engine::Delegate<void(engine::Scene*)>(this, [this](engine::Scene* s) { GoForward(s); }));
}

void BookHolder::OnDisable() {
  // Lambdas cannot be compared, so the delegate passed for removal carries only the owner and a
  // null function.
  engine::SceneManager::scene_loaded().Remove(
      engine::Delegate<void(engine::Scene*, engine::LoadSceneMode)>(this, nullptr));
  engine::SceneManager::scene_unloaded().Remove(engine::Delegate<void(engine::Scene*)>(this, nullptr));
}

void BookHolder::Start() {
  // The scene in which the book is made has already loaded by the time this object subscribes, so
  // the first Start handles that visit itself.
  if (!first_load_) return;
  first_load_ = false;
  Transitioned(engine::Scene::Active());
}

void BookHolder::Transitioned(engine::Scene* scene) {
  onBookLoad()();
  if (!scene || scene->name() != kBookScene) return;
  for (auto& o : _objectsToActivate)
    if (o) o->SetActive(true);
  if (auto* c = _canvas.get()) c->world_camera = engine::Ref<engine::Camera>(engine::Camera::main());
  if (auto* opening = _bookOpening.get()) opening->Animate();
}

void BookHolder::GoForward(engine::Scene*) {
  for (auto& o : _objectsToActivate)
    if (o) o->SetActive(false);
  for (auto& o : _objectsToDisactivate)
    if (o) o->SetActive(false);
  if (auto* opening = _bookOpening.get()) opening->ResetAnimations();
}

}  // namespace Book
