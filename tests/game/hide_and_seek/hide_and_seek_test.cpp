/*
 * Plays the hide-and-seek scene from its opening lines to the return to the hub, and checks what
 * happens when characters outnumber hiding places. The first test needs a walk-out in play, so a
 * helper reopens the scene with new seeds until somebody is dealt to such a place. It then taps
 * the places in turn, waiting on CanMoveObject between reveals, while a listener notes when the
 * hub is called. The second test builds a master, one place and two characters by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "game/foundation/progress/game_progress.h"
#include "game/hide_and_seek/hide_and_seek_master.h"
#include "game/hide_and_seek/hiding_object.h"
#include "game/hide_and_seek/linked_dummy.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

// Hears GO_TO_CLOCK and notes the hub's counter at that moment.
struct ClockListener : IListener {
  // One entry per event heard: the size tells whether and how often the hub was called, the value
  // what the counter stood at.
  std::vector<int> countersSeen;
  void OnEvent(PersonEventType, engine::Component*, engine::Object*) override {
    countersSeen.push_back(GameProgress::GetCounter());
  }
};

std::vector<HidingObject*> Places(HideAndSeekMaster* m) {
  std::vector<HidingObject*> out;
  for (auto& p : m->hidingObjects) out.push_back(p.get());
  return out;
}

// Compares x and y with a small tolerance, as the positions are the ends of movements; z is left
// out.
void ExpectAt(engine::Vector3 at, engine::Vector3 want) {
  EXPECT_NEAR(at.x, want.x, 1e-3f);
  EXPECT_NEAR(at.y, want.y, 1e-3f);
}

int SortingOrder(LinkedDummy* d) { return d->SkeletonRenderer()->sorting_order; }

// The garden with somebody behind the shed, whose character walks out.
HideAndSeekMaster* OpenWithSomeoneInTheShed(engine::testing::TestEngine& te) {
  // Returns null when the game doesn't settle, a scene fails to open or no seed from 1 to 19
  // works, so the caller has to assert on the result.
  if (!game_test::Settle(te)) return nullptr;
  for (uint64_t seed = 1; seed < 20; ++seed) {
    // Seeded before the scene opens, so that what it draws while starting repeats from run to run.
    engine::Random::InitState(seed);
    if (!day_test::Open(te, Vexo::Scenes::HideAndSeek)) return nullptr;
    HideAndSeekMaster* m = HideAndSeekMaster::Instance();
    auto places = Places(m);
    auto shed = std::find_if(places.begin(), places.end(), [](HidingObject* p) { return p->MoveDummyNotObject(); });
    // Finding the walk-out place isn't enough: it may hide nobody under this seed, and then the
    // next one is tried.
    if (shed != places.end() && (*shed)->GetLinkedDummy()) return m;
    // Goes back to the hub and waits for it to be idle, so that the next round opens the scene
    // afresh.
    Vexo::SceneLoader::SwitchToScene(Vexo::Scenes::Clock);
    if (!te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 600)) return nullptr;
  }
  return nullptr;
}

TEST(HideAndSeek, TapsWaitForTheLinesAndEachRevealAndTheLastFindGoesBackToTheHubASecondLater) {
  engine::testing::TestEngine te(game_test::GameOptions());
  HideAndSeekMaster* m = OpenWithSomeoneInTheShed(te);
  ASSERT_NE(m, nullptr);
  auto clock = std::make_shared<ClockListener>();
  EvenetManager::Instance()->AddListener(PersonEventType::GO_TO_CLOCK, clock);
  // Read before the first tap, so the checks at the end measure the rise from this visit instead
  // of assuming a fixed count.
  const int before = GameProgress::GetCounter();
  te.Step(2);

  // Everyone hides behind a place of their own; places hiding nobody take no tap.
  std::vector<HidingObject*> hiding;
  for (HidingObject* p : Places(m)) {
    EXPECT_EQ(p->Tappable(), p->GetLinkedDummy() != nullptr) << p->scene_object()->name();
    if (p->GetLinkedDummy()) hiding.push_back(p);
  }
  ASSERT_EQ(hiding.size(), m->dummiesToSeek.size());
  ASSERT_EQ(hiding.size(), 3u);
  // The walk-out first, so the sorting order can be seen during a walk.
  std::stable_partition(hiding.begin(), hiding.end(), [](HidingObject* p) { return p->MoveDummyNotObject(); });

  // During the opening lines a tap is refused and the place stays tappable.
  EXPECT_FALSE(m->CanMoveObject());
  hiding[0]->OnPointerDown();
  EXPECT_TRUE(hiding[0]->Tappable());
  EXPECT_FALSE(hiding[0]->GetLinkedDummy()->Head()->Checked());
  ASSERT_TRUE(te.StepUntil([&] { return m->CanMoveObject(); }, 1200));

  for (size_t i = 0; i < hiding.size(); ++i) {
    HidingObject* place = hiding[i];
    LinkedDummy* kid = place->GetLinkedDummy();
    // Noted before the tap: a place whose character walks out must still stand here when the
    // reveal is over.
    const engine::Vector3 placeAt = place->transform()->position();
    place->OnPointerDown();
    EXPECT_FALSE(place->Tappable());
    EXPECT_TRUE(kid->Head()->Checked());
    if (i + 1 < hiding.size()) {
      // One reveal at a time: another place refuses and keeps its collider.
      hiding[i + 1]->OnPointerDown();
      EXPECT_TRUE(hiding[i + 1]->Tappable());
      EXPECT_FALSE(hiding[i + 1]->GetLinkedDummy()->Head()->Checked());
    }
    if (place->MoveDummyNotObject()) {
      te.StepSeconds(0.5f);
      EXPECT_NE(SortingOrder(kid), place->DummySortingOrderAfterClick()) << "walking out, still behind";
    }
    if (i + 1 < hiding.size()) {
      ASSERT_TRUE(te.StepUntil([&] { return m->CanMoveObject(); }, 1200));
    } else {
      // The last: the slide ends after timeToMove, the hub follows 1 s later.
      te.StepSeconds(place->TimeToMove() + 0.9f);
      // Looks 0.1 s before the hub is due, so a return that comes too early shows here; the 30
      // steps below limit how late it may come.
      EXPECT_TRUE(clock->countersSeen.empty());
      ASSERT_TRUE(te.StepUntil([&] { return !clock->countersSeen.empty(); }, 30));
      EXPECT_EQ(clock->countersSeen, std::vector<int>{before});  // the counter rises after the post
      EXPECT_EQ(GameProgress::GetCounter(), before + 1);
    }
    // Both kinds of reveal end with the character in the place's after-click order. They differ in
    // what moved: the character, to the last point of its way, or the place, to its target.
    EXPECT_EQ(SortingOrder(kid), place->DummySortingOrderAfterClick());
    if (place->MoveDummyNotObject()) {
      ExpectAt(place->transform()->position(), placeAt);
      ExpectAt(kid->transform()->position(), place->DummyWay()->GetWayPoint(place->DummyWay()->Length() - 1));
    } else {
      ExpectAt(place->transform()->position(), place->PositionToMove()->position());
    }
  }
  EXPECT_TRUE(m->Ended());
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 600));
  // Checked again once the hub is loaded, so a second rise during the scene change would be
  // noticed.
  EXPECT_EQ(GameProgress::GetCounter(), before + 1);
}

TEST(HideAndSeek, FewerHidingPlacesThanCharactersIsAnErrorAndTheExtraCharacterStaysOut) {
  engine::testing::TestEngine te(game_test::GameOptions());
  ASSERT_TRUE(game_test::Settle(te));
  engine::SceneObject* placeObj = engine::SceneObject::Create("Box");
  placeObj->AddComponent<engine::BoxCollider2D>();
  auto* place = placeObj->AddComponent<HidingObject>();
  place->dummyInitialPosition = engine::SceneObject::Create("Behind Box")->transform();
  place->dummyInitialPosition->set_position({2, -1, 0});
  std::vector<LinkedDummy*> kids;
  for (const char* name : {"Kid A", "Kid B"})
    kids.push_back(engine::SceneObject::Create(name)->AddComponent<LinkedDummy>());
  engine::SceneObject* masterObj = engine::SceneObject::Create("Master");
  // Kept inactive while its two lists are filled, so that the master starts with both in place
  // when it is switched on.
  masterObj->SetActive(false);
  auto* m = masterObj->AddComponent<HideAndSeekMaster>();
  m->hidingObjects = {engine::Ref<HidingObject>(place)};
  m->dummiesToSeek = {engine::Ref<LinkedDummy>(kids[0]), engine::Ref<LinkedDummy>(kids[1])};
  masterObj->SetActive(true);
  te.Step(2);

  EXPECT_TRUE(te.HasLogContaining("HideAndSeekMaster: 2 characters but only 1 hiding places"));
  // The character without a place is dropped from the list too, so the number to seek matches the
  // number hidden.
  ASSERT_EQ(m->dummiesToSeek.size(), 1u);
  // Which of the two is kept is left open; the checks below follow whichever it was, which must
  // stand at (2, -1) while the other is switched off.
  LinkedDummy* kept = m->dummiesToSeek[0].get();
  EXPECT_EQ(place->GetLinkedDummy(), kept);
  EXPECT_EQ(kept->Position(), (engine::Vector2{2, -1}));
  for (LinkedDummy* k : kids) EXPECT_EQ(k->scene_object()->active_self(), k == kept);
}

}  // namespace
