/*
 * Watches the button's scale to check that its punch effect repeats while the component is enabled
 * and ends once it is disabled.
 */
#include "game/foundation/behaviours/ads_button_effects.h"

#include <gtest/gtest.h>

#include "engine/scene/find.h"
#include "tests/support/test_engine.h"

namespace {
float Scale(engine::SceneObject* o) { return o->transform()->local_scale().x; }
}  // namespace

// A punch at once, then one every 5 s; disabled, the loop stops and the button rests.
TEST(ADSButtonEffectsTest, PunchesRepeatWhileEnabledOnly) {
  engine::testing::TestEngine te;
  te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "Button", "components": [{"type": "ADSButtonEffects"}]}]})");
  auto* button = engine::FindObject("Button");
  auto* effects = button->GetComponent<ADSButtonEffects>();
  te.StepSeconds(0.2f);
  EXPECT_NE(Scale(button), 1.0f) << "the first punch";
  te.StepSeconds(3.5f);
  EXPECT_FLOAT_EQ(Scale(button), 1.0f) << "three short punches, then rest";
  // The total is now 0.2 + 3.5 + 1.5 = 5.2 s, just inside the second round.
  te.StepSeconds(1.5f);
  EXPECT_NE(Scale(button), 1.0f) << "the repeat 5 s after enabling";

  effects->set_enabled(false);
  te.Step();
  EXPECT_FLOAT_EQ(Scale(button), 1.0f);
  // Long enough for two more rounds of the 5 s repeat.
  te.StepSeconds(11);
  EXPECT_FLOAT_EQ(Scale(button), 1.0f) << "no loop left running";
}
