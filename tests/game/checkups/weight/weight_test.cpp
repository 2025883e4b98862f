#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/scene/find.h"
#include "game/checkups/weight/weight_master.h"
#include "game/foundation/progress/game_progress.h"
#include "tests/game/day_cycle/day_fixture.h"

namespace {

TEST(WeightTest, TheDisplayCountsUpOnceToTheWeightAndTheTestEndsOnceAtTheHub) {
  engine::testing::TestEngine te{game_test::GameOptions()};
  ASSERT_TRUE(game_test::Settle(te));
  int before = GameProgress::GetCounter();
  ASSERT_TRUE(day_test::Open(te, Vexo::Scenes::Weight));
  WeightMaster* m = WeightMaster::Instance();
  ASSERT_NE(m, nullptr);
  WeightDummy* patient = m->SelectedPatient();
  ASSERT_NE(patient, nullptr);
  EXPECT_EQ(m->textMesh->text, "0");
  te.StepSeconds(8);  // the patient steps on, the panel slides in

  auto* pick = engine::FindObject("Scale pink")->GetComponent<WeightButton>();
  pick->Button_SelectThisWeight();
  engine::Sprite* chosen = m->selectedWeights->sprite.get();
  EXPECT_EQ(chosen, pick->GetSprite());
  engine::FindObject("Scale blue")->GetComponent<WeightButton>()->Button_SelectThisWeight();
  EXPECT_EQ(m->selectedWeights->sprite.get(), chosen);  // one pick per test
  te.StepSeconds(1.5f);
  EXPECT_NEAR(m->weightThing->position().y, m->weightThingPoint->position().y, 1e-4);  // the button in reach

  auto* start = engine::FindObject("Start Button")->GetComponent<WeightCButton>();
  EXPECT_TRUE(start->Pulsing());
  start->Press();
  start->Press();  // counted once; the second press still shrinks the button
  EXPECT_TRUE(m->Counting());
  EXPECT_FALSE(start->Pulsing());

  // Whole numbers only, rising, never past the weight.
  std::set<std::string> shown;
  int last = 0;
  bool whole = true, rising = true;
  te.StepUntil(
      [&] {
        const std::string& t = m->textMesh->text;
        shown.insert(t);
        whole = whole && !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
        int v = whole ? std::stoi(t) : 0;
        rising = rising && v >= last && v <= patient->Weight();
        last = v;
        return v == patient->Weight();
      },
      60 * 5);
  EXPECT_TRUE(whole);
  EXPECT_TRUE(rising);
  EXPECT_EQ(m->textMesh->text, std::to_string(patient->Weight()));
  EXPECT_GT(shown.size(), 5u);
  EXPECT_EQ(start->transform()->local_scale().x, 0);

  // The patient reacts after the first piece of the weight, while the rest is still to say.
  ASSERT_GE(patient->AudioIndices().size(), 2u);
  ASSERT_TRUE(te.StepUntil([&] { return patient->GetAnimatorTransition(patient->TransitionName()); }, 60 * 20));
  EXPECT_FALSE(m->Ended());
  EXPECT_TRUE(m->lumox->GetAnimatorTransition("Talk"));

  m->StartCounting();  // a late press starts no second count
  ASSERT_TRUE(te.StepUntil([] { return day_test::SceneNow() == "Clock" && game_test::Idle(); }, 60 * 20));
  EXPECT_EQ(GameProgress::GetCounter(), before + 1);
}

}  // namespace
