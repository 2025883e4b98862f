/*
 * Loads small JSON scenes into a test engine, starts routines for walking, sitting and talking on
 * a character, and checks position, animator flags and a counter as simulated time is stepped.
 * Walking is driven by the animator: Move sets "Walk", the blend into that state ends, the counter
 * rises from -1 to 0, and only then does the position change. Clearing the flag takes the same
 * path back, so the tests let time pass before they read the counter. Thought clouds need no
 * character and run in a scene of their own, where fades are checked through sprite alpha.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/routines/routine.h"
#include "engine/scene/find.h"
#include "game/foundation/characters/dummy.h"
#include "game/foundation/characters/state_counters.h"
#include "game/foundation/characters/thought_cloud.h"
#include "game/foundation/characters/way.h"
#include "tests/support/test_engine.h"

namespace {

using engine::Vector3;

// One character on the shared rig and state machine, a way and a seat.
constexpr const char* kScene = R"({"objects": [
  {"id": 1, "name": "Kid", "position": [0, 0, 3], "components": [
    {"type": "SkeletonAnimation", "skeleton_data": "Art/Characters/Rig", "initial_skin": "Puma",
     "animation_name": "Idle"},
    {"type": "Animator", "controller": "Art/Characters/Character"},
    {"type": "Dummy", "speed": 6}]},
  {"id": 2, "name": "Path", "position": [10, 0, 0], "components": [
    {"type": "Way", "offsetPoints": [[0, 0, 0], [2, 0, 0], [4, 0, 0]]}]},
  {"id": 3, "name": "Seat", "position": [-3, 1, 0], "components": [
    {"type": "Sit", "offsetPoints": [[1, -1, 0]], "sitOffset": [0, 0.5, 0]}]},
  {"id": 4, "name": "Bare", "components": [
    {"type": "SkeletonAnimation", "skeleton_data": "Art/Characters/Rig", "animation_name": "Idle"},
    {"type": "Animator", "controller": "Art/Characters/Character"}]}
]})";

// GoogleTest builds a new fixture for each test, so a test may change the scene, as the one that
// empties the way does, without touching the others. The kid pointer belongs to the loaded scene,
// not to the fixture.
struct Characters : ::testing::Test {
  engine::testing::TestEngine te;
  Dummy* kid = nullptr;
  void SetUp() override {
    te.LoadSceneJson(kScene);
    te.Step();
    kid = engine::FindObject("Kid")->GetComponent<Dummy>();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use kid without
    // a check.
    ASSERT_NE(kid, nullptr);
  }
  template <class T>
  engine::Ref<T> Of(const char* name) {
    // The name must exist in the loaded scene, since the lookup result is used directly.
    return engine::Ref<T>(engine::FindObject(name)->GetComponent<T>());
  }
  bool Running(engine::RoutineHandle h) { return engine::Routines::IsRunning(h); }
};

TEST_F(Characters, StepsOnlyWhileTheStateMachineIsInACountedState) {
  EXPECT_EQ(kid->CanMoveCounter(), -1);
  auto walk = kid->StartRoutine(kid->Move(Vector3{5, 0, 0}));
  // The flag is already on before any frame is stepped: the routine runs up to its first wait
  // inside StartRoutine.
  EXPECT_TRUE(kid->GetAnimatorTransition("Walk"));
  // The blend into the walk state takes 0.15 s: no step before it ends.
  te.StepSeconds(0.1f);
  EXPECT_EQ(kid->Position().x, 0);
  te.StepSeconds(0.2f);
  // 0.3 s have passed in all, so the 0.15 s blend is over and the state has raised the counter
  // from -1 to 0.
  EXPECT_EQ(kid->CanMoveCounter(), 0);
  float moved = kid->Position().x;
  EXPECT_GT(moved, 0);
  // Leaving the walk state (its blend out ends) stops the feet and the motion.
  kid->SetAnimatorTransition("Walk", false);
  te.StepSeconds(0.2f);
  EXPECT_EQ(kid->CanMoveCounter(), -1);
  // Read only after the blend out, because the kid may still move until the state is really left.
  float stopped = kid->Position().x;
  te.StepSeconds(0.5f);
  EXPECT_EQ(kid->Position().x, stopped);
  // The routine is only held up, not ended, so it can go on from here when the state returns.
  EXPECT_TRUE(Running(walk));
  // Played straight into the walk state it goes on at once, to the point; then "Walk" is cleared.
  kid->SetAnimatorTransition("Walk", true);
  kid->SetAnimatorState("Walk");
  te.Step();
  EXPECT_GT(kid->Position().x, stopped);
  ASSERT_TRUE(te.StepUntil([&] { return !Running(walk); }, 300));
  EXPECT_NEAR(kid->Position().x, 5, 1e-4);
  EXPECT_EQ(kid->transform()->position().z, 3);  // z never changes while walking
  EXPECT_FALSE(kid->GetAnimatorTransition("Walk"));
  // Clearing "Walk" only starts the way out of the state; the counter drops back once that has had
  // time to finish.
  te.StepSeconds(0.5f);
  EXPECT_EQ(kid->CanMoveCounter(), -1);
}

// The path object stands at x 10, so its points lie at 10, 12 and 14. From x 0 that is 10 units to
// the first point and 4 along the way, 14 in all.
TEST_F(Characters, WalksAWayToItsLastPointInTheTimeItsLengthTakes) {
  auto way = Of<Way>("Path");
  auto walk = kid->StartRoutine(kid->Move(way));
  // 0.15 s blend, then 14 units at 6 units per second.
  te.StepSeconds(0.15f + 14.0f / 6 - 0.1f);
  // At about 2.38 s, 0.15 s went into the blend, which leaves 2.23 s at 6 units per second, or
  // about 13.4 units: still short of 14.
  EXPECT_TRUE(Running(walk));
  EXPECT_LT(kid->Position().x, 14);
  te.StepSeconds(0.2f);
  EXPECT_FALSE(Running(walk));
  // Compared exactly, since the walk has to end on the point itself with no overshoot from the
  // last frame.
  EXPECT_EQ(kid->Position().x, 14);
  EXPECT_EQ(kid->Position().y, 0);
  EXPECT_EQ(kid->transform()->local_euler_angles().y, 0);  // faced right, the way it went
  // Backwards, it ends at the first point, facing left.
  walk = kid->StartRoutine(kid->Move(way, true));
  ASSERT_TRUE(te.StepUntil([&] { return !Running(walk); }, 600));
  EXPECT_EQ(kid->Position().x, 10);
  EXPECT_NEAR(kid->transform()->local_euler_angles().y, 180, 1e-3);
}

// The seat is at (-3, 1). Its offset point (1, -1) gives the place to walk to, (-2, 0), and its
// sit offset (0, 0.5) gives the sitting place, (-3, 1.5). Getting up must lead back to (-2, 0).
TEST_F(Characters, SitsOnASeatAndGetsUpWithTheCounterAndPoseRestored) {
  auto seat = Of<Sit>("Seat");
  auto sit = kid->StartRoutine(kid->SitIn(seat));
  ASSERT_TRUE(te.StepUntil([&] { return !Running(sit); }, 600));
  EXPECT_TRUE(kid->IsSitting());
  EXPECT_TRUE(kid->GetAnimatorTransition("SitCorn"));
  EXPECT_FALSE(kid->GetAnimatorTransition("Walk"));
  EXPECT_EQ(kid->Position().x, -3);
  EXPECT_EQ(kid->Position().y, 1.5f);
  te.StepSeconds(0.5f);
  EXPECT_EQ(kid->CanMoveCounter(), -1);

  auto up = kid->StartRoutine(kid->GetUp(seat));
  // The sitting mark and "SitCorn" are cleared as soon as GetUp starts, not when the kid has
  // arrived.
  EXPECT_FALSE(kid->IsSitting());
  EXPECT_FALSE(kid->GetAnimatorTransition("SitCorn"));
  ASSERT_TRUE(te.StepUntil([&] { return !Running(up); }, 600));
  EXPECT_EQ(kid->Position().x, -2);
  EXPECT_EQ(kid->Position().y, 0);
  te.StepSeconds(0.5f);
  EXPECT_EQ(kid->CanMoveCounter(), -1);
  EXPECT_EQ(kid->Animator()->GetCurrentAnimatorStateInfo(0).name, "Idle");
}

TEST_F(Characters, MoveToItsOwnPlaceOrAlongAnEmptyWayEndsWithoutAStep) {
  auto here = kid->StartRoutine(kid->Move(Vector3{0, 0, 0}));
  te.StepSeconds(0.3f);  // the walk state raises the counter, then the loop sees it is there
  EXPECT_FALSE(Running(here));
  EXPECT_EQ(kid->Position().x, 0);
  Way* empty = engine::FindObject("Path")->GetComponent<Way>();
  empty->offsetPoints.clear();
  // With no points the routine ends inside StartRoutine, so no frame is stepped before the checks
  // and "Walk" is not left on.
  auto none = kid->StartRoutine(kid->Move(engine::Ref<Way>(empty)));
  EXPECT_FALSE(Running(none));
  EXPECT_FALSE(kid->GetAnimatorTransition("Walk"));
}

// The bare object has the same rig and controller but no Dummy, so the walk state finds no
// character to count for.
TEST_F(Characters, StateBehaviourWithoutACharacterWarnsOnceOnItsFirstEntry) {
  auto* bare = engine::FindObject("Bare")->GetComponent<engine::Animator>();
  for (int i = 0; i < 2; ++i) {
    bare->SetBool("Walk", true);
    // Longer than the 0.15 s blend, so each pass really enters the state and the second entry
    // could warn again.
    te.StepSeconds(0.3f);
    bare->SetBool("Walk", false);
    te.StepSeconds(0.3f);
  }
  EXPECT_EQ(te.CountLog("Bare (SealedAnimationStateMachine): Behaviour was not set"), 1);
  // Both objects use the same controller asset, yet the bare one's state changes must not reach
  // the kid's counter.
  EXPECT_EQ(kid->CanMoveCounter(), -1);
}

TEST_F(Characters, WayPointsPickupPositionsAndFacing) {
  Way* way = Of<Way>("Path").get();
  EXPECT_EQ(way->GetWayPoint(2), (Vector3{14, 0, 0}));
  EXPECT_EQ(way->GetClosestWayPoint({14.5f, 0, 0}), (Vector3{14, 0, 0}));
  EXPECT_EQ(way->GetClosestWayPoint({13, 0, 0}), (Vector3{12, 0, 0}));  // a tie keeps the earlier point

  kid->transform()->set_position({0, 0, 0});
  // Taking the target away leaves the bare offset. For a target on the left it is (1.3, -0.4), so
  // the kid stops at x 0.3, on its own side; for one on the right both x and y change sign.
  Vector3 left = kid->GetPickupPosition({-1, 0, 0}) - Vector3{-1, 0, 0};
  Vector3 right = kid->GetPickupPosition({1, 0, 0}) - Vector3{1, 0, 0};
  EXPECT_NEAR(left.x, 1.3f, 1e-5);
  EXPECT_NEAR(left.y, -0.4f, 1e-5);
  EXPECT_NEAR(left.z, -0.3f, 1e-5);
  EXPECT_NEAR(right.x, -1.3f, 1e-5);
  EXPECT_NEAR(right.y, 0.4f, 1e-5);
  // The target is straight above, with no difference in x to choose a side by; the angles stay 0
  // and nothing tilts towards it.
  kid->LookAt({0, 5, 0});
  EXPECT_EQ(kid->transform()->local_euler_angles(), (Vector3{0, 0, 0}));

  // A seat added from code has no scene data, and both of its points then fall on the object's own
  // position.
  Sit* fresh = engine::FindObject("Bare")->AddComponent<Sit>();
  EXPECT_EQ(fresh->GetPointWithPosition(0), engine::FindObject("Bare")->transform()->position());
  EXPECT_EQ(fresh->GetSitPointWithPosition(), engine::FindObject("Bare")->transform()->position());
}

TEST_F(Characters, SayKeepsTalkOnForTheLineOnly) {
  auto say = kid->StartRoutine(kid->Say(std::string("no-such-line")));
  // A key that plays nothing: "Talk" on and off within the frame, then the 0.2 s pause.
  EXPECT_FALSE(kid->GetAnimatorTransition("Talk"));
  // Say is still running although "Talk" is off, so a routine that waits for it also waits out the
  // pause.
  EXPECT_TRUE(Running(say));
  te.StepSeconds(0.25f);
  EXPECT_FALSE(Running(say));
}

// A cloud with two faded sprites.
constexpr const char* kCloud = R"({"objects": [
  {"id": 1, "name": "Cloud", "active": false, "components": [
    {"type": "SpriteRenderer"},
    {"type": "ThoughtCloud", "toHide": [{"ref": 1, "component": "SpriteRenderer"},
                                         {"ref": 2, "component": "SpriteRenderer"}],
     "thoughtRenderer": {"ref": 2, "component": "SpriteRenderer"}}]},
  {"id": 2, "name": "Picture", "parent": 1, "components": [{"type": "SpriteRenderer"}]}
]})";

TEST(ThoughtClouds, FadesInAndOutAndRestartsWhenInterrupted) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(kCloud);
  te.Step();
  // The cloud starts inactive, and the true argument makes the search include inactive objects.
  auto* cloud = engine::FindObjectOfType<ThoughtCloud>(true);
  ASSERT_NE(cloud, nullptr);
  engine::SceneObject* obj = cloud->scene_object();
  auto alpha = [&] { return obj->GetComponent<engine::SpriteRenderer>()->color.a; };

  // Fading out a cloud that is already hidden, then hiding it at once, must leave no fade running.
  cloud->Disappear();
  cloud->HideInstantly();
  EXPECT_FALSE(obj->active_self());
  EXPECT_FALSE(cloud->IsInAction());

  cloud->Appear();
  EXPECT_TRUE(obj->active_self());
  EXPECT_TRUE(cloud->IsInAction());
  te.StepSeconds(0.55f);
  EXPECT_EQ(alpha(), 1);
  EXPECT_FALSE(cloud->IsInAction());

  cloud->Disappear();
  te.StepSeconds(0.25f);
  // 0.25 s into the fade the alpha is near the middle; the wide bounds allow for frame steps. The
  // waits of 0.55 s elsewhere outlast a whole fade.
  EXPECT_GT(alpha(), 0.3f);
  EXPECT_LT(alpha(), 0.7f);
  cloud->Appear();  // halfway out: starts in again from 0 (its first step is already taken)
  EXPECT_LT(alpha(), 0.05f);
  te.StepSeconds(0.55f);
  EXPECT_EQ(alpha(), 1);
  EXPECT_TRUE(obj->active_self());

  cloud->Disappear();
  te.StepSeconds(0.55f);
  // The end of the fade out also switches the object off, not just its alpha.
  EXPECT_FALSE(obj->active_self());

  // With no time to show, a single frame must finish the fade instead of leaving it in action.
  cloud->SetTimeToShow(0);
  cloud->Appear();
  te.Step();
  EXPECT_EQ(alpha(), 1);
  EXPECT_FALSE(cloud->IsInAction());

  cloud->HideInstantly();
  cloud->ShowInstantly();
  EXPECT_TRUE(obj->active_self());
  // The child picture is in the toHide list too, so showing at once has to restore its alpha as
  // well as the root's.
  EXPECT_EQ(engine::FindObject("Picture")->GetComponent<engine::SpriteRenderer>()->color.a, 1);
}

}  // namespace
