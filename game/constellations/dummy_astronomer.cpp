/*
 * Takes a carrier through its round: it walks in, paces between two points, throws its object when
 * tapped, runs off and returns with a new one. SetUp has to come before StartRunning, which hands
 * over to the subclass's WalkingBehaviour once the first point is reached. Click stops that walk
 * and starts the run away, which ends by raising cameBack; the next walk needs another
 * StartRunning.
 */
#include "game/constellations/dummy_astronomer.h"

#include "engine/core/random.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "framework/audio/audio_controller.h"
#include "game/constellations/tutorial_astrology.h"

VEXO_REGISTER(DummyAstronomer, Dummy) {
  b.Field("force", &DummyAstronomer::force)
      .Field("affectingSortingLayer", &DummyAstronomer::affectingSortingLayer)
      .Field("objectSortingOrder", &DummyAstronomer::objectSortingOrder)
      .Field("obj", &DummyAstronomer::obj)
      .Field("_tutorial", &DummyAstronomer::_tutorial)
      .Method("Click", &DummyAstronomer::Click);
}
VEXO_REGISTER(RandomWalkingDummyAstronomer, DummyAstronomer) {
  b.Field("minRandomPause", &RandomWalkingDummyAstronomer::minRandomPause)
      .Field("maxRandomPause", &RandomWalkingDummyAstronomer::maxRandomPause)
      .Field("minRandomWalkTime", &RandomWalkingDummyAstronomer::minRandomWalkTime)
      .Field("maxRandomWalkTime", &RandomWalkingDummyAstronomer::maxRandomWalkTime);
}
VEXO_REGISTER(BackAndForthDummyAstronomer, DummyAstronomer) {}

void DummyAstronomer::Awake() {
  Dummy::Awake();
  // A carrier that starts with no object counts as a star carrier. This choice is made once and
  // later decides which pool it draws from.
  objIsStar = !obj || dynamic_cast<Star*>(obj.get()) != nullptr;
  HoldObject();
}

void DummyAstronomer::Start() {
  if (!objIsStar) startedWithJunk.Invoke(this);
  AffectSortingOrder(-affectingSortingLayer);
}

void DummyAstronomer::HoldObject() {
  if (!obj) return;
  // Pooled objects that never had a carrier (a slot's preset star) get the same hold.
  if (obj->boneFollower && !obj->boneFollower->bone_name.empty()) {
    // The bone name is remembered because a later object from the pool may come without a
    // follower; it is then given one on this same bone.
    holdBone = obj->boneFollower->bone_name;
  } else if (!obj->boneFollower && !holdBone.empty()) {
    obj->boneFollower = obj->scene_object()->AddComponent<engine::BoneFollower>();
    obj->boneFollower->bone_name = holdBone;
    obj->boneFollower->follow_rotation = false;
  }
  obj->SetSkeletonToFollow(SkeletonRenderer());
  // This sets the order outright, wiping out any earlier shift, so the return from a throw shifts
  // only after holding the new object.
  if (obj->renderer) obj->renderer->sorting_order = objectSortingOrder;
  if (!HasRenderers()) ForceCollectRenderers();
  // The carried object's renderer moves with the carrier's in sorting.
  bool listed = false;
  // A renderer listed twice would be shifted twice, by -100 instead of -50 with the default layer.
  for (auto& r : renderers) listed = listed || r.get() == obj->renderer.get();
  if (!listed && obj->renderer) renderers.emplace_back(obj->renderer.get());
}

void DummyAstronomer::ShiftSorting(int by) { AffectSortingOrder(by); }

void DummyAstronomer::StartRunning() {
  if (!hasSetUp_) return;
  out = true;
  runningSet = true;
  SetAnimatorTransition("Item", true);
  const engine::Vector3 p = transform()->position();
  transform()->set_position({setUp_.initial.x, setUp_.initial.y, p.z});
  running = StartRoutine(Running(setUp_.first, setUp_.second));
}

engine::Routine DummyAstronomer::Running(engine::Vector3 first, engine::Vector3 second) {
  SetAnimatorTransition("Walk", true);
  co_yield MoveWithoutSettingAnimation(first, true, 1);
  SetAnimatorTransition("Walk", false);
  running = StartRoutine(WalkingBehaviour(first, second));
}

