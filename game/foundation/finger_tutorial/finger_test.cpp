/*
 * Builds gesture tutorials for two scene behaviours. The demonstration joins many gestures into
 * one chain and reads input from the tutorial's own update callback, while the hint turns its
 * gesture name into a single endless step and plays it after a delay. Both filter out dead points
 * before building, since gestures take their positions from them, and both own their tutorial
 * until they are destroyed.
 */
#include "game/foundation/finger_tutorial/finger_test.h"

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/input/input.h"
#include "game/foundation/finger_tutorial/drag.h"
#include "game/foundation/finger_tutorial/finger_manager.h"
#include "game/foundation/finger_tutorial/swipe.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"

VEXO_REGISTER(Test, engine::Behaviour) {
  b.Field("array", &Test::array).Field("array2", &Test::array2).Field("array3", &Test::array3);
}

VEXO_REGISTER(FingerHint, engine::Behaviour) {
  b.Field("gesture", &FingerHint::gesture)
      .Field("points", &FingerHint::points)
      .Field("duration", &FingerHint::duration)
      .Field("idleDelay", &FingerHint::idleDelay);
}

using Vexo_Tutorials::Directions;
using Vexo_Tutorials::FingerTutorial;
using Vexo_Tutorials::TutorialPrimitiveBase;
using P = std::shared_ptr<TutorialPrimitiveBase>;

namespace {

std::vector<engine::Transform*> Raw(const std::vector<engine::Ref<engine::Transform>>& list) {
  std::vector<engine::Transform*> out;
  for (auto& r : list)
    if (auto* t = r.get()) out.push_back(t);
  return out;
}

template <class T, class... A>
std::shared_ptr<T> Make(A&&... args) {
  return std::make_shared<T>(std::forward<A>(args)...);
}

}  // namespace

void Test::Awake() {
  FingerManager::Init();
  std::vector<engine::Transform*> a = Raw(array), a2 = Raw(array2);
  // Counted after the dead references are gone, because a[1] and a2.front() are used below without
  // another check.
  if (a.size() < 2 || a2.empty()) {
    engine::Log::Error("Test: the finger test needs two points in array and one in array2");
    return;
  }
  using engine::LoopType;
  using engine::PathMode;
  using engine::PathType;
  std::vector<P> steps;
  auto drag = [&](PathType type, int loops, LoopType loop_type) {
    auto d = Make<Drag>(a, 2.0f, type, PathMode::Full3D);
    d->SetLoops(loops, loop_type);
    return d;
  };
  // Steps with -1 loops do not end by themselves; NextStep has to move the chain on. The drag with
  // 3 loops and the wipe with 5 pass on to the next step when they are done.
  steps.push_back(drag(PathType::Linear, -1, LoopType::Restart));
  steps.push_back(drag(PathType::Linear, -1, LoopType::Yoyo));
  steps.push_back(drag(PathType::CatmullRom, 3, LoopType::Restart));
  for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
    auto d = Make<DragNDrop>(a, 2.0f, type, PathMode::Full3D);
    d->SetLoops(-1);
    steps.push_back(d);
  }
  auto interval = [&] {
    // Runs from the first point of array2 to the last point of array, unlike the directional
    // swipes below, which need only a start.
    auto s = Make<Swipe>(a2.front(), a.back());
    s->SetLoops(-1);
    return s;
  };
  steps.push_back(interval());
  for (bool scale : {false, true}) {
    auto t = Make<Tap>(a[1], scale);
    t->SetLoops(-1);
    steps.push_back(t);
  }
  steps.push_back(interval());
  for (Directions d : {Directions::Left, Directions::Right, Directions::Up, Directions::Down}) {
    auto s = Make<Swipe>(a2.front(), d);
    s->SetLoops(-1);
    steps.push_back(s);
  }
  auto twist = [&](RotationType r) {
    auto t = Make<Twist>(a.front(), r);
    t->SetLoops(-1);
    return t;
  };
  steps.push_back(twist(RotationType::ClockWise));
  auto shake = Make<Shake>(a.front());
  shake->SetLoops(-1).SetParent(a.front());
  steps.push_back(shake);
  steps.push_back(twist(RotationType::CounterClockWise));
  for (Directions d : {Directions::Right, Directions::Left, Directions::Up, Directions::Down}) {
    auto p = Make<Point>(a.front(), d);
    p->SetLoops(-1);
    steps.push_back(p);
  }
  auto wipe = Make<Wipe>(a.front());
  wipe->SetLoops(5);
  steps.push_back(wipe);
  auto double_tap = Make<DoubleTap>(a.front());
  double_tap->SetLoops(-1);
  steps.push_back(double_tap);

  finger = std::make_unique<FingerTutorial>(std::move(steps));
  // Counts runs of the whole chain, separately from the loops of its steps.
  finger->SetLoops(1000);
  // Hide keeps this callback running through an idle tween, so a press can still bring the hint
  // back while no gesture plays.
  finger->OnUpdate([this] { Check(); });
  finger->Play();
}

