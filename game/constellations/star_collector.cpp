/*
 * Deactivates whatever object collides with the collector and then announces it through one static
 * event shared by all collectors.
 */
#include "game/constellations/star_collector.h"

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/runtime/startup.h"

VEXO_REGISTER(AstronomerNew::StarCollector, engine::Behaviour) {}

namespace AstronomerNew {
namespace {
// The static event outlives the scenes, so its listeners are dropped at shutdown.
void ClearCollectorEvents() { StarCollector::OnStarCollected().Clear(); }
VEXO_ON_SHUTDOWN(ClearCollectorEvents);
}  // namespace

engine::Event<engine::SceneObject*>& StarCollector::OnStarCollected() {
  static engine::Event<engine::SceneObject*> e;
  return e;
}

void StarCollector::OnCollisionEnter2D(const engine::Collision2D& collision) {
  engine::SceneObject* other = collision.scene_object;
  if (!other) return;
  // Done before the event, so listeners already find the object inactive.
  other->SetActive(false);
  OnStarCollected()(other);
}

}  // namespace AstronomerNew
