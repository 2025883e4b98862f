#pragma once
// The first-time hint of the constellations game: once the back-and-forth
// carrier reaches the trigger under the leftmost empty slot (tutorial_trigger.*),
// a finger taps there until the child taps any carrier.
#include <memory>

#include "engine/core/component.h"
#include "engine/physics/collider2d.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"

class TutorialAstrology : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> _fingerTutorial;
  engine::Ref<engine::Transform> _tapHere;
  engine::Ref<engine::Transform> _trigger;

  engine::Transform* FingerTutorial() const { return _fingerTutorial.get(); }
  bool Showing() const { return _tutorial != nullptr; }

  void SetPosition(engine::Vector3 p);
  void EnableTutorial();
  void DisableTutorial();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { _tutorial.reset(); }

 private:
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> _tutorial;
};
