/*
 * Runs the part shared by all gesture steps: showing the finger, building tween options and
 * calling the callback lists. Play leaves the clip and the tween to the subclass, which gets its
 * options from Params.
 */
#include "game/foundation/finger_tutorial/tutorial_primitive_base.h"

#include "engine/core/scene_object.h"

namespace Vexo_Tutorials {

TutorialPrimitiveBase::~TutorialPrimitiveBase() { KillTween(); }

void TutorialPrimitiveBase::Play() {
  if (auto* f = finger.get()) f->Show();
  DefineAnimation();
  CreateTweens();
}

void TutorialPrimitiveBase::Run(const std::vector<Callback>& list) {
  // A copy: a callback may add to the list it is called from.
  std::vector<Callback> copy = list;
  // Calling an empty std::function would throw std::bad_function_call.
  for (auto& cb : copy)
    if (cb) cb();
}

// Options are copied now, so changing ease or loops needs another play; the callback lists are
// read when they run, so later additions count. The lambdas hold this, which is why the destructor
// kills the tween.
engine::TweenParams TutorialPrimitiveBase::Params() {
  engine::TweenParams p;
  p.ease = ease;
  p.delay = delay;
  p.loops = loops;
  p.loop_type = loopType;
  p.ignore_time_scale = unscaledTime;
  p.speed_based = speedBased;
  p.target = finger.get();  // the step dies silently with its finger
  p.on_start = [this] { Run(onStartCallbacks); };
  p.on_update = [this] { Run(onUpdateCallbacks); };
  p.on_step_complete = [this] { Run(onStepCompleteCallbacks); };
  p.on_waypoint_change = [this](int) { Run(onWaypointChangeCallbacks); };
  p.on_complete = [this] { Run(onCompleteCallbacks); };
  return p;
}

engine::Transform* TutorialPrimitiveBase::finger_transform() const {
  Finger* f = finger.get();
  return f ? f->transform() : nullptr;
}

void TutorialPrimitiveBase::PlaceFinger(engine::Vector3 position) {
  if (auto* t = finger_transform()) t->set_position(position);
}

engine::TweenHandle TutorialPrimitiveBase::MakeVirtual(float length) {
  // The setter does nothing: the tween exists for its timing and callbacks.
  return engine::Tweens::Virtual(0, 1, length, [](float) {}).SetAs(Params());
}

void TutorialPrimitiveBase::KillTween() {
  if (tween.IsActive()) tween.Kill(false);
  tween = engine::TweenHandle();
}

}  // namespace Vexo_Tutorials
