#pragma once
// The finger test scene's demonstration: every gesture in one chain. A
// primary press (or a touch) hides or shows the hint, a secondary press skips
// to the next gesture.
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"
#include "engine/routines/routine.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"

class Test : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> array;
  std::vector<engine::Ref<engine::Transform>> array2;
  std::vector<engine::Ref<engine::Transform>> array3;  // not used
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> finger;

  void Awake() override;
  void OnDestroy() override { finger.reset(); }

 private:
  void Check();
};

// A hint placed by designers: one gesture over the listed points, shown after
// an idle delay and repeated for ever. Gestures: "Tap", "DoubleTap", "Point",
// "Shake", "Twist", "Wipe", "Zoom", "Swipe" (two points), "Drag", "DragNDrop".
class FingerHint : public engine::Behaviour {
 public:
  std::string gesture = "Tap";
  std::vector<engine::Ref<engine::Transform>> points;
  float duration = 2;
  float idleDelay = 0;

  void Start() override;
  void OnDestroy() override { tutorial.reset(); }
  Vexo_Tutorials::FingerTutorial* Tutorial() const { return tutorial.get(); }

 private:
  engine::Routine ShowAfterDelay();
  std::unique_ptr<Vexo_Tutorials::FingerTutorial> tutorial;
};
