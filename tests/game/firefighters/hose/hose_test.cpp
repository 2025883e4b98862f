#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/scene/find.h"
#include "game/day_cycle/selections/pro_selection.h"
#include "game/firefighters/hose/hose_master.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/day_cycle/day_fixture.h"
#include "tests/support/test_engine.h"

namespace {

using engine::Vector2;

// A point at `degrees` clockwise from straight up, `radius` from the centre.
Vector2 Around(Vector2 c, float degrees, float radius = 2) {
  float a = degrees * 3.14159265f / 180;
  return {c.x + radius * std::sin(a), c.y + radius * std::cos(a)};
}

// The pointer pressed at `from` degrees and dragged to `to` in 10-degree steps,
// with a frame after each step when an engine is given.
void Turn(SpinToWin* s, Vector2 c, float from, float to, engine::testing::TestEngine* te = nullptr) {
  s->Press(Around(c, from));
  float step = to > from ? 10.0f : -10.0f;
  for (float a = from + step; step > 0 ? a <= to : a >= to; a += step) {
    s->Drag(Around(c, a));
    if (te) te->Step();
  }
  s->Release();
}

struct Valve {
  engine::testing::TestEngine te;
  SpinToWin* s = nullptr;
  ProgressBar* bar = nullptr;
  int maxRaised = 0, minRaised = 0;
  Vector2 c{3, -1};

  Valve() {
    te.LoadSceneJson(R"({"objects": [
      {"id": 1, "name": "Valve", "position": [3, -1, 0], "components": [
        {"type": "SpinToWin", "toRotate": {"ref": 1}, "bar": {"ref": 2, "component": "ProgressBar"}}]},
      {"id": 2, "name": "Bar", "components": [{"type": "ProgressBar", "progressBar": {"ref": 3}}]},
      {"id": 3, "name": "Fill", "parent": 2, "components": []}]})");
    s = engine::FindObject("Valve")->GetComponent<SpinToWin>();
    bar = engine::FindObject("Bar")->GetComponent<ProgressBar>();
    // Like the game: reaching the end it turns towards stops the valve at once.
    s->AddOnMaxReached({&maxRaised, [this] {
                          ++maxRaised;
                          if (s->Direction() > 0) s->SetInteractable(false);
                        }});
    s->AddOnMinReached({&minRaised, [this] {
                          ++minRaised;
                          if (s->Direction() < 0) s->SetInteractable(false);
                        }});
    te.Step();  // its first frame shows -200
    s->SetInteractable(true);
  }
};

TEST(SpinToWin, AClockwiseCircleRaisesTheValueAndTheWheelNeverTurnsBack) {
  Valve v;
  EXPECT_EQ(v.s->CurrentValue(), -200);
  EXPECT_EQ(v.bar->Value(), 0);

  // Down the right side, then up the left side: the angle falls there and the fall is subtracted.
  // The step across the bottom (175 to 185) joins two mirrored angles and adds nothing.
  Turn(v.s, v.c, 5, 275);
  EXPECT_NEAR(v.s->CurrentValue(), 60, 1e-3);
  v.te.Step();
  EXPECT_NEAR(v.bar->Value(), 260.0f / 400, 1e-4);
  EXPECT_NEAR(v.s->toRotate->local_euler_angles().z, 360 - 60, 1e-2);  // clockwise by the value

  // Against the direction, on either side: nothing moves.
  Turn(v.s, v.c, 275, 185);
  Turn(v.s, v.c, 95, 5);
  EXPECT_NEAR(v.s->CurrentValue(), 60, 1e-3);

  // Past the end: held at +200, raised once; the first step at -200 raised nothing.
  Turn(v.s, v.c, 5, 365);
  EXPECT_EQ(v.s->CurrentValue(), 200);
  EXPECT_EQ(v.maxRaised, 1);
  EXPECT_EQ(v.minRaised, 0);
}

TEST(SpinToWin, AStepNearTheCentreOnlyMovesTheRememberedAngle) {
  Valve v;
  v.s->Press(Around(v.c, 0));
  v.s->Drag(Around(v.c, 135, 1.2f));  // squared distance 1.44, inside 2
  EXPECT_EQ(v.s->CurrentValue(), -200);
  EXPECT_NEAR(v.s->PreviousAngle(), 135, 1e-3);
  // From there, farther out at the same angle: no jump of 135 degrees.
  v.s->Drag(Around(v.c, 135));
  EXPECT_EQ(v.s->CurrentValue(), -200);
  v.s->Drag(Around(v.c, 145));
  EXPECT_NEAR(v.s->CurrentValue(), -190, 1e-3);
}

TEST(SpinToWin, BackwardsTheValueOnlyFallsAndTheBarFillsTheOtherWay) {
  Valve v;
  Turn(v.s, v.c, 5, 725);
  ASSERT_EQ(v.s->CurrentValue(), 200);
  v.s->SetInteractable(true);
  v.s->SetDirection(-1);
  v.te.Step();
  EXPECT_EQ(v.bar->Value(), 0);  // full open is the start of the way back

  Turn(v.s, v.c, 5, 95);  // clockwise: refused
  EXPECT_EQ(v.s->CurrentValue(), 200);
  Turn(v.s, v.c, 355, 255);
  EXPECT_NEAR(v.s->CurrentValue(), 100, 1e-3);
  v.te.Step();
  EXPECT_NEAR(v.bar->Value(), 0.25f, 1e-4);
  Turn(v.s, v.c, 255, -365);
  EXPECT_EQ(v.s->CurrentValue(), -200);
  EXPECT_EQ(v.minRaised, 1);
}

