#pragma once
// A catcher for knocked stars: whatever collides with it is taken out of play
// (deactivated) and announced, so a scene can count what reached it.
#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/physics/collision2d.h"

namespace AstronomerNew {

class StarCollector : public engine::Behaviour {
 public:
  // A collector touched by an object (the object is the argument).
  static engine::Event<engine::SceneObject*>& OnStarCollected();

  void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};

}  // namespace AstronomerNew
