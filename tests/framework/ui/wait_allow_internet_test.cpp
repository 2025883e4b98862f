#include "framework/ui/wait_allow_internet.h"

#include <gtest/gtest.h>

#include "engine/core/application.h"
#include "framework/ui/service_panels.h"
#include "tests/support/test_engine.h"

using namespace Vexo;
using R = engine::NetworkReachability;
using engine::testing::TestEngine;

TEST(WaitAllowInternetTest, WaitsForAnAllowedNetworkWithOneDialogue) {
  TestEngine te;
  engine::Application::SetReachability(R::NotReachable);
  bool waiting = true;
  WaitAllowInternet w([&waiting] { return waiting; });
  EXPECT_TRUE(w.MoveNext());
  EXPECT_TRUE(w.dialogue());
  EXPECT_EQ(WaitAllowInternet::LangTextWaitNetworcConnection(), "Waiting for network connection");
  EXPECT_TRUE(w.MoveNext());
  EXPECT_EQ(WarningPanel::open_count(), 1);  // one dialogue, not one per frame

  // Carrier data is allowed while "Wi-Fi only" is off.
  engine::Application::SetReachability(R::ReachableViaCarrierDataNetwork);
  EXPECT_FALSE(w.MoveNext());
  EXPECT_FALSE(w.dialogue());

  WaitAllowInternet::isUseWiFiOnly = true;
  WaitAllowInternet carrier([&waiting] { return waiting; });
  EXPECT_TRUE(carrier.MoveNext());
  EXPECT_TRUE(carrier.dialogue());
  waiting = false;  // the still-waiting question ends it
  EXPECT_FALSE(carrier.MoveNext());

  engine::Application::SetReachability(R::ReachableViaLocalAreaNetwork);
  WaitAllowInternet wifi;
  EXPECT_FALSE(wifi.MoveNext());
}
