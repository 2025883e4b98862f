/*
 * Plays finger hints frame by frame and checks where the hand is, which animation it shows and
 * when callbacks run. A gesture gets a finger from the pool and is then played; a tutorial chains
 * gestures, counts its loops and gives the finger back when it ends. Animation lengths are
 * available only after FingerManager::Init, which the fixture calls, and the expected times are
 * worked out from them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/scene/scene_manager.h"
#include "game/foundation/finger_tutorial/drag.h"
#include "game/foundation/finger_tutorial/finger_manager.h"
#include "game/foundation/finger_tutorial/finger_test.h"
#include "game/foundation/finger_tutorial/finger_tutorial.h"
#include "game/foundation/finger_tutorial/finger_utils.h"
#include "game/foundation/finger_tutorial/swipe.h"
#include "game/foundation/finger_tutorial/tap_gestures.h"
#include "tests/support/test_engine.h"

namespace {

using engine::Vector3;
using Vexo_Tutorials::Directions;
using Vexo_Tutorials::Finger;
using Vexo_Tutorials::FingerTutorial;
using Vexo_Tutorials::FingerUtils;
using Vexo_Tutorials::TutorialPrimitiveBase;
using P = std::shared_ptr<TutorialPrimitiveBase>;

// Length of one stepped frame, used to turn seconds into frame counts and back.
constexpr float kFrame = 1.0f / 60;

struct FingerFixture : ::testing::Test {
  engine::testing::TestEngine te;
  void SetUp() override {
    te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "Camera", "components": [{"type": "Camera"}]}]})", "Hints");
    FingerManager::Init();
    // A length of 0 would mean that the animation data was not read, and the timing checks would
    // have nothing to measure.
    ASSERT_GT(FingerUtils::TAP_ANIM_LENGTH, 0);
  }
  // Reads track 0 and gives an empty string when nothing is playing there.
  static std::string Playing(Finger* f) {
    auto* entry = f->Skeleton()->state()->GetCurrent(0);
    return entry ? entry->animation_name() : std::string();
  }
  static Vector3 At(Finger* f) { return f->transform()->position(); }
};

void ExpectNear(Vector3 a, Vector3 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

TEST_F(FingerFixture, EachGesturePlacesTheFingerAnimatesItAndEndsOnTime) {
  // Copied inside the test, since the lengths are only filled in by SetUp.
  const float swipe = FingerUtils::SWIPE_ANIM_LEENGTH, press = FingerUtils::TAP_DOWN_ANIM_LENGTH,
              release = FingerUtils::TAP_UP_ANIM_LENGTH;
  struct Row {
    const char* name;
    // Makes the gesture only when its row is reached; the functions refer to the points above, so
    // they must not outlive this test.
    std::function<P()> make;
    Vector3 start, end;
    float seconds;  // one repetition
    int loops;
    const char* animation;  // right after Play
  };
  const Vector3 a{1, 1, 0}, b{3, 3, 0}, c{4, -1, 0};
  const Row rows[] = {
      {"tap", [&] { return std::make_shared<Tap>(a); }, a, a, FingerUtils::TAP_ANIM_LENGTH, 2, "Tap"},
      {"scaling tap", [&] { return std::make_shared<Tap>(a, true); }, a, a, FingerUtils::TAP_ANIM_LENGTH, 1,
       "Tap_Scaling"},
      {"double tap", [&] { return std::make_shared<DoubleTap>(a); }, a, a, FingerUtils::DOUBLE_TAP_ANIM_LENGTH, 1,
       "Double_Tap"},
      {"tap and hold", [&] { return std::make_shared<TapNHold>(a, 0.5f); }, a, a, 0.5f, 2, "Tap_Down"},
      {"point", [&] { return std::make_shared<Point>(a, Directions::Up); }, a, a, FingerUtils::POINT_ANIM_LENGTH, 1,
       "Point_Up"},
      {"shake", [&] { return std::make_shared<Shake>(a); }, a, a, FingerUtils::SHAKE_ANIM_LENGTH, 1, "Shake"},
      {"twist", [&] { return std::make_shared<Twist>(a, RotationType::CounterClockWise); }, a, a,
       FingerUtils::TWIST_ANIM_LENGTH, 1, "Twist_CounterClockWise"},
      {"wipe", [&] { return std::make_shared<Wipe>(a); }, a, a, FingerUtils::WIPE_ANIM_LENGTH, 3, "Wipe"},
      {"zoom", [&] { return std::make_shared<Zoom>(a, ZoomType::Out); }, a, a, FingerUtils::ZOOM_ANIM_LENGTH, 1,
       "Zoom_Out"},
      {"swipe left", [&] { return std::make_shared<Swipe>(a, Directions::Left); }, a, a, swipe, 1, "Swipe_Left"},
      {"swipe up-right",
       [&] {
         // Equal distances in x and y: the tie goes to the horizontal animation.
         return std::make_shared<Swipe>(Vector3{0, 0, 0}, b);
       },
       {0, 0, 0},
       b,
       swipe,
       1,
       "Swipe_Right_Stationary"},
      {"swipe down",
       [&] {
         return std::make_shared<Swipe>(Vector3{0, 0, 0}, Vector3{0, -3, 0});
       },
       {0, 0, 0},
       {0, -3, 0},
       swipe,
       1,
       "Swipe_Down_Stationary"},
      {"swipe left-up",
       [&] {
         // 3 units left against 1 up, so the longer axis picks the left animation although the end
         // point is also higher.
         return std::make_shared<Swipe>(Vector3{0, 0, 0}, Vector3{-3, 1, 0});
       },
       {0, 0, 0},
       {-3, 1, 0},
       swipe,
       1,
       "Swipe_Left_Stationary"},
      {"drag",
       [&] {
         // The 1.5 s cover the whole path through b to c, not each stretch.
         return std::make_shared<Drag>(std::vector<Vector3>{a, b, c}, 1.5f);
       },
       a, c, 1.5f, 1, "Tap_Down_Idle"},
      {"drag and drop", [&] { return std::make_shared<DragNDrop>(a, c, 1.0f); }, a, c, press + 1.0f + release, 2,
       "Tap_Down"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    Finger* finger = FingerManager::GetAvaliableFinger();
    ASSERT_NE(finger, nullptr);
    P p = r.make();
    p->loops = r.loops;
    // The finger has to be set before Play, which places and animates it at once.
    p->SetFinger(finger);
    int completed = 0, steps = 0;
    p->onCompleteCallbacks.push_back([&] { ++completed; });
    // Step callbacks run once for each repetition, the completion callback once after the last.
    // The wipe, with 3 loops, gives 3 steps and 1 completion.
    p->onStepCompleteCallbacks.push_back([&] { ++steps; });
    p->Play();
    ExpectNear(At(finger), r.start, "start");
    EXPECT_TRUE(finger->scene_object()->active_self());
    EXPECT_EQ(Playing(finger), r.animation);

    const float total = r.seconds * static_cast<float>(r.loops);
    int frames = 0;
    // The frame limit lets a gesture that never completes fail the check below instead of hanging
    // the test.
    while (completed == 0 && frames < 2000) {
      te.Step(1);
      ++frames;
    }
    EXPECT_EQ(completed, 1);
    // Frames are whole, so an end can fall slightly beside the exact time; two and a half frames
    // are about 0.04 s.
    EXPECT_NEAR(frames * kFrame, total, 2.5f * kFrame);
    EXPECT_EQ(steps, r.loops);
    ExpectNear(At(finger), r.end, "end");
    // A few frames more show that completion is not reported again.
    te.Step(5);
    EXPECT_EQ(completed, 1);
    // Gives the finger back so the next row can take it from the pool.
    finger->Release();
  }
}

TEST_F(FingerFixture, TutorialLoopCountsAndTheOneStepStop) {
  // Builds new gestures on each call.
  auto chain = [] {
    return std::vector<P>{std::make_shared<Tap>(Vector3{0, 0, 0}), std::make_shared<Tap>(Vector3{1, 0, 0})};
  };
  // Enough frames for both taps, rounded down, plus six spare ones for the frames lost between
  // steps.
  const int pass = static_cast<int>(2 * FingerUtils::TAP_ANIM_LENGTH / kFrame) + 6;

  FingerTutorial once(chain());
  int done = 0;
  once.OnComplete([&] { ++done; });
  once.Play();
  te.Step(pass);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(once.IsPlaying());
  // Completing both frees the finger and hides it.
  EXPECT_TRUE(once.GetFinger()->isAvaliable());
  EXPECT_FALSE(once.GetFinger()->scene_object()->active_self());

  // 0: one pass, then the count is -1 and a replay never ends.
  once.SetLoops(0);
  once.Play();
  te.Step(pass);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(once.loops, -1);
  once.Play();
  // Time for three passes, yet the completion count stays at 2.
  te.Step(pass * 3);
  EXPECT_EQ(done, 2);
  EXPECT_TRUE(once.IsPlaying());
  EXPECT_EQ(once.loops, -2);

  // A second live tutorial takes another finger, even from one that replays after completing.
  FingerTutorial single(std::make_shared<Tap>(Vector3{2, 0, 0}));
  // The first tutorial is still playing and holds its finger, so the pool must give out another.
  EXPECT_NE(single.GetFinger(), once.GetFinger());
  int single_done = 0;
  single.OnComplete([&] { ++single_done; });
  single.Play();
  te.Step(pass);
  // A tutorial made from one gesture ends after its pass and frees the finger, but skips the
  // completion callback.
  EXPECT_EQ(single_done, 0);  // stopped, not completed
  EXPECT_TRUE(single.GetFinger()->isAvaliable());

  // A tutorial needs at least one step; the constructor itself refuses an empty list.
  EXPECT_THROW(FingerTutorial(std::vector<P>{}), std::out_of_range);
}

TEST_F(FingerFixture, PauseHideShowAndNextStep) {
  auto tap = std::make_shared<Tap>(Vector3{0, 0, 0});
  auto swipe = std::make_shared<Swipe>(Vector3{0, 0, 0}, Vector3{2, 0, 0});
  FingerTutorial tutorial(std::vector<P>{tap, swipe});
  int updates = 0, done = 0;
  tutorial.OnUpdate([&] { ++updates; });
  tutorial.OnComplete([&] { ++done; });
  Finger* finger = tutorial.GetFinger();

  // A paused tap freezes the hand but still ends on time; the swipe then holds.
  tutorial.Play();
  tutorial.Pause();
  EXPECT_FLOAT_EQ(finger->Skeleton()->time_scale, 0);
  tutorial.Pause();  // not playing: nothing
  te.StepSeconds(FingerUtils::TAP_ANIM_LENGTH + 3 * kFrame);
  // The tap has ended despite the pause, because pausing the tutorial here froze only the
  // skeleton, not the step's own time.
  EXPECT_EQ(tutorial.activePrimitive, swipe.get());
  // Pausing the gesture itself does stop its motion: after twice the swipe's length the hand has
  // not moved and nothing has completed.
  swipe->Pause();
  Vector3 held = At(finger);
  te.StepSeconds(FingerUtils::SWIPE_ANIM_LEENGTH * 2);
  ExpectNear(At(finger), held, "held");
  EXPECT_EQ(done, 0);

  // Hidden: no step runs but the update callback still does.
  tutorial.Hide();
  EXPECT_FALSE(finger->scene_object()->active_self());
  // Set back to 0 so that only the ten hidden frames are counted.
  updates = 0;
  te.Step(10);
  EXPECT_EQ(updates, 10);
  tutorial.Show();  // replays the swipe; the hand stays frozen until Play
  EXPECT_TRUE(finger->scene_object()->active_self());
  EXPECT_FLOAT_EQ(finger->Skeleton()->time_scale, 0);

  // Skipping the last step runs the loop rule at once.
  tutorial.NextStep();
  // The swipe was the last step and one loop was due, so skipping it completes the tutorial with
  // no further frame.
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(finger->isAvaliable());

  // Stop releases the finger without completion callbacks.
  tutorial.SetLoops(5);
  // Playing again also sets the time scale back to 1, which Show had left at 0.
  tutorial.Play();
  EXPECT_FLOAT_EQ(finger->Skeleton()->time_scale, 1);
  tutorial.Stop();
  // Long enough for a leftover step to complete; the count must stay at 1.
  te.StepSeconds(5);
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(finger->isAvaliable());
}

TEST_F(FingerFixture, KillingAStepRunsNoCallbacks) {
  Finger* finger = FingerManager::GetAvaliableFinger();
  auto drop = std::make_shared<DragNDrop>(Vector3{0, 0, 0}, Vector3{2, 0, 0}, 1.0f);
  drop->SetFinger(finger);
  int done = 0;
  drop->OnComplete([&] { ++done; });
  drop->Play();
  // Twenty frames are a third of a second, so the drag and drop is killed well before its end.
  te.Step(20);
  drop->Kill();
  engine::TweenHandle hold = engine::Tweens::Virtual(0, 1, 1, [](float) {}).OnComplete([&] { ++done; });
  // The same rule for a bare tween: it is stopped through its handle and its completion callback
  // is dropped.
  FingerUtils::KillAndClear(hold);
  // Longer than either would have needed, so a callback still waiting would have run by now.
  te.StepSeconds(3);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(drop->sequence().IsActive());
  EXPECT_FALSE(hold.IsActive());
}

TEST_F(FingerFixture, PoolDropsFingersOfAnUnloadedSceneAndLogsTheHoldLength) {
  Finger* old_finger = FingerManager::GetAvaliableFinger();
  engine::Ref<Finger> old_ref(old_finger);
  // Released before the scene goes, so the pool still lists it as free and could hand out a
  // destroyed finger.
  old_finger->Release();
  te.LoadSceneJson(R"({"objects": []})", "Next");
  te.Step(1);
  EXPECT_FALSE(old_ref);
  Finger* fresh = FingerManager::GetAvaliableFinger();
  ASSERT_NE(fresh, nullptr);
  // The dead entry was dropped, not kept beside the new one.
  EXPECT_EQ(FingerManager::fingerList().size(), 1u);

  TapNHold hold(Vector3{0, 0, 0});
  hold.SetFinger(fresh);
  // Cleared so that the text found below can only come from Play.
  te.ClearLog();
  hold.Play();
  EXPECT_TRUE(te.HasLog("1000"));
  // With no hold time given, the hold lasts 1000 seconds, the same number that is logged.
  EXPECT_NEAR(hold.tween_handle().Duration(false), 1000, 1e-3);

  // A second clip plays after the first, looping.
  FingerUtils::SetSkeletonAnimation(fresh->Skeleton(), "Tap_Down", "Tap_Down_Idle", false, 0, 0, true);
  auto* entry = fresh->Skeleton()->state()->GetCurrent(0);
  ASSERT_NE(entry, nullptr);
  // The first clip must not loop, or the queued one would never get its turn.
  EXPECT_FALSE(entry->loop);
  ASSERT_NE(entry->next, nullptr);
  EXPECT_EQ(entry->next->animation_name(), "Tap_Down_Idle");
  EXPECT_TRUE(entry->next->loop);

  te.ClearLog();
  // Without a skeleton the length is 0 and a message is logged; nothing is thrown.
  EXPECT_EQ(FingerUtils::GetAnimLength(nullptr, "Tap"), 0);
  EXPECT_TRUE(te.HasLog("Finger Manager Is Not Initialised. Call  \"FingerManager.Init()\" in the main thread once"));
}

// Loads a scene by name and never calls Play: the scene's own component has to build the chain and
// start it.
TEST(FingerTestScene, PlaysTheWholeChainOnItsOwn) {
  engine::testing::TestEngine te;
  engine::SceneManager::LoadSceneNow("TestScene");
  te.StepSeconds(1);
  ::Test* test = nullptr;
  // Only root objects are searched. The type is written with leading colons because inside a test
  // body the plain name Test means GoogleTest's base class.
  for (auto* o : engine::SceneManager::GetActiveScene()->root_objects())
    if (o->name() == "Finger Test") test = o->GetComponent<::Test>();
  ASSERT_NE(test, nullptr);
  ASSERT_NE(test->finger, nullptr);
  EXPECT_EQ(test->finger->primitiveList.size(), 22u);
  // One second is far too short for 22 steps, so the chain must still be running and its finger
  // visible.
  EXPECT_TRUE(test->finger->IsPlaying());
  EXPECT_TRUE(test->finger->GetFinger()->scene_object()->active_self());
}

}  // namespace
