#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/rigidbody2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/constellations/astronomer_master.h"
#include "game/constellations/dummy_astronomer.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/foundation/game_fixture.h"

namespace {

using E = PersonEventType;

// Hears GO_TO_CLOCK and notes the hub's counter at that moment.
struct ClockListener : IListener {
  std::vector<int> countersSeen;
  void OnEvent(PersonEventType, engine::Component*, engine::Object*) override {
    countersSeen.push_back(GameProgress::GetCounter());
  }
};

std::shared_ptr<ClockListener> ListenForClock() {
  auto l = std::make_shared<ClockListener>();
  EvenetManager::Instance()->AddListener(E::GO_TO_CLOCK, l);
  return l;
}

// A night sky built in code: one constellation of five slots in a row, a pit
// below, two star carriers and a junk carrier at the entry point.
struct AstronomerFixture : ::testing::Test {
  engine::testing::TestEngine te{game_test::GameOptions()};
  AstronomerMaster* master = nullptr;
  PerspectiveConstellation* sky = nullptr;
  std::vector<StarPlaceholder*> slots;
  std::vector<Star*> presets;
  engine::SceneObject* field = nullptr;

  template <class T>
  static T* Body(engine::SceneObject* o, bool trigger, engine::Vector2 size = {0.6f, 0.6f}) {
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    box->size = size;
    box->is_trigger = trigger;
    return o->AddComponent<T>();
  }

  template <class T>
  T* Thrown(const char* name) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    auto* body = o->AddComponent<engine::Rigidbody2D>();
    body->set_is_kinematic(true);
    auto* picture = engine::SceneObject::CreateChild(o->transform(), "Picture")->AddComponent<engine::SpriteRenderer>();
    T* t = Body<T>(o, false);
    t->rigidbody = body;
    t->renderer = picture;
    return t;
  }

  DummyAstronomer* Carrier(const char* name) {
    engine::SceneObject* o = engine::SceneObject::Create(name);
    auto* c = o->AddComponent<BackAndForthDummyAstronomer>();
    c->IncreaseMovementCounter();  // no animator here to allow walking
    return c;
  }

  void Build(int maxStars) {
    ASSERT_TRUE(game_test::Settle(te));
    field = engine::SceneObject::Create("Field");
    engine::SceneObject* pit = engine::SceneObject::Create("Pit");
    pit->set_layer(engine::LayerMask::NameToLayer("Water"));
    pit->transform()->set_position({0, -12, 0});
    Body<engine::Rigidbody2D>(pit, true, {100, 2})->set_is_kinematic(true);

    engine::SceneObject* skyObj = engine::SceneObject::Create("Sky");
    sky = skyObj->AddComponent<PerspectiveConstellation>();
    for (int i = 0; i < 5; ++i) {
      engine::SceneObject* s = engine::SceneObject::CreateChild(skyObj->transform(), "Slot");
      s->transform()->set_position({-4.0f + 2 * i, 3, 0});
      auto* slot = Body<StarPlaceholder>(s, true, {1, 1});
      slot->collider = s->GetComponent<engine::BoxCollider2D>();
      slot->spriteRenderer =
          engine::SceneObject::CreateChild(s->transform(), "Dot")->AddComponent<engine::SpriteRenderer>();
      Star* preset = Thrown<Star>("Preset");
      preset->transform()->SetParent(s->transform(), false);
      slot->SetActualStar(preset);
      sky->stars.emplace_back(slot);
      slots.push_back(slot);
      presets.push_back(preset);
    }

    engine::SceneObject* m = engine::SceneObject::Create("Master");
    m->SetActive(false);
    master = m->AddComponent<AstronomerMaster>();
    master->maxStarsPerConstellation = maxStars;
    master->constellations.emplace_back(sky);
    master->pitLayer = "Water";
    master->firstScene = field;
    master->trash = engine::SceneObject::Create("Trash")->transform();
    master->trash->set_position({50, 50, 0});
    master->dummyInitialPosition = {-12, -6, 0};
    master->firstWalkingPoint = {-5, -6, 0};
    master->secondWalkingPoint = {5, -6, 0};
    master->goAwayPosition = {14, -6, 0};
    master->skins = {"girl", "boy", "cap"};
    master->timeToShow = 1;
    master->peopleWithStars = {engine::Ref<DummyAstronomer>(Carrier("A")), engine::Ref<DummyAstronomer>(Carrier("B"))};
    master->personWithJunk = Carrier("Junk");
    m->SetActive(true);
  }

