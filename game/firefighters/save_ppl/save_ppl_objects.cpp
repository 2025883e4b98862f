/*
 * Holds the scene objects of the rescue: toy slots that report taps, the ladder's fields and
 * flames that pick a picture. A slot must get Init before its Start, or it destroys itself. Its
 * collider doubles as its state: enabled means it can be tapped, disabled means it counts as
 * saved. A flame picks from the master's list or its own, depending on its settings.
 */
#include "game/firefighters/save_ppl/save_ppl_objects.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/foundation/utilities/extensions.h"

VEXO_REGISTER(ToyToSave, SortingLayer) {
  // The scene keeps the picture and the shadow in this order.
  b.Field("renderers", static_cast<std::vector<engine::Ref<engine::Renderer>> ToyToSave::*>(&ToyToSave::renderers))
      .Field("point", &ToyToSave::point)
      .Field("spriteRenderer", &ToyToSave::spriteRenderer)
      .Field("collider", &ToyToSave::collider)
      .Field("boneFollower", &ToyToSave::boneFollower)
      .Field("initWasCalled", &ToyToSave::initWasCalled);
}
VEXO_REGISTER(Ladder, CustomEditorComponent) {
  b.Field("ladderPoint", &Ladder::ladderPoint)
      .Field("firstLadderMovePoint", &Ladder::firstLadderMovePoint)
      .Field("secondLadderMovePoint", &Ladder::secondLadderMovePoint)
      .Field("myWay", &Ladder::myWay)
      .Field("renderer", &Ladder::renderer);
}
VEXO_REGISTER(SavePplFirePoint, CustomEditorComponent) {
  b.Field("useMasterSprites", &SavePplFirePoint::useMasterSprites)
      .Field("possibleSprites", &SavePplFirePoint::possibleSprites)
      .Field("myRenderer", &SavePplFirePoint::myRenderer);
}

// ---- Toy slots ----

engine::Renderer* ToyToSave::ToyRenderer() const { return renderers.empty() ? nullptr : renderers[0].get(); }
// The shadow is the second entry, so a list with one renderer has none.
engine::Renderer* ToyToSave::ShadowRenderer() const { return renderers.size() < 2 ? nullptr : renderers[1].get(); }

bool ToyToSave::Saved() const {
  engine::BoxCollider2D* c = collider.get();
  // This turns true when a rescue is accepted, before the toy is down. A slot without a collider
  // does not count as saved.
  return c && !c->enabled();
}

void ToyToSave::ShowShadow(bool on) {
  if (engine::Renderer* r = ShadowRenderer()) r->set_enabled(on);
}

void ToyToSave::Init(engine::Sprite* sprite) {
  // Set before the renderer check, so a slot without a renderer still survives Start.
  initWasCalled = true;
  engine::SpriteRenderer* r = spriteRenderer.get();
  if (!r) return;
  r->sprite = engine::Ref<engine::Sprite>(sprite);
  // The bounds come from the new picture, so the fit has to follow the assignment.
  if (engine::BoxCollider2D* c = collider.get()) Extensions::Fit(c, r->bounds());
}

void ToyToSave::Tap() {
  if (!Saved()) tapped.Invoke(this);
}

void ToyToSave::TakeNoMoreTaps() {
  if (engine::BoxCollider2D* c = collider.get()) c->set_enabled(false);
}

void ToyToSave::Start() {
  // Removes the slots that were not dealt a toy for this game.
  if (!initWasCalled) engine::Destroy(scene_object());
}

// ---- Flames ----

engine::Sprite* SavePplFirePoint::Sprite() const { return myRenderer.get() ? myRenderer->sprite.get() : nullptr; }

void SavePplFirePoint::SetSprite(engine::Sprite* s) {
  if (auto* r = myRenderer.get()) r->sprite = engine::Ref<engine::Sprite>(s);
}

engine::Color SavePplFirePoint::Color() const { return myRenderer.get() ? myRenderer->color : engine::Color::white(); }

void SavePplFirePoint::SetColor(engine::Color c) {
  if (auto* r = myRenderer.get()) r->color = c;
}

void SavePplFirePoint::Start() {
  std::vector<engine::Ref<engine::Sprite>>* from = &possibleSprites;
  if (useMasterSprites && hasMasterSprites_) from = &masterSprites_;
  // An empty list leaves the flame with the sprite it already has.
  if (!from->empty()) SetSprite(Extensions::Random(*from).get());
}