void DummyAstronomer::Click() {
  // Only the first tap ends the tutorial, and it does so even when the checks below refuse the
  // throw.
  if (counter == 0) {
    counter = 1;
    if (_tutorial) _tutorial->DisableTutorial();
  }
  // obj stays empty from the throw until the return, so further taps in between do nothing.
  if (!obj || !runningSet || !setUp_.ended.valid() || setUp_.ended()) return;
  // The shift comes before the object's renderer leaves the list, so the object flies with its own
  // order again: with the defaults 0 - 50 + 50 = 0.
  ShiftSorting(affectingSortingLayer);
  ClickedBeforeThrow(this);
  if (obj->renderer) {
    for (auto it = renderers.begin(); it != renderers.end(); ++it)
      if (it->get() == obj->renderer.get()) {
        renderers.erase(it);
        break;
      }
  }
  // A listener of ClickedBeforeThrow can still change the multiplier for this throw. It counts
  // once: 1.5 with a force of 22 gives 33, and the next throw is back at 1 times the force.
  obj->Release(NextForceMultiplier * force);
  NextForceMultiplier = 1;
  obj = {};
  SetAnimatorTransition("Item", false);
  StopAllRoutines();
  Vexo::AudioController::PlaySound("Zalet", Vexo::StreamGroup::FX, 1, false);
  running = StartRoutine(RunAwayAndComeback(setUp_.goAway));
}

engine::Routine DummyAstronomer::RunAwayAndComeback(engine::Vector3 point) {
  // BackAndForthDummyAstronomer::Stop sets this to 0, and the run away needs the animation moving
  // again.
  if (Animator()) Animator()->SetFloat("TimeScale", 1);
  co_yield Move(point, true, 1);
  // Without both pools the carrier stays at the far point with empty hands, and cameBack is not
  // raised.
  if (!setUp_.starFromPool.valid() || !setUp_.junkFromPool.valid()) co_return;
  transform()->set_position(setUp_.initial);
  if (objIsStar)
    obj = setUp_.starFromPool();
  else
    obj = setUp_.junkFromPool();
  HoldObject();
  ShiftSorting(-affectingSortingLayer);
  out = false;
  cameBack.Invoke(this);
}

void DummyAstronomer::RunAwayAndDontComeback(engine::Vector3 point) {
  StopAllRoutines();
  running = StartRoutine(RunAndStay(point));
}

engine::Routine DummyAstronomer::RunAndStay(engine::Vector3 point) { co_yield Move(point, true, 1); }

// ---- the two kinds of walk ----

void RandomWalkingDummyAstronomer::Start() {
  DummyAstronomer::Start();
  if (maxRandomPause < minRandomPause) maxRandomPause = minRandomPause;
  if (maxRandomWalkTime < minRandomWalkTime) maxRandomWalkTime = minRandomWalkTime;
  // Not on the carrier, so stopping the carrier's routines leaves the clock going.
  if (engine::Component* clock = setUp_.clock.get()) clock->StartRoutine(AllowingStop());
}

engine::Routine RandomWalkingDummyAstronomer::AllowingStop() {
  // The clock's owner can outlive this carrier, so the reference is checked after each wait before
  // the carrier is touched.
  engine::Ref<RandomWalkingDummyAstronomer> self(this);
  for (;;) {
    if (!self) co_return;
    self->waiting = false;
    co_yield engine::WaitSeconds{engine::Random::Range(self->minRandomWalkTime, self->maxRandomWalkTime)};
    if (!self) co_return;
    self->waiting = true;
    co_yield engine::WaitSeconds{engine::Random::Range(self->minRandomPause, self->maxRandomPause)};
  }
}

engine::Routine RandomWalkingDummyAstronomer::WalkingBehaviour(engine::Vector3 first, engine::Vector3 second) {
  // The flag is read only between legs: a pause that begins during a leg holds the carrier once it
  // arrives, or is skipped if it is over by then.
  for (;;) {
    while (waiting) co_yield nullptr;
    const float r = engine::Random::Range(0.0f, 1.0f);
    // For x from -4 to 4, an r of 0.25 gives -4 + 8 * 0.25 = -2.
    const engine::Vector3 to = first + (second - first) * r;
    co_yield Move({to.x, to.y, transform()->position().z}, true, 1);
  }
}

engine::Routine BackAndForthDummyAstronomer::WalkingBehaviour(engine::Vector3 first, engine::Vector3 second) {
  for (;;) {
    co_yield Move(first, true, 1);
    co_yield Move(second, true, 1);
  }
}

void BackAndForthDummyAstronomer::Stop() {
  StopAllRoutines();
  if (Animator()) Animator()->SetFloat("TimeScale", 0);
}
