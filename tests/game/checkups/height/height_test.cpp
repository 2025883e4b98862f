#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/skeleton/attachment.h"
#include "engine/skeleton/skeleton_animation.h"
#include "engine/ui/canvas.h"
#include "game/checkups/height/height_master.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

TEST(HeightRuler, ValueAlongTheTrackIsHeldToItsEnds) {
  struct Case {
    float y, want;
  };
  // A track from y -2 (value 60) to y 3 (value 160): 20 a unit.
  const Case cases[] = {{-2, 60}, {3, 160}, {0.5f, 110}, {-9, 60}, {9, 160}, {0.495f, 109.9f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    EXPECT_NEAR(MovingRuler::ValueAt(c.y, -2, 3, 60, 160), c.want, 1e-3f);
  }
  EXPECT_NEAR(MovingRuler::ValueAt(3, 3, -2, 160, 60), 160, 1e-3f);  // a track laid top to bottom
  EXPECT_EQ(MovingRuler::ValueAt(1, 1, 1, 60, 160), 60);             // a track of no length: no NaN
}

TEST(HeightRuler, AHeadThatWentThroughTheHeightBetweenTwoFramesReachedIt) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    float from, to;
    int height;
    bool reached;
  };
  const Case cases[] = {
      {100, 109.9f, 110, false},  // short of it
      {100, 110.0f, 110, true},   {100, 110.99f, 110, true},  {120, 110.5f, 110, true},
      {111, 112, 110, false},                                                          // above it all the time
      {100, 130, 110, true},                                                           // a fast sweep up
      {150, 60, 110, true},                                                            // and down
      {109.99f, 111, 110, true},  {nan, 110.2f, 110, true},   {nan, 130, 110, false},  // no frame before
      {100, nan, 110, false},     {100, inf, 110, false},     {-inf, 100, 110, false},
      {3e38f, -3e38f, 110, true}, {3e38f, 2e38f, 110, false},  // huge values: no int conversion
      {-0.5f, 0.5f, 0, true},     {-3, -1.5f, -1, true},      {-3, -2.1f, -1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " for " << c.height);
    EXPECT_EQ(HeightMaster::Reached(c.from, c.to, c.height), c.reached);
  }
}

struct HeightScene {
  engine::testing::TestEngine te{game_test::GameOptions()};
  HeightMaster* m = nullptr;
  MovingRuler* head = nullptr;

  bool OpenAndPickARuler(int seed = -1) {
    if (!game_test::Settle(te)) return false;
    if (seed >= 0) engine::Random::InitState(seed);
    if (!day_test::Open(te, Vexo::Scenes::Height)) return false;
    m = HeightMaster::Instance();
    if (!m) return false;
    head = m->movingRuler.get();
    te.StepSeconds(8);  // the patient walks in and the panel slides in
    m->SelectRuler(m->selectedRuler->sprite.get(), head->renderer->sprite.get());
    return te.StepUntil([&] { return head->Interactable; }, 900);
  }
  // The head put at a value along its track, the way a drag does.
  void DragToValue(float value) {
    float y0 = head->firstPosition->position().y, y1 = head->secondPosition->position().y;
    float y = y0 + (value - head->firstValue) / (head->secondValue - head->firstValue) * (y1 - y0);
    head->OnPointerDrag();  // the finger goes while the head moves
    head->DragTo({head->transform()->position().x, y, 0});
    te.StepSeconds(0.1f);
  }
  float ValueAt(float y) const {
    return MovingRuler::ValueAt(y, head->firstPosition->position().y, head->secondPosition->position().y,
                                head->firstValue, head->secondValue);
  }
  // The world height of the top of the patient's drawn head: the head slot's
  // quad, less the clear rows above the art in its sprite.
  float HeadTop() const {
    auto* skin = m->SelectedPatient()->scene_object()->GetComponent<engine::SkeletonAnimation>();
    engine::Slot* slot = skin->skeleton()->FindSlot("head");
    auto* ra = dynamic_cast<engine::RegionAttachment*>(slot->attachment());
    const engine::Rect& r = ra->region.rect;
    int clear = 0;
    auto opaque_row = [&](int y) {
      for (int x = 0; x < static_cast<int>(r.width); ++x)
        if (ra->region.texture->GetPixel(static_cast<int>(r.x) + x, y).a > 0.5f) return true;
      return false;
    };
    while (clear < r.height && !opaque_row(static_cast<int>(r.y) + clear)) ++clear;
    float f = clear / r.height;
    engine::Vector2 c[4];  // bottom-left, top-left, top-right, bottom-right
    ra->ComputeLocalCorners(c);
    engine::Matrix4x4 world = skin->transform()->local_to_world();
    float top = -1e9f;
    for (auto [t, b] : {std::pair{c[1], c[0]}, std::pair{c[2], c[3]}}) {
      engine::Vector2 p = slot->bone()->LocalToWorld(t + (b - t) * f);
      top = std::max(top, world.MultiplyPoint({p.x, p.y, 0}).y);
    }
    return top;
  }
};

