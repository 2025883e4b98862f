#include "game/foundation/scenes/rate_me_offer.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/find.h"
#include "engine/ui/button.h"
#include "framework/scene_management/scene_loader_base.h"
#include "services/rate_me/rate_me_menu_lines.h"
#include "services/rate_me/rate_me_module.h"
#include "tests/game/foundation/game_fixture.h"

using namespace Vexo;
using RateMePlugin::RateMeModule;
using RateMePlugin::RateMeOffer;
using SceneManagement::SceneLoaderBase;

namespace {

engine::testing::TestEngineOptions AndroidGame() {
  auto o = game_test::GameOptions();
  o.platform = "android";
  return o;
}

std::string SceneNow() { return SceneLoaderBase::GetCurrentSceneName(); }

bool Open(engine::testing::TestEngine& te, const std::string& scene) {
  SceneLoaderBase::SwitchToScene(scene);
  return te.StepUntil([&] { return game_test::Idle() && SceneNow() == scene; }, 600);
}

void Press(const char* object) {
  engine::SceneObject* o = engine::FindObject(object);
  ASSERT_NE(o, nullptr) << object;
  o->GetComponent<engine::Button>()->Press();
}

int Counter() { return engine::Prefs::GetInt(RateMeOffer::counterKey, -1); }

}  // namespace

// From the main menu the fourth counted activity passes and the count starts
// again; scenes outside the count leave it as it is; a pass that fails the
// other conditions still restarts the count.
TEST(RateMeOfferTest, CountsFinishedActivities) {
  struct Step {
    const char* left;
    int count;
    bool passes;
  };
  struct Case {
    const char* name;
    bool offline;
    std::vector<Step> steps;
  } cases[] = {
      {"online",
       false,
       {{"ShopSelection", 0, false},
        {"ProSelection", 0, false},
        {"Clock", 0, false},
        {"Loc1", 1, false},
        {"Loc2", 2, false},
        {"Warehouse", 0, true},
        {"Lunch", 1, false}}},
      // The teacher's room counts too.
      {"offline",
       true,
       {{"Loc1", 0, false}, {"Loc2", 1, false}, {"Kassa", 2, false}, {"Lunch", 0, false}, {"Teacher", 1, false}}},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = AndroidGame();
    o.load_start_scene = false;
    o.offline = c.offline;
    engine::testing::TestEngine te(o);
    auto offer = SceneLoaderBase::FindOffer<RateMeOffer>();
    ASSERT_TRUE(offer);
    EXPECT_FALSE(offer->IsEmpty());
    engine::Prefs::SetInt(RateMeOffer::counterKey, -1);  // as the main menu leaves it
    for (auto& s : c.steps) {
      SCOPED_TRACE(s.left);
      EXPECT_EQ(offer->CanBeShown(s.left), s.passes);
      EXPECT_EQ(Counter(), s.count);
    }
  }
}

// The change after a counted activity goes through "RateMeScene"; closing
// the dialogue takes the child on to the scene asked for, and for the next
// 65 s the offer is not even asked, so the count stands still.
TEST(RateMeOfferTest, RedirectsThroughTheDialogueAndGoesOn) {
  engine::testing::TestEngine te(AndroidGame());
  ASSERT_TRUE(game_test::Settle(te));
  ASSERT_TRUE(Open(te, "ShopSelection"));
  engine::Prefs::SetInt(RateMeOffer::counterKey, 2);
  SceneLoaderBase::SwitchToScene("Clock");
  ASSERT_TRUE(te.StepUntil([] { return game_test::Idle() && SceneNow() == "RateMeScene"; }, 600));
  EXPECT_TRUE(RateMeModule::IsVisible());
  EXPECT_EQ(Counter(), 0);
  te.StepSeconds(1);
  Press("Close Button");
  ASSERT_TRUE(te.StepUntil([] { return game_test::Idle() && SceneNow() == "Clock"; }, 600));
  EXPECT_FALSE(RateMeModule::IsVisible());
  EXPECT_EQ(RateMeModule::countOfCloseDialog(), 1);

  ASSERT_TRUE(Open(te, "ShopSelection"));
  ASSERT_TRUE(Open(te, "Clock"));
  EXPECT_EQ(Counter(), 0) << "within 65 s of the dialogue";
  te.StepSeconds(66);
  ASSERT_TRUE(Open(te, "ShopSelection"));
  ASSERT_TRUE(Open(te, "Clock"));
  EXPECT_EQ(Counter(), 1);
}

// A dialogue reached without the offer (a direct start, a scene link) leaves
// for the first scene when it is done instead of staying on the dimmed panel.
TEST(RateMeOfferTest, DialogueWithoutTheOfferClosesToTheFirstScene) {
  for (const char* how : {"close", "positive star"}) {
    SCOPED_TRACE(how);
    engine::testing::TestEngine te(AndroidGame());
    ASSERT_TRUE(game_test::Settle(te));
    ASSERT_TRUE(Open(te, "RateMeScene"));
    te.Step();
    engine::Object* holder = engine::SceneObject::Create("Start Show");
    static_cast<engine::SceneObject*>(holder)->AddComponent<RateMePlugin::C_StartShowRateMe>();
    te.Step(2);
    EXPECT_TRUE(RateMeModule::IsVisible());
    if (std::string(how) == "close")
      Press("Close Button");
    else
      Press("Star 5");
    ASSERT_TRUE(te.StepUntil([] { return game_test::Idle() && SceneNow() == "MainMenu"; }, 600));
    EXPECT_FALSE(RateMeModule::IsVisible());
  }
}

// What the hidden debug menu tells of the offer, on a device and off it.
TEST(RateMeOfferTest, HiddenMenuInformation) {
  {
    engine::testing::TestEngine te(AndroidGame());
    std::string info = RateMePlugin::RateMeMenuInfo();
    EXPECT_EQ(info.rfind("Rate Me after: <b>Astronomer BeforeLunch CatchPpl ", 0), 0u) << info;
    EXPECT_NE(info.find(" ProSelection "), std::string::npos);
    EXPECT_NE(info.find("</b>scenes. With interval: <b>65</b> sec\n"), std::string::npos) << info;
  }
  engine::testing::TestEngine desktop(game_test::GameOptions());
  EXPECT_EQ(RateMePlugin::RateMeMenuInfo(), "Rate Me is <b>disabled!</b>\n");
}