void Test::Check() {
  if (!finger) return;
  bool touch = engine::Input::touch_count() > 0;
  if (engine::Input::GetMouseButtonDown(0) || touch) {
    if (finger->IsPlaying())
      finger->Hide();
    else
      finger->Show();
  }
  // Completing also ends a step that would repeat for ever.
  if (engine::Input::GetMouseButtonDown(1) || touch) finger->NextStep();
}

void FingerHint::Start() {
  // Init also forgets the registered tutorials, so it is skipped when the template is already
  // there.
  if (!FingerManager::fingerPrefab()) FingerManager::Init();
  std::vector<engine::Transform*> at = Raw(points);
  if (at.empty()) {
    engine::Log::Warning("FingerHint on " + scene_object()->name() + ": no points");
    return;
  }
  P step;
  engine::Transform* first = at.front();
  engine::Transform* last = at.back();
  if (gesture == "Tap") {
    step = Make<Tap>(first);
  } else if (gesture == "DoubleTap") {
    step = Make<DoubleTap>(first);
  } else if (gesture == "Point") {
    step = Make<Point>(first);
  } else if (gesture == "Shake") {
    step = Make<Shake>(first);
  } else if (gesture == "Twist") {
    step = Make<Twist>(first);
  } else if (gesture == "Wipe") {
    step = Make<Wipe>(first);
  } else if (gesture == "Zoom") {
    step = Make<Zoom>(first);
  } else if (gesture == "Swipe") {
    // Only the two ends count: points A, B, C give a swipe from A to C. With one point the start
    // and the end are the same.
    step = Make<Swipe>(first, last);
  } else if (gesture == "Drag") {
    // The designer's duration reaches only the two drag gestures; the others keep their own
    // timing.
    step = Make<Drag>(at, duration);
  } else if (gesture == "DragNDrop") {
    step = Make<DragNDrop>(at, duration);
  } else {
    // Leaves the tutorial empty, so Tutorial() returns null and nothing is ever shown.
    engine::Log::Warning("FingerHint on " + scene_object()->name() + ": unknown gesture " + gesture);
    return;
  }
  // A one-step tutorial repeats by the step's own loop count.
  step->loops = -1;
  // The constructor takes a finger from the pool at once, so the finger is already occupied during
  // the idle delay.
  tutorial = std::make_unique<FingerTutorial>(std::vector<P>{step});
  StartRoutine(ShowAfterDelay());
}

engine::Routine FingerHint::ShowAfterDelay() {
  // A delay of zero or less goes straight on to Play without suspending.
  if (idleDelay > 0) co_yield engine::WaitSeconds{idleDelay};
  // OnDestroy may have reset the tutorial during the wait.
  if (tutorial) tutorial->Play();
}