TEST(SpinToWin, APressWhileNotInteractableIsIgnored) {
  Valve v;
  v.s->SetInteractable(false);
  v.s->Press(Around(v.c, 0));
  EXPECT_FALSE(v.s->Clicked());
  v.s->SetInteractable(true);
  v.s->Drag(Around(v.c, 90));  // never pressed
  EXPECT_EQ(v.s->CurrentValue(), -200);
}

// The whole game: both turns with their timers, the views and the way home.
TEST(HoseGame, BothTurnsAreTimedAndTheGameEndsOnceAtTheHub) {
  engine::testing::TestEngine te{game_test::GameOptions()};
  ASSERT_TRUE(game_test::Settle(te));
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::Hose));
  HoseMaster* m = HoseMaster::Instance();
  ASSERT_NE(m, nullptr);
  SpinToWin* s = m->spinToWin.get();
  int before = GameProgress::GetCounter();
  EXPECT_FALSE(m->Split());
  ASSERT_TRUE(te.StepUntil([&] { return s->Interactable(); }, 60 * 40));
  EXPECT_TRUE(m->Split());
  EXPECT_FALSE(m->mainCamera->enabled());
  EXPECT_EQ(m->blackLine->local_scale().y, 1100);

  Dummy* carrier = m->movingDummy.get();
  float start = carrier->transform()->position().x;
  te.StepSeconds(3.2f);
  EXPECT_EQ(m->firstTimer->text->text, "00:03");
  engine::Vector3 c3 = s->toRotate->position();
  Vector2 c{c3.x, c3.y};
  Turn(s, c, 5, 195, &te);  // 190 degrees, the bottom step adding nothing
  te.Step();
  // Half open: the carrier has walked half its way towards the fire.
  EXPECT_NEAR(carrier->transform()->position().x, start - 180.0f / 400 * m->multiplier, 1e-3);
  Turn(s, c, 195, 725, &te);
  EXPECT_FALSE(s->Interactable());
  te.Step();
  EXPECT_FALSE(m->firstTimer->Counting());
  EXPECT_TRUE(m->firstTimer->Blinking());
  EXPECT_EQ(m->firstTimer->text->text, "00:03");
  EXPECT_FALSE(carrier->GetAnimatorTransition("Walk"));

  ASSERT_TRUE(te.StepUntil([&] { return s->Interactable(); }, 60 * 30));
  EXPECT_FALSE(m->firstTimer->Blinking());
  EXPECT_EQ(s->Direction(), -1);
  EXPECT_EQ(m->progressBar->Value(), 0);
  EXPECT_TRUE(m->secondTimer->Counting());
  Turn(s, c, 5, 95);  // the old way round does nothing now
  EXPECT_EQ(s->CurrentValue(), 200);
  te.StepSeconds(1.1f);
  Turn(s, c, 355, -365, &te);
  EXPECT_FALSE(s->Interactable());
  EXPECT_TRUE(m->Ended());
  te.Step();
  EXPECT_EQ(m->secondTimer->text->text, "00:01");
  EXPECT_TRUE(m->secondTimer->Blinking());
  EXPECT_FALSE(m->Split());
  // Back where it took the hose, but for the last step: the valve stops in the step that shuts it.
  EXPECT_NEAR(carrier->transform()->position().x, start, 10.0f / 400 * m->multiplier + 1e-3f);

  // A late turn after the end changes nothing.
  s->SetInteractable(true);
  s->ForceSetValue(-200);
  Turn(s, c, 5, 35);
  s->SetInteractable(false);
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 60 * 20));
  EXPECT_EQ(GameProgress::GetCounter(), before + 1);
}

// The button draws one of the firefighter scenes; each is a way in.
TEST(HoseGame, TheProfessionSelectionsFirefighterButtonLeadsToAFirefighterScene) {
  engine::testing::TestEngine te{game_test::GameOptions()};
  ASSERT_TRUE(game_test::Settle(te));
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::ProSelection));
  ProSelectionButton* button = nullptr;  // its cloud is still closed, so look among the hidden too
  for (auto* b : engine::FindObjectsOfType<ProSelectionButton>(true))
    if (b->scene_object()->name() == "Firefighter Button") button = b;
  ASSERT_NE(button, nullptr);
  button->Button_GoToScene();
  auto firefighters = [] {
    std::string now = day_test::SceneNow();
    return now == "Hose" || now == "CatchPpl" || now == "SavePpl";
  };
  ASSERT_TRUE(te.StepUntil([&] { return firefighters() && game_test::Idle(); }, 60 * 30));
  if (day_test::SceneNow() == "Hose") {
    EXPECT_NE(HoseMaster::Instance(), nullptr);
  }
}

}  // namespace
