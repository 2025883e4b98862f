/*
 * Plays the star catching game piece by piece with objects built in code: balls hitting stars, the
 * score and its end, the children who throw, the collector wall and the spare launcher. The
 * fixture listens to the progress and path-end events and offers helpers that build each part.
 * Some tests shoot real balls through the physics, others raise the hit event directly when only
 * the counting matters. Many checks sit between two timed steps, so the step lengths depend on
 * each other and on the durations set in the helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/rigidbody2d.h"
#include "game/constellations/astronomer_new_controller.h"
#include "game/constellations/ball_controller.h"
#include "game/constellations/falling_stars.h"
#include "game/constellations/game_tutorial.h"
#include "game/constellations/slingshot_kids.h"
#include "game/constellations/star_collector.h"
#include "game/constellations/star_movement.h"
#include "tests/game/foundation/game_fixture.h"

namespace {

using namespace AstronomerNew;

// Star catching built in code on the game's content: a star on a straight
// path across the sky, a ball under its middle, the score and its effects.
struct StarCatchingTest : ::testing::Test {
  engine::testing::TestEngine te{game_test::GameOptions()};
  std::vector<float> progress;
  int path_ends = 0;

  void SetUp() override {
    ASSERT_TRUE(game_test::Settle(te));
    // The delegate carries the fixture as its owner, which is what TearDown uses to find it again.
    AstronomerNewController::OnProgessChanged().Add(
        engine::Delegate<void(float)>(this, [this](float v) { progress.push_back(v); }));
    StarMovement::OnPathEnd().Add(engine::Delegate<void(StarMovement*)>(this, [this](StarMovement*) { ++path_ends; }));
  }
  void TearDown() override {
    // Removal goes by owner, so the function may be null. The events are not part of the fixture,
    // and a handler left behind would call into a destroyed test.
    AstronomerNewController::OnProgessChanged().Remove(engine::Delegate<void(float)>(this, nullptr));
    StarMovement::OnPathEnd().Remove(engine::Delegate<void(StarMovement*)>(this, nullptr));
  }

  static AstronomerNewController* Controller(int target) {
    auto* c = engine::SceneObject::Create("Score")->AddComponent<AstronomerNewController>();
    // Progress is hits over this target: with 5, the first hit reports 0.2.
    c->_targetCount = target;
    return c;
  }
  static FallingStar* Falling() {
    auto* o = engine::SceneObject::Create("Falling");
    // Starts inactive, so an active falling star in a test means that a hit has sent it off. It is
    // the only one in the list, so it must land before a later hit can prove anything.
    o->SetActive(false);
    auto* f = o->AddComponent<FallingStar>();
    auto* fsc = engine::SceneObject::Create("Effects")->AddComponent<FallingStarController>();
    fsc->_fallingStars.emplace_back(f);
    fsc->_panelPos = engine::SceneObject::Create("Panel")->transform();
    return f;
  }
  // A star flying from x = -6 to 6 at height 3 in `seconds`, started at once.
  static StarMovement* Star(float seconds) {
    auto* o = engine::SceneObject::Create("Star");
    // Kept inactive until the path and times are filled in, because the flight starts with
    // activation.
    o->SetActive(false);
    o->AddComponent<engine::Rigidbody2D>()->set_is_kinematic(true);
    auto* c = o->AddComponent<engine::CircleCollider2D>();
    c->radius = 0.5f;
    c->is_trigger = true;
    auto* s = o->AddComponent<StarMovement>();
    for (float x : {-6.0f, 0.0f, 6.0f}) {
      auto* p = engine::SceneObject::Create("Way");
      p->transform()->set_position({x, 3, 0});
      s->_StarWayPoints.emplace_back(p->transform());
    }
    s->_startStarPos = s->_StarWayPoints[0];
    s->_star = engine::SceneObject::CreateChild(o->transform(), "Picture");
    // Equal bounds leave no room for chance: twelve units in 4 s put the star over the middle at
    // about 2 s.
    s->_minMoveTime = s->_maxMoveTime = seconds;
    o->SetActive(true);
    return s;
  }
  // A ball rests at its parent's origin: here a hand at (x, -3).
  static Ball* BallAt(float x) {
    // The ball hangs under a hand because its rest position is its parent's origin; the hand
    // decides where it is shot from.
    auto* hand = engine::SceneObject::Create("Hand");
    hand->transform()->set_position({x, -3, 0});
    auto* o = engine::SceneObject::CreateChild(hand->transform(), "Ball");
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->set_is_kinematic(true);
    o->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
    auto* b = o->AddComponent<Ball>();
    b->_ballRigidbody = body;
    b->_speed = 12;
    return b;
  }
  // Reads the object's own flag, without regard to its parents.
  static bool Active(engine::Component* c) { return c->scene_object()->active_self(); }
};

TEST_F(StarCatchingTest, ABallShotUnderAPathHitsTheStarOnceAndTheStarIsFreedOnlyAtThePathsEnd) {
  AstronomerNewController* score = Controller(5);
  FallingStar* falling = Falling();
  StarMovement* star = Star(4);
  Ball* ball = BallAt(0);
  Ball* late = BallAt(0.3f);
  // The star is over the ball at about 2.1 s; the ball needs 0.7 s to rise to it.
  te.StepSeconds(1.4f);
  // Thrown at 1.4 s, so that with 0.7 s of rise it meets the star at about 2.1 s.
  ball->Throw(nullptr);
  te.StepSeconds(1.2f);
  EXPECT_EQ(score->currentCount(), 1);
  EXPECT_EQ(progress, std::vector<float>{0.2f});
  EXPECT_FALSE(star->visible());
  EXPECT_FALSE(star->scene_object()->GetComponent<engine::Collider2D>()->enabled())
      << "a hit star takes no second ball";
  EXPECT_FALSE(ball->scene_object()->GetComponent<engine::Collider2D>()->enabled()) << "a ball hits one star";
  EXPECT_TRUE(Active(falling)) << "a small star flies to the panel";

  // A second ball through the hidden star counts nothing.
  late->Throw(nullptr);
  // Brings the time to 3.4 s, still short of the 4 s path, so no path end may have been announced
  // yet.
  te.StepSeconds(0.8f);
  EXPECT_EQ(score->currentCount(), 1);
  EXPECT_EQ(path_ends, 0) << "the hit star still travels its path unseen";
  // Now 4.9 s, past the end of the path.
  te.StepSeconds(1.5f);
  EXPECT_EQ(path_ends, 1);
}

TEST_F(StarCatchingTest, TheTargetEndsTheGameOnceLaterHitsStillShowAndTheBookFollowsThreeSecondsOn) {
  AstronomerNewController* score = Controller(5);
  FallingStar* falling = Falling();
  // A path of 30 s keeps the star travelling for longer than the whole test.
  StarMovement* star = Star(30);
  // Raises the hit event directly, without balls, so five hits land in one frame and reach the
  // target at once.
  for (int i = 0; i < 5; ++i) Ball::OnHited()(star);
  EXPECT_EQ(progress, (std::vector<float>{0.2f, 0.4f, 0.6f, 0.8f, 1.0f}));
  // Lets the only falling star finish and go inactive. Otherwise its being active after the next
  // hit would say nothing.
  te.StepSeconds(1.2f);
  ASSERT_FALSE(Active(falling));
  Ball::OnHited()(star);  // after the target
  EXPECT_EQ(score->currentCount(), 5);
  EXPECT_EQ(progress.size(), 5u) << "no progress after the target";
  EXPECT_TRUE(Active(falling)) << "the falling star still shows";

  // Together with the 1.2 s above this is just short of the 3 s wait, so the scene must not have
  // changed yet.
  te.StepSeconds(1.6f);  // 2.8 s after the target
  EXPECT_NE(engine::Scene::Active()->name(), "Book");
  EXPECT_TRUE(te.StepUntil([] { return engine::Scene::Active()->name() == "Book"; }, 150)) << "3 s on, and a fade";
}

TEST_F(StarCatchingTest, LeavingBeforeTheEndNeverSwitchesToTheBookLater) {
  StarMovement* star = Star(30);
  // With a target of one, the next hit already ends the game and starts the wait for the book.
  Controller(1);
  Ball::OnHited()(star);
  Vexo::SceneManagement::SceneLoaderBase::SwitchToScene("Clock", 0);
  ASSERT_TRUE(game_test::Settle(te));
  // Here the timeout is the success: the condition has to stay false for all 300 frames, or the
  // old wait has outlived its scene.
  EXPECT_FALSE(te.StepUntil([] { return engine::Scene::Active()->name() != "Clock"; }, 300));
}

// Three spots, four children: a shot child walks off 1.5 s after the tap,
// hit or miss, and the one child still in waits for the freed spot.
TEST_F(StarCatchingTest, AShotChildWalksOffAndAnotherTakesTheFreedSpotWhileATapHidesTheHint) {
  auto* ctl = engine::SceneObject::Create("Children")->AddComponent<CharactersController>();
  for (float x : {-3.0f, 0.0f, 3.0f}) {
    auto* spot = engine::SceneObject::Create("Spot");
    spot->transform()->set_position({x, -6, 0});
    ctl->_caracterPositions.emplace_back(spot->transform());
  }
  for (int k = 0; k < 4; ++k) {
    auto* o = engine::SceneObject::Create("Kid");
    // Children begin inactive; the controller brings them in as spots become free, so one of the
    // four has to wait.
    o->SetActive(false);
    auto* zone = o->AddComponent<engine::BoxCollider2D>();
    auto* m = o->AddComponent<CharacterMovement>();
    m->_enterDistance = 2;
    m->_startPos = engine::SceneObject::Create("Start")->transform();
    auto* c = o->AddComponent<CharController>();
    c->_hitZone = zone;
    m->_charController = c;
    Ball* b = BallAt(0);
    // Moves the hand and not the ball, as the ball must stay at its parent's origin. The false
    // keeps the hand's local position, so it follows the child.
    b->transform()->parent()->SetParent(o->transform(), false);
    c->_ball = b;
    ctl->_characters.emplace_back(m);
  }
  auto* hint = engine::SceneObject::Create("Hint")->AddComponent<GameTutorial>();
  hint->_timeToShow = 1;
  // Long enough for three children to walk in and for the hint's delay of 1 s to pass.
  te.StepSeconds(2.2f);
  ASSERT_EQ(ctl->activeChars().size(), 3u);
  CharacterMovement* shot = ctl->activeChars()[1];
  // Remembered before the shot, to compare with the place given to the next child.
  engine::Transform* spot = shot->Point();
  ASSERT_TRUE(hint->showing());

  shot->scene_object()->GetComponent<CharController>()->OnPointerUpAsButton();
  EXPECT_FALSE(hint->showing()) << "a tap hides the hint";
  EXPECT_FALSE(shot->scene_object()->GetComponent<engine::BoxCollider2D>()->enabled()) << "one shot per walk-in";
  // 0.9 s after the tap, within the hint's delay of 1 s, which the tap has started anew.
  te.StepSeconds(0.9f);
  EXPECT_FALSE(hint->showing());
  // 1.4 s after the tap: past the hint's delay but before the child leaves at 1.5 s, so both
  // checks fit in this gap.
  te.StepSeconds(0.5f);
  EXPECT_TRUE(hint->showing()) << "back after a spell without taps";
  EXPECT_TRUE(Active(shot)) << "still in its throw";
  // Reaches 3.6 s after the tap, just past the 3.5 s that the throw and the walk take together.
  te.StepSeconds(2.2f);  // 1.5 s to the drop, 2 s walking off
  EXPECT_FALSE(Active(shot));
  ASSERT_EQ(ctl->activeChars().size(), 3u);
  // The newest arrival stands last in the list.
  CharacterMovement* next = ctl->activeChars().back();
  EXPECT_NE(next, shot);
  EXPECT_EQ(next->Point(), spot) << "the only free spot";
}

// A star knocked sideways into a collector's wall is taken out of play and
// announced once; a star that flies past the wall is left alone.
TEST_F(StarCatchingTest, AStarKnockedIntoACollectorIsDeactivatedAndAnnounced) {
  auto* wall = engine::SceneObject::Create("Collector");
  wall->transform()->set_position({4, 0, 0});
  // Centred on (4, 0), the wall covers x from 3.5 to 4.5 and y from -2 to 2. A star at height 0
  // runs into it, while one at height 4 with radius 0.3 passes well above.
  wall->AddComponent<engine::BoxCollider2D>()->size = {1, 4};
  wall->AddComponent<StarCollector>();
  std::vector<engine::SceneObject*> collected;
  StarCollector::OnStarCollected().Add(
      engine::Delegate<void(engine::SceneObject*)>(this, [&](engine::SceneObject* o) { collected.push_back(o); }));
  auto knock = [](float y) {
    auto* o = engine::SceneObject::Create("Knocked Star");
    o->transform()->set_position({0, y, 0});
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    // Without gravity the star keeps its height, so its starting y alone decides whether it meets
    // the wall.
    body->gravity_scale = 0;
    o->AddComponent<engine::CircleCollider2D>()->radius = 0.3f;
    body->AddForce({6, 0}, engine::ForceMode2D::Impulse);
    return o;
  };
  engine::SceneObject* hit = knock(0);
  engine::SceneObject* past = knock(4);
  te.StepSeconds(1.5f);
  // Taken off before the checks, since the handler refers to a local list that ends with this
  // test.
  StarCollector::OnStarCollected().Remove(engine::Delegate<void(engine::SceneObject*)>(this, nullptr));
  EXPECT_EQ(collected, std::vector<engine::SceneObject*>{hit});
  EXPECT_FALSE(hit->active_self());
  EXPECT_TRUE(past->active_self());
  EXPECT_GT(past->transform()->position().x, 4.5f) << "it flew on past the wall";
}

// The spare launcher shoots its ball straight up from where it stands, once
// a throw, and puts the ball back there when it is disabled.
TEST_F(StarCatchingTest, TheSpareLauncherShootsFromItsOwnPlaceAndPutsTheBallBack) {
  auto* ball = engine::SceneObject::Create("Spare Ball");
  // Placed far from the launcher, so a ball found at x 2 must have been moved there by the throw.
  ball->transform()->set_position({-5, -5, 0});
  ball->SetActive(false);
  auto* body = ball->AddComponent<engine::Rigidbody2D>();
  ball->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
  auto* launcher = engine::SceneObject::Create("Launcher");
  launcher->transform()->set_position({2, -3, 0});
  auto* lc = launcher->AddComponent<BallController>();
  // Launcher and ball both start switched off, so the throw itself has to bring the ball into
  // play.
  lc->set_enabled(false);
  lc->_ball = ball;
  lc->_ballRigidbody = body;
  lc->_speed = 8;
  te.Step();

  lc->Throw();
  EXPECT_TRUE(ball->active_self());
  EXPECT_FALSE(lc->enabled()) << "one impulse a throw";
  te.StepSeconds(0.3f);
  const engine::Vector3 up = ball->transform()->position();
  EXPECT_NEAR(up.x, 2, 0.01f) << "straight up from the launcher";
  // Asks for only half a unit of rise from -3, which leaves room for gravity slowing the ball.
  EXPECT_GT(up.y, -2.5f);
  // The start stays at the launcher's height while the ball is already above it.
  EXPECT_EQ(lc->StartPos().y, -3);
}

}  // namespace
