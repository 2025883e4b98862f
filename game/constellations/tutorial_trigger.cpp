/*
 * Checks each collider that enters for a BackAndForthDummyAstronomer and, on a match, starts the
 * tutorial, stops that carrier and switches its own object off; other colliders leave it armed.
 */
#include "game/constellations/tutorial_trigger.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/constellations/dummy_astronomer.h"

VEXO_REGISTER(TutorialTrigger, engine::Behaviour) { b.Field("_tutorial", &TutorialTrigger::_tutorial); }

void TutorialTrigger::OnTriggerEnter2D(engine::Collider2D* other) {
  if (!other) return;
  auto* carrier = other->scene_object()->GetComponent<BackAndForthDummyAstronomer>();
  if (!carrier) return;
  engine::Log::Info("We are here");
  if (_tutorial) _tutorial->EnableTutorial();
  carrier->Stop();
  scene_object()->SetActive(false);
}
