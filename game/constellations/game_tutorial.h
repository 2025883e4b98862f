#pragma once
// Star catching's hint: after a spell without taps a finger taps over the
// children's spots one after another, until any child is tapped.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/routines/routine.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"

namespace AstronomerNew {

class GameTutorial : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> _startPointTutorial;
  std::vector<engine::Ref<engine::Transform>> _fingerPoints;
  float _timeToShow = 4;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;
  void OnCharClicked();
  bool showing() const { return static_cast<bool>(routine_); }

 private:
  engine::Routine FingerRoutine();
  void HideFinger();
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger_;
  engine::RoutineHandle routine_;
  float current_time_ = 0;
};

}  // namespace AstronomerNew
