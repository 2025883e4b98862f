#include "framework/ui/wait_allow_internet.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "framework/ui/service_panels.h"
#include "tests/support/test_engine.h"

using namespace Vexo;
using R = engine::NetworkReachability;
using engine::testing::TestEngine;

namespace {
// One step of the waiter: whether it goes on and whether a dialogue is up.
struct Step {
  bool waits;
  bool dialogue;
};
Step Next(WaitAllowInternet& w) {
  bool waits = w.MoveNext();
  return {waits, w.dialogue() != nullptr};
}
}  // namespace

// The outcomes by network state: no wait on an allowed network, and a dialogue
// only from the second step of a wait.
TEST(WaitAllowInternetTest, StepsByNetworkState) {
  struct Case {
    const char* name;
    R state;
    bool wifi_only;
    bool waits;
  } cases[] = {
      {"Wi-Fi", R::ReachableViaLocalAreaNetwork, true, false},
      {"mobile data allowed", R::ReachableViaCarrierDataNetwork, false, false},
      {"mobile data while Wi-Fi only", R::ReachableViaCarrierDataNetwork, true, true},
      {"offline", R::NotReachable, false, true},
  };
  TestEngine te;
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Application::SetReachability(c.state);
    WaitAllowInternet::isUseWiFiOnly = c.wifi_only;
    WaitAllowInternet w;
    Step first = Next(w);
    EXPECT_EQ(first.waits, c.waits);
    EXPECT_FALSE(first.dialogue);
    if (!c.waits) continue;
    EXPECT_TRUE(Next(w).dialogue);
    EXPECT_TRUE(Next(w).dialogue);
    EXPECT_EQ(WarningPanel::open_count(), 1);  // one dialogue, not one per step
    engine::Application::SetReachability(R::ReachableViaLocalAreaNetwork);
    EXPECT_FALSE(Next(w).waits);  // closes in the step the network comes back
    EXPECT_FALSE(w.dialogue());
    te.Step(60);
  }
}

TEST(WaitAllowInternetTest, CallerConditions) {
  TestEngine te;
  engine::Application::SetReachability(R::NotReachable);
  bool waiting = true, show = true;
  WaitAllowInternet w([&] { return waiting; }, [&] { return show; });
  Next(w);
  EXPECT_TRUE(Next(w).dialogue);
  show = false;
  EXPECT_EQ(Next(w).dialogue, false);
  show = true;
  EXPECT_TRUE(Next(w).dialogue);
  // A change of state replaces the dialogue one step later.
  engine::Application::SetReachability(R::ReachableViaCarrierDataNetwork);
  WaitAllowInternet::isUseWiFiOnly = true;
  EXPECT_FALSE(Next(w).dialogue);
  EXPECT_TRUE(Next(w).dialogue);
  waiting = false;
  EXPECT_FALSE(Next(w).waits);
  EXPECT_FALSE(w.dialogue());
}

// The Wi-Fi dialogue's buttons: cancel and accept with the toggle off allow
// mobile data; accept with it on keeps waiting without a dialogue.
TEST(WaitAllowInternetTest, WifiDialogueChoices) {
  struct Case {
    const char* name;
    bool accept;
    bool toggle_on;
    bool waits_after;
  } cases[] = {{"cancel", false, true, false},
               {"accept, toggle off", true, false, false},
               {"accept, toggle on", true, true, true}};
  engine::testing::TestEngineOptions russian;
  russian.language = "Russian";
  TestEngine te(russian);
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Application::SetReachability(R::ReachableViaCarrierDataNetwork);
    WaitAllowInternet::isUseWiFiOnly = true;
    WaitAllowInternet w;
    Next(w);
    ASSERT_TRUE(Next(w).dialogue);
    WarningPanel* p = w.dialogue();
    EXPECT_EQ(p->warning_text->text, "Рекомендуется использовать только сеть WiFi");
    EXPECT_EQ(p->toggle_text->text, "Использовать WiFi сеть");
    p->toggle->set_is_on(c.toggle_on);
    (c.accept ? p->accept_button : p->cancel_button)->Press();
    EXPECT_EQ(WaitAllowInternet::isUseWiFiOnly, c.waits_after);
    EXPECT_EQ(Next(w).waits, c.waits_after);
    if (c.waits_after) {
      te.Step(60);                         // the closed panel goes
      EXPECT_EQ(Next(w).dialogue, false);  // and no new one: silent until the state changes
      EXPECT_EQ(WarningPanel::open_count(), 0);
    }
    te.Step(60);
  }
}
