/*
 * Keeps one looping finger-tap hint and lines its scene objects up with positions broadcast by
 * PerspectiveConstellation. The subscription lasts from OnEnable to OnDisable, while
 * EnableTutorial and DisableTutorial create and drop the hint object, whose mere presence is what
 * Showing reports.
 */
#include "game/constellations/tutorial_astrology.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "game/constellations/perspective_constellation.h"
#include "game/foundation/finger_tutorial/finger_manager.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"

VEXO_REGISTER(TutorialAstrology, engine::Behaviour) {
  b.Field("_fingerTutorial", &TutorialAstrology::_fingerTutorial)
      .Field("_tapHere", &TutorialAstrology::_tapHere)
      .Field("_trigger", &TutorialAstrology::_trigger);
}

void TutorialAstrology::OnEnable() {
  PerspectiveConstellation::setPosition() +=
      engine::Delegate<void(engine::Vector3)>::Bind<&TutorialAstrology::SetPosition>(this);
}

void TutorialAstrology::OnDisable() {
  PerspectiveConstellation::setPosition() -=
      engine::Delegate<void(engine::Vector3)>::Bind<&TutorialAstrology::SetPosition>(this);
}

void TutorialAstrology::SetPosition(engine::Vector3 p) {
  // The height taken is each object's former x, as the game always did; the
  // scene keeps both at x = their wanted height.
  for (engine::Transform* t : {_trigger.get(), _fingerTutorial.get()})
    if (t) t->set_position({p.x, t->position().x, 0});
}

void TutorialAstrology::EnableTutorial() {
  engine::Log::Info("Tutorial");
  // A call while a hint already exists changes nothing, so repeated triggers cannot stack a second
  // finger on the first.
  if (!_tapHere || _tutorial) return;
  FingerManager::Init();
  auto tap = std::make_shared<Tap>(_tapHere->position(), false);
  tap->loops = -1;
  _tutorial =
      std::make_unique<Vexo_Tutorials::FingerTutorial>(std::vector<Vexo_Tutorials::FingerTutorial::PrimitivePtr>{tap});
  if (auto* finger = _tutorial->GetFinger()) finger->transform()->set_local_scale({1, 1, 1});
  _tutorial->Play();
}

void TutorialAstrology::DisableTutorial() {
  engine::Log::Info("Tutorial no more");
  // With no hint up this only logs. Resetting the pointer after Stop also lets a later
  // EnableTutorial build a fresh hint.
  if (_tutorial) {
    _tutorial->Stop();
    _tutorial.reset();
  }
}
