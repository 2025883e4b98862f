/*
 * Gives characters small idle touches: eyes that shift toward a target, varied playback speeds,
 * and background talk between two dummies. The eye component records the eyes' local positions at
 * Awake, moves them in DoUpdate and can put them back on request. The talk is one endless routine
 * started at Awake, alternating a talking spell with a pause.
 */
#include "game/foundation/characters/character_components.h"

#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/transform.h"

using engine::Vector3;

VEXO_REGISTER(SceletonUtilityEyeConstraintExt, engine::EyeConstraint) {
  b.Method("ReloadtEyesPosition", &SceletonUtilityEyeConstraintExt::ReloadtEyesPosition);
}
VEXO_REGISTER(RandomAnimatorSpeed, engine::Behaviour) {
  b.Field("animators", &RandomAnimatorSpeed::animators)
      .Field("minSpeed", &RandomAnimatorSpeed::minSpeed)
      .Field("maxSpeed", &RandomAnimatorSpeed::maxSpeed);
}
VEXO_REGISTER(MyFinger, engine::Behaviour) {
  b.Field("finger", &MyFinger::finger).Field("rightWay", &MyFinger::rightWay).Field("leftWay", &MyFinger::leftWay);
}
VEXO_REGISTER(BGTalking, engine::Behaviour) {
  b.Field("first", &BGTalking::first)
      .Field("second", &BGTalking::second)
      .Field("minTalkingTime", &BGTalking::minTalkingTime)
      .Field("maxTalkingTime", &BGTalking::maxTalkingTime)
      .Field("minPauseTime", &BGTalking::minPauseTime)
      .Field("maxPauseTime", &BGTalking::maxPauseTime);
}

void SceletonUtilityEyeConstraintExt::Awake() {
  engine::EyeConstraint::Awake();
  startPoses.clear();
  // A missing eye still gets a zero entry, so startPoses[i] keeps matching eyes[i].
  for (auto& e : eyes) startPoses.push_back(e.get() ? e->local_position() : Vector3{});
}

void SceletonUtilityEyeConstraintExt::ReloadtEyesPosition() {
  for (size_t i = 0; i < eyes.size() && i < startPoses.size(); ++i)
    if (engine::Transform* e = eyes[i].get()) e->set_local_position(startPoses[i]);
}

void SceletonUtilityEyeConstraintExt::DoUpdate(float dt) {
  // With no target the last target_position stays in use, so the eyes hold their aim.
  if (engine::Transform* t = target.get()) target_position = t->position();
  Vector3 centre = transform()->TransformPoint(center_point);
  Vector3 goal = target_position - centre;
  // Caps the offset at length 1 but leaves shorter ones alone: with radius 0.2, a target 0.5 away
  // shifts an eye by 0.1, and one 10 away by 0.2.
  if (goal.sqr_magnitude() > 1) goal = goal.normalized();
  for (size_t i = 0; i < eyes.size() && i < rest_points.size(); ++i) {
    engine::Transform* e = eyes[i].get();
    if (!e) continue;
    Vector3 rest = transform()->TransformPoint(rest_points[i]);
    e->set_position(Vector3::MoveTowards(e->position(), rest + goal * radius, speed * dt));
  }
}

void RandomAnimatorSpeed::Start() {
  for (auto& a : animators)
    if (engine::Animator* an = a.get()) an->speed = engine::Random::Range(minSpeed, maxSpeed);
}

void BGTalking::Awake() { StartRoutine(Talk()); }

engine::Routine BGTalking::Talk() {
  for (;;) {
    // The pick is random each round, so one character may talk twice running; who is kept across
    // the wait so that the same one is told to stop.
    engine::Ref<Dummy> who = engine::Random::Range(0, 2) == 0 ? first : second;
    if (Dummy* d = who.get()) d->SetAnimatorTransition("Talk", true);
    co_yield engine::WaitSeconds{engine::Random::Range(minTalkingTime, maxTalkingTime)};
    if (Dummy* d = who.get()) d->SetAnimatorTransition("Talk", false);
    co_yield engine::WaitSeconds{engine::Random::Range(minPauseTime, maxPauseTime)};
  }
}
