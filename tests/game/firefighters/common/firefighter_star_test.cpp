/*
 * Runs a star's flight back to its slot in a small scene, frame by frame. Each test loads the
 * scene and steps it once before using the component, places the moving star with SetupActualStar,
 * then launches it with MoveActualStarBack. Arrival is polled with a limit of 600, so a flight
 * that never ends fails the test instead of hanging it.
 */
#include "game/firefighters/common/firefighter_star.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "engine/scene/find.h"
#include "tests/support/test_engine.h"

namespace {

// One slot at (2, 3) with its moving star, trail, whoosh and ding.
constexpr const char* kStar = R"({"objects": [
  {"id": 1, "name": "Slot", "position": [2, 3, 0], "components": [{"type": "FirefighterStar",
    "actualStar": {"ref": 2, "component": "SpriteRenderer"}, "trail": {"ref": 2, "component": "SpriteTrail"},
    "wooshSource": {"ref": 3, "component": "AudioSource"}, "dingSource": {"ref": 4, "component": "AudioSource"}}]},
  {"id": 2, "name": "Moving", "parent": 1, "components": [{"type": "SpriteRenderer", "sprite": "Art/UI/star_full"},
    {"type": "SpriteTrail", "fromRenderer": {"ref": 2, "component": "SpriteRenderer"}, "emit": true}]},
  {"id": 3, "name": "Whoosh", "parent": 1, "components": [{"type": "AudioSource",
    "clip": "Sounds/NonLanguage/Whoosh", "play_on_awake": false}]},
  {"id": 4, "name": "Ding", "parent": 1, "components": [{"type": "AudioSource",
    "clip": "Sounds/NonLanguage/star-land", "play_on_awake": false}]}]})";

TEST(FirefighterStar, FliesHomeExactlyAndRingsOnceOnArrivalWhateverTheDistance) {
  struct Case {
    engine::Vector3 from;
    float speed;
  };
  // The starts include one only 0.05 beside the slot and one with speed 0, which still has to
  // arrive within the limit.
  const Case cases[] = {{{-7.3f, -4.1f, 0}, 12}, {{2.05f, 3, 0}, 8}, {{40, -20, 0}, 25}, {{0, 0, 0}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    engine::testing::TestEngine te;
    te.LoadSceneJson(kStar);
    te.Step();
    auto* star = engine::FindObject("Slot")->GetComponent<FirefighterStar>();
    ASSERT_NE(star, nullptr);
    engine::SpriteRenderer* moving = star->ActualStarSprite();
    auto* ding = engine::FindObject("Ding")->GetComponent<engine::AudioSource>();

    star->SetupActualStar(c.from);
    // Until the launch the star waits at its start, hidden.
    EXPECT_FALSE(moving->scene_object()->active_self());
    EXPECT_EQ(moving->transform()->position(), c.from);

    star->MoveActualStarBack(c.speed);
    EXPECT_TRUE(moving->scene_object()->active_self());
    EXPECT_TRUE(engine::FindObject("Whoosh")->GetComponent<engine::AudioSource>()->is_playing());
    // Either state passes, so a flight already over when the call returns is accepted.
    EXPECT_TRUE(star->Flying() || star->Arrived());
    bool rang_early = false;
    ASSERT_TRUE(te.StepUntil(
        [&] {
          // Latched with |=, so a ding heard at one poll before arrival is still known after the
          // loop.
          rang_early |= !star->Arrived() && ding->is_playing();
          return star->Arrived();
        },
        600));
    EXPECT_FALSE(rang_early);
    EXPECT_TRUE(ding->is_playing());
    // Compared without a tolerance: the star has to end on the slot's position, not just near it.
    EXPECT_EQ(moving->transform()->position(), (engine::Vector3{2, 3, 0}));
    EXPECT_FALSE(star->Trail()->emitting());
  }
}

TEST(FirefighterStar, KeepsFlyingWhenTheMovingStarIsHiddenOnTheWay) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(kStar);
  te.Step();
  auto* star = engine::FindObject("Slot")->GetComponent<FirefighterStar>();
  star->SetupActualStar({-10, 3, 0});
  star->MoveActualStarBack(6);
  te.StepSeconds(0.5f);
  // Only the child is deactivated. The slot carrying the component stays active, and the flight
  // must still finish.
  star->ActualStarSprite()->scene_object()->SetActive(false);
  ASSERT_TRUE(te.StepUntil([&] { return star->Arrived(); }, 600));
  EXPECT_EQ(star->ActualStarSprite()->transform()->position(), (engine::Vector3{2, 3, 0}));
}

}  // namespace