  // A star or junk thrown up from below the slot (or dropped from above); the
  // master connects to it as to what it makes itself.
  template <class T>
  T* Throw(StarPlaceholder* slot, float vy, float dy = -3) {
    T* t = Thrown<T>("Thrown");
    master->Connect(t);
    const engine::Vector3 at = slot->transform()->position();
    t->transform()->set_position({at.x, at.y + dy, 0});
    t->rigidbody->set_position({at.x, at.y + dy});
    t->rigidbody->set_is_kinematic(false);
    t->rigidbody->set_velocity({0, vy});
    return t;
  }

  std::vector<StarPlaceholder*> Active() const {
    std::vector<StarPlaceholder*> out;
    for (auto* s : slots)
      if (s->collider->enabled()) out.push_back(s);
    return out;
  }
};

TEST_F(AstronomerFixture, SlotsFillAreKnockedOutAndCompleteWithOneEnding) {
  Build(3);
  auto clock = ListenForClock();
  const int counterBefore = GameProgress::GetCounter();
  // Two slots keep dimmed preset stars without colliders and count as filled.
  std::vector<StarPlaceholder*> active = Active();
  ASSERT_EQ(active.size(), 3u);
  EXPECT_EQ(master->NeededStarsNumber(), 3);
  for (auto* s : slots) {
    const bool on = std::find(active.begin(), active.end(), s) != active.end();
    EXPECT_EQ(s->HasActualStar(), !on);
    EXPECT_FLOAT_EQ(s->spriteRenderer->color.a, on ? 1 : 0.2f);
  }

  Star* first = Throw<Star>(active[0], 9);
  ASSERT_TRUE(te.StepUntil([&] { return active[0]->ActualStar() == first && !first->Settling(); }, 300));
  EXPECT_EQ(master->PlacedStars(), 1);
  EXPECT_FALSE(master->personWithJunk->IsOut());
  // A star flying into a filled slot goes on; the count does not move.
  Star* stray = Throw<Star>(active[0], 9);
  te.StepSeconds(0.5f);
  EXPECT_EQ(active[0]->ActualStar(), first);
  EXPECT_EQ(stray->GetStarPlaceholder(), nullptr);
  // It falls back past the filled slot into the pit and is parked for reuse.
  ASSERT_TRUE(te.StepUntil([&] { return stray->transform()->position().x == 50; }, 600));
  EXPECT_EQ(master->GetStarFromPool(), stray);

  Throw<Star>(active[1], 9);
  ASSERT_TRUE(te.StepUntil([&] { return master->PlacedStars() == 2; }, 300));
  EXPECT_TRUE(master->personWithJunk->IsOut());  // one star missing: the junk comes

  // Junk knocks the first star out; it falls past the free slots to the pit.
  auto* junk = Throw<AstronomerJunk>(active[0], 9, -2);
  junk->_shotDistance = 1;
  ASSERT_TRUE(te.StepUntil([&] { return !active[0]->HasActualStar(); }, 300));
  EXPECT_EQ(master->PlacedStars(), 1);
  EXPECT_TRUE(first->isFalling);
  ASSERT_TRUE(te.StepUntil([&] { return !first->isFalling; }, 600));
  EXPECT_FLOAT_EQ(first->transform()->position().x, 50);
  EXPECT_EQ(master->GetStarFromPool(), first);

  Throw<Star>(active[0], 9);
  ASSERT_TRUE(te.StepUntil([&] { return master->PlacedStars() == 2; }, 300));
  Throw<Star>(active[2], 9);
  ASSERT_TRUE(te.StepUntil([&] { return master->Ended(); }, 300));
  // Knocking out or placing after the ending changes nothing.
  active[2]->ActualStar()->Free();
  EXPECT_EQ(master->PlacedStars(), 3);
  // Nor is a carrier back in the queue sent out again once the field is gone.
  DummyAstronomer* back = master->peopleWithStars[0].get();
  master->AddDoingNothingDummy(back, false);
  back->scene_object()->SetActive(false);
  master->CallOneDummy();
  EXPECT_FALSE(te.HasLogContaining("couldn't be started"));
  back->scene_object()->SetActive(true);
  ASSERT_TRUE(te.StepUntil([&] { return !clock->countersSeen.empty(); }, 1200));
  te.StepSeconds(3);
  // One ending: the hub is told first, then the counter goes up once.
  EXPECT_EQ(clock->countersSeen, std::vector<int>{counterBefore});
  EXPECT_EQ(GameProgress::GetCounter(), counterBefore + 1);
}