TEST(HeightTest, TheWholeNumberUnderTheHeadEndsTheTestOnceAndALateRulerPressChangesNothing) {
  HeightScene s;
  int before = GameProgress::GetCounter();
  ASSERT_TRUE(s.OpenAndPickARuler());
  int tall = s.m->SelectedPatient()->Height();
  EXPECT_TRUE(s.m->FingerShown());  // the drag hint as soon as the head can move

  s.DragToValue(tall - 0.1f);  // shown rounded up, but not the height yet
  EXPECT_EQ(s.head->text->text, std::to_string(tall));
  EXPECT_FALSE(s.m->Ended());
  EXPECT_TRUE(s.head->Interactable);

  // Far past the track's top: the head stays on its track.
  s.head->DragTo({40, 40, 0});
  EXPECT_EQ(s.head->transform()->position().y, s.head->secondPosition->position().y);
  EXPECT_EQ(s.head->transform()->position().x, s.head->secondPosition->position().x);
  s.te.StepSeconds(0.1f);

  s.DragToValue(tall + 0.6f);  // rounds to the next number, yet the whole number is the height
  EXPECT_TRUE(s.m->Ended());
  EXPECT_FALSE(s.head->Interactable);
  EXPECT_FALSE(s.m->FingerShown());

  s.m->SelectRuler(s.m->selectedRuler->sprite.get(), s.head->renderer->sprite.get());
  s.m->FinishScene();
  s.te.StepSeconds(4);
  EXPECT_FALSE(s.head->Interactable);
  EXPECT_FALSE(s.m->FingerShown());
  ASSERT_TRUE(s.te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 1800));
  EXPECT_EQ(GameProgress::GetCounter(), before + 1);
}

TEST(HeightTest, TheDragHintComesBackTwoSecondsAfterTheLastDrag) {
  HeightScene s;
  ASSERT_TRUE(s.OpenAndPickARuler());
  s.DragToValue(s.head->firstValue);
  EXPECT_FALSE(s.m->FingerShown());
  EXPECT_EQ(s.m->finger->State(), "Hide");
  s.te.StepSeconds(1.7f);
  EXPECT_FALSE(s.m->FingerShown());
  s.te.StepSeconds(0.4f);
  EXPECT_EQ(s.m->finger->State(), "Swipe");
}

// Each patient is drawn in turn (by the seed); the head dragged up from the
// bottom of its track, slowly (a small step a frame) or in one fast sweep,
// ends the test once it stands at the top of the patient's head, not before.
TEST(HeightTest, EveryPatientEndsWithTheRulerAtTheTopOfItsHeadBySlowAndFastDrags) {
  std::set<std::string> seen;
  for (int seed = 1; seed < 40 && seen.size() < 6; ++seed) {
    for (bool fast : {false, true}) {
      HeightScene s;
      ASSERT_TRUE(s.OpenAndPickARuler(seed));
      std::string who = s.m->SelectedPatient()->scene_object()->name() + (fast ? " fast" : " slow");
      if (!seen.insert(who).second) continue;
      SCOPED_TRACE(who);
      float top = s.HeadTop(), bottom = s.head->firstPosition->position().y, x = s.head->transform()->position().x;
      // The reading there is the height (the idle's breath and nod lift the crown by up to 5 cm).
      int tall = s.m->SelectedPatient()->Height();
      EXPECT_GE(s.ValueAt(top), tall);
      EXPECT_LT(s.ValueAt(top), tall + 6);
      float below = top - 0.2f;  // 8 cm short of the crown
      if (fast) {
        s.head->OnPointerDrag();
        s.head->DragTo({x, below, 0});
        s.te.Step(1);
        EXPECT_FALSE(s.m->Ended());
        s.head->DragTo({x, bottom, 0});
        s.te.Step(1);
        s.head->DragTo({x, top + 2.0f, 0});  // past the head and on, in one frame
        s.te.Step(1);
      } else {
        for (float y = bottom; y < below; y += 0.01f) {
          s.head->DragTo({x, y, 0});
          s.te.Step(1);
        }
        EXPECT_FALSE(s.m->Ended());
        for (float y = below; y <= s.HeadTop() && !s.m->Ended(); y += 0.01f) {
          s.head->DragTo({x, y, 0});
          s.te.Step(1);
        }
      }
      EXPECT_TRUE(s.m->Ended());
    }
  }
  EXPECT_EQ(seen.size(), 6u);
}

// The slider form in the scene in place of the dragged head: a value above the
// height shows that value and re-arms the hint; at or below it the height shows,
// the test ends and the slider takes no more input. The read-out shows the head's value.
TEST(HeightTest, TheSliderFormEndsTheTestAtOrBelowTheHeight) {
  HeightScene s;
  ASSERT_TRUE(s.OpenAndPickARuler());
  int tall = s.m->SelectedPatient()->Height();
  auto* o = engine::SceneObject::Create("Slider Ruler");
  auto* slider = o->AddComponent<engine::Slider>();
  slider->min_value = 40;
  slider->max_value = 260;
  slider->SetValueWithoutNotify(260);
  auto* ruler = o->AddComponent<Ruler>();
  ruler->slider = engine::Ref<engine::Slider>(slider);
  ruler->text = engine::Ref<engine::Text>(engine::SceneObject::Create("Slider Text")->AddComponent<engine::Text>());
  auto* readout = engine::SceneObject::Create("Read-out")->AddComponent<testMaster>();
  readout->text = engine::Ref<engine::Text>(engine::SceneObject::Create("Read-out Text")->AddComponent<engine::Text>());
  readout->ruler = engine::Ref<MovingRuler>(s.head);
  s.te.Step(2);
  EXPECT_EQ(readout->text->text, "Current value: 40");

  slider->set_value(tall + 1.0f);  // one above: the value shows, the hint waits again
  EXPECT_EQ(ruler->text->text, std::to_string(tall + 1));
  EXPECT_FALSE(s.m->Ended());
  EXPECT_FALSE(s.m->FingerShown());
  s.te.StepSeconds(2.1f);
  EXPECT_TRUE(s.m->FingerShown());

  slider->set_value(tall + 0.9f);  // its whole number is the height
  EXPECT_TRUE(s.m->Ended());
  EXPECT_EQ(ruler->text->text, std::to_string(tall));
  EXPECT_FALSE(slider->interactable);
}

}  // namespace