TEST_F(AstronomerFixture, AReplayThatCannotBeShownGoesBackToTheHubOnceWithoutTheCounter) {
  Build(3);
  auto clock = ListenForClock();
  const int counterBefore = GameProgress::GetCounter();
  master->Button_ShowAd();  // the ads stand-in refuses every rewarded video
  te.Step(2);
  EXPECT_EQ(clock->countersSeen.size(), 1u);
  EXPECT_EQ(GameProgress::GetCounter(), counterBefore);
}

TEST_F(AstronomerFixture, AStarOnItsWayDownStillSettlesAndWithTwoToPlaceTheJunkComesAtOnce) {
  Build(2);
  std::vector<StarPlaceholder*> active = Active();
  ASSERT_EQ(active.size(), 2u);
  Star* star = Throw<Star>(active[0], -4, 1.5f);  // dropped from above through the slot
  ASSERT_TRUE(te.StepUntil([&] { return active[0]->ActualStar() == star; }, 300));
  ASSERT_TRUE(te.StepUntil([&] { return !star->Settling(); }, 300));
  const engine::Vector3 at = active[0]->transform()->position();
  EXPECT_NEAR(star->transform()->position().x, at.x, 1e-3f);
  EXPECT_NEAR(star->transform()->position().y, at.y, 1e-3f);
  EXPECT_EQ(master->PlacedStars(), 1);
  EXPECT_TRUE(master->personWithJunk->IsOut());
}

TEST_F(AstronomerFixture, SkinPoolNeverRunsDryAndWeakThrowsComeEverySecondTap) {
  Build(5);
  // Carriers go out from the first frame on, each with one skin.
  te.Step(2);
  auto out = [&] {
    int n = 0;
    for (auto& c : master->peopleWithStars) n += c->IsOut();
    return n + master->personWithJunk->IsOut();
  };
  EXPECT_GE(out(), 1);
  EXPECT_EQ(master->skins.size() + out(), 3u);
  for (int round = 0; round < 20; ++round) {
    master->CallDummyWithJunk();
    master->CallOneDummy();
    // Every carrier out holds one skin; the rest are in the pool.
    EXPECT_EQ(master->skins.size() + out(), 3u) << round;
  }
  EXPECT_EQ(out(), 3);

  DummyAstronomer* junk = master->personWithJunk.get();
  master->AddWeakAstronomer(junk);
  std::vector<float> multipliers;
  for (int tap = 0; tap < 4; ++tap) {
    junk->ClickedBeforeThrow(junk);
    multipliers.push_back(junk->NextForceMultiplier);
    junk->NextForceMultiplier = 1;
  }
  EXPECT_EQ(multipliers, (std::vector<float>{1, 0.5f, 1, 0.5f}));
}

}  // namespace
