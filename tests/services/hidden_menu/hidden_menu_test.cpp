#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/ads_settings.h"
#include "engine/platform/system_info.h"
#include "engine/scene/find.h"
#include "engine/scene/scene_manager.h"
#include "services/ads/ads_manager.h"
#include "services/ads/banner_lifecycle.h"
#include "services/hidden_menu/access_gate_window.h"
#include "services/hidden_menu/hidden_information.h"
#include "services/hidden_menu/hidden_menu_ads_extension.h"
#include "services/hidden_menu/hidden_menu_extension.h"
#include "services/hidden_menu/hidden_window.h"
#include "tests/support/test_engine.h"

using engine::testing::TestEngine;
using Vexo::HiddenInformation;
using Vexo::HiddenMenuContext;
using Vexo::HiddenMenuExtension;
using Vexo::HiddenWindow;
using Vexo::Utility::AccessGateWindow;

namespace {
// Test blocks around the real ones: one that fails part-way and one that
// records the height it was given.
float g_height_seen = -1;
bool g_throw = false;
void ThrowingBlock() {
  if (!g_throw) return;
  HiddenMenuContext::set_block_height(HiddenMenuContext::block_height() + 500);
  throw std::runtime_error("block failed");
}
VEXO_HIDDEN_MENU_EXTENSION(ThrowingBlock, HiddenMenuExtension::GUIBlock, 50);
void RecordingBlock() { g_height_seen = HiddenMenuContext::block_height(); }
VEXO_HIDDEN_MENU_EXTENSION(RecordingBlock, HiddenMenuExtension::GUIBlock, 40);

const char* kSpotScene = R"({"objects": [
  {"id": 1, "name": "Spot", "components": [{"type": "HiddenInformation", "passValue": "1234"}]}]})";

HiddenInformation* LoadSpot(TestEngine& te) {
  // A scene of the build, so the gate's cancel can load it back.
  te.LoadSceneJson(kSpotScene, "TestScene");
  return engine::FindObject("Spot")->GetComponent<HiddenInformation>();
}

bool InMenuScene() {
  auto* s = engine::SceneManager::GetActiveScene();
  return s && s->name() == HiddenInformation::menuSceneName;
}
}  // namespace

// Six taps within 8 s of game time open the gate; a series that runs out starts again.
TEST(HiddenInformationTest, SixTapsWithinEightSeconds) {
  struct Case {
    const char* name;
    std::vector<float> gaps;  // seconds before each tap
    bool opens;
  };
  const Case cases[] = {
      {"five taps", {0, 1, 1, 1, 1}, false},
      {"six quick taps", {0, 1, 1, 1, 1, 1}, true},
      {"sixth after the window", {0, 1, 1, 1, 1, 4.5f}, false},
      {"series restarted, then six", {0, 1, 1, 1, 1, 4.5f, 0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestEngine te;
    HiddenInformation* spot = LoadSpot(te);
    for (float gap : c.gaps) {
      te.StepSeconds(gap);
      if (!InMenuScene()) spot->Tap();
    }
    te.Step(2);
    EXPECT_EQ(InMenuScene(), c.opens);
  }
}

// The code comes from the scene data; the gate's digit buttons type it.
TEST(AccessGateWindowTest, CodeFromConfiguration) {
  TestEngine te;
  HiddenInformation* spot = LoadSpot(te);
  for (int i = 0; i < HiddenInformation::tapsToOpen; ++i) spot->Tap();
  ASSERT_TRUE(te.StepUntil(InMenuScene, 10));
  te.Step();
  auto* canvas = engine::FindObject("SimpleCanvas");
  ASSERT_NE(canvas, nullptr);
  ASSERT_NE(engine::FindObject("Camera"), nullptr);

  AccessGateWindow* gate = AccessGateWindow::current();
  ASSERT_NE(gate, nullptr);
  for (const char* code : {"4829", "12", "43210"}) {
    SCOPED_TRACE(code);
    for (const char* d = code; *d; ++d) gate->TypeDigit(*d);
    gate->CheckValidPassword();
    EXPECT_EQ(HiddenWindow::current(), nullptr);  // wrong: the gate stays, no message
    EXPECT_EQ(AccessGateWindow::current(), gate);
    for (int i = 0; i < 6; ++i) gate->EraseDigit();
  }
  for (char d : std::string("1234")) gate->TypeDigit(d);
  gate->CheckValidPassword();
  ASSERT_NE(HiddenWindow::current(), nullptr);
  EXPECT_EQ(HiddenWindow::current()->backToSceneName, "TestScene");
  te.Step(2);
  EXPECT_EQ(AccessGateWindow::current(), nullptr);

  // A code that is not four digits opens nothing.
  te.LoadSceneJson(R"({"objects": [{"id": 1, "name": "Spot", "components": [{"type": "HiddenInformation"}]}]})",
                   "TestScene");
  auto* bare = engine::FindObject("Spot")->GetComponent<HiddenInformation>();
  EXPECT_FALSE(bare->ShowAccessWindow());
  te.Step(3);
  EXPECT_FALSE(InMenuScene());
}

TEST(AccessGateWindowTest, CancelReturnsToTheSceneLeft) {
  TestEngine te;
  HiddenInformation* spot = LoadSpot(te);
  ASSERT_TRUE(spot->ShowAccessWindow());
  ASSERT_TRUE(te.StepUntil(InMenuScene, 10));
  std::string opened_for;
  AccessGateWindow* gate = AccessGateWindow::Open(
      "1234", [&](const std::string& s) { opened_for = s; }, "TestScene", true);
  gate->CancelGate();
  te.Step(3);
  EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "TestScene");
  EXPECT_EQ(opened_for, "");
}

namespace {
struct MenuFixture {
  TestEngine te{[] {
    engine::testing::TestEngineOptions o;
    o.platform = "android";
    return o;
  }()};
  HiddenWindow* menu = nullptr;
  void Open() {
    menu = HiddenWindow::Open("TestScene");
    ASSERT_TRUE(te.StepUntil([this] { return menu->built; }, 20));
  }
};
}  // namespace

// The extensions are found at run time in priority order, including the ads
// block and the framework's own lines; a failing block leaves the height as it was.
// The hardware line names what the platform reports and says "unknown" for the rest.
TEST(HiddenWindowTest, CoreLineHasTheFrequencyAndGraphicsMemoryOrUnknown) {
  const std::string info = HiddenWindow::BaseInfo();
  const int mhz = engine::SystemInfo::ProcessorFrequencyMHz();
  const int gpu = engine::SystemInfo::GraphicsMemoryMB();
  EXPECT_NE(info.find("x" + (mhz > 0 ? std::to_string(mhz) + "MHz " : std::string("unknown MHz "))), std::string::npos)
      << info;
  EXPECT_NE(info.find(" GPU: " + (gpu > 0 ? std::to_string(gpu) + "MB\n" : std::string("unknown\n"))),
            std::string::npos)
      << info;
}

TEST(HiddenWindowTest, ExtensionsFoundInPriorityOrder) {
  auto list = HiddenWindow::FindExtensions();
  auto find = [&](const std::string& name) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i].name == name) return static_cast<int>(i);
    return -1;
  };
  for (const char* name : {"HiddenMenuAdsExtension::AddAdsInfo", "HiddenMenuAdsExtension::OnCreateMenu",
                           "HiddenMenuAdsExtension::OnClosedMenu", "AddDebugToggleToHiddenMenu", "ThrowingBlock"})
    EXPECT_GE(find(name), 0) << name;
  for (size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1].priority, list[i].priority);
  EXPECT_LT(find("ThrowingBlock"), find("RecordingBlock"));

  float before_failure = -1;
  {
    g_throw = false;
    MenuFixture f;
    f.te.LoadSceneJson(R"({"objects": []})", "TestScene");
    f.Open();
    before_failure = g_height_seen;
  }
  g_throw = true;
  MenuFixture f;
  f.te.LoadSceneJson(R"({"objects": []})", "TestScene");
  f.Open();
  g_throw = false;
  EXPECT_EQ(g_height_seen, before_failure);
  EXPECT_TRUE(f.te.HasLogContaining("Hidden menu attach GUIBlock extension failed. Target: ThrowingBlock"));
  EXPECT_TRUE(HiddenInformation::isOpened);
}

// The ads block sets the interstitial interval to 0 while the menu is open,
// and puts it back on close and also when the menu goes without closing.
TEST(HiddenMenuAdsExtensionTest, IntervalRestoredOnCloseAndOnDestroy) {
  for (bool close : {true, false}) {
    SCOPED_TRACE(close ? "closed" : "destroyed");
    MenuFixture f;
    f.te.LoadSceneJson(R"({"objects": []})", "TestScene");
    engine::AdsSettings::set_interstitial_interval(45);
    f.Open();
    ASSERT_NE(Vexo::ADS::HiddenMenuAdsExtension::instance(), nullptr);
    EXPECT_EQ(engine::AdsSettings::interstitial_interval(), 0);
    if (close)
      f.menu->CloseWindow();
    else
      engine::Destroy(engine::FindObject("SimpleCanvas"));
    f.te.Step(3);
    EXPECT_EQ(engine::AdsSettings::interstitial_interval(), 45);
    EXPECT_EQ(Vexo::ADS::HiddenMenuAdsExtension::instance(), nullptr);
    if (close) {
      EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), "TestScene");
    }
  }
}

namespace {
// The menu over a built manager with every format ready and the banner lifecycle installed.
struct AdsMenuFixture : MenuFixture {
  Vexo::ADS::HiddenMenuAdsExtension* block = nullptr;
  explicit AdsMenuFixture(bool banner_lifecycle = false) {
    te.LoadSceneJson(R"({"objects": []})", "TestScene");
    engine::AdsSdk::SetAutoLoad(false);
    Vexo::ADS::AdsManager::CreateManager();
    if (banner_lifecycle) Vexo::ADS::Core::BaseBannerLifecycle::Install<Vexo::ADS::Core::SmallBannerAdLifecycle>();
    for (auto type : {engine::AdType::Interstitial, engine::AdType::Rewarded}) engine::AdsSdk::SetReady(type, true);
    engine::AdsSdk::SetBannerLoaded(true);
    engine::AdsSettings::set_interstitial_interval(30);  // the menu lifts it
    te.Step(3);
    Open();
    block = Vexo::ADS::HiddenMenuAdsExtension::instance();
  }
  std::string Status(engine::AdType type) { return block->adFormats[static_cast<int>(type)].adStatus->text; }
  std::string LastNetwork(engine::AdType type) {
    return block->adFormats[static_cast<int>(type)].lastAdNetwork->text();
  }
};
}  // namespace

// The block's rows follow the SDK's events: a rewarded video closed early is a
// failed reward, one watched to the end a received one; two interstitials in a
// row both show, as the interval is 0.
TEST(HiddenMenuAdsExtensionTest, RowsFollowTheShows) {
  using engine::AdShowScript;
  using engine::AdType;
  AdsMenuFixture f;
  ASSERT_NE(f.block, nullptr);
  EXPECT_EQ(f.LastNetwork(AdType::Interstitial), "Last Interstitial information not found");
  struct Case {
    AdShowScript::Outcome outcome;
    const char* status;
  };
  for (Case c : {Case{AdShowScript::Outcome::CloseEarly, "Reward failed"},
                 Case{AdShowScript::Outcome::Complete, "Reward received"}}) {
    SCOPED_TRACE(c.status);
    AdShowScript script;
    script.outcome = c.outcome;
    engine::AdsSdk::Script(AdType::Rewarded, script);
    engine::AdsSdk::SetReady(AdType::Rewarded, true);
    f.te.Step(2);
    Vexo::ADS::AdsManager::ShowRewardedVideoAd();
    f.te.Step(10);
    EXPECT_EQ(f.Status(AdType::Rewarded), c.status);
  }
  engine::AdsSettings::RestartInterstitialInterval();
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    engine::AdsSdk::Script(AdType::Interstitial, AdShowScript{});
    engine::AdsSdk::SetReady(AdType::Interstitial, true);
    f.te.Step(2);
    int shown = 0;
    Vexo::ADS::AdsManager::OnInterstitialShown() += engine::Delegate<void()>(&shown, [&] { ++shown; });
    Vexo::ADS::AdsManager::ShowInterstitial();
    f.te.Step(10);
    Vexo::ADS::AdsManager::OnInterstitialShown() -= engine::Delegate<void()>(&shown, [] {});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(f.Status(AdType::Interstitial), "Completed");
  }
}

// "Ad Bot|Top" moves the banner to the same place on the other side; the side buttons keep the side.
TEST(HiddenMenuAdsExtensionTest, BannerSideMovesByThreePositions) {
  using engine::AdPosition;
  AdsMenuFixture f(true);
  ASSERT_NE(f.block, nullptr);
  Vexo::ADS::AdsManager::SetBannerPosition(AdPosition::TopRight);
  f.te.Step(2);
  ASSERT_EQ(Vexo::ADS::AdsManager::GetAdPos(), AdPosition::TopRight);
  f.block->OnBannerSideToggle(true);
  f.te.Step(2);
  EXPECT_EQ(Vexo::ADS::AdsManager::GetAdPos(), AdPosition::BottomRight);
  // The menu leaves the bottom 17 % to the banner.
  EXPECT_FLOAT_EQ(HiddenWindow::current()->mainScrollRect->anchor_min.y, 0.17f);
  f.block->bannerDownToggle->SetIsOnWithoutNotify(true);
  f.block->SetBannerSide(AdPosition::TopLeft);
  f.te.Step(2);
  EXPECT_EQ(Vexo::ADS::AdsManager::GetAdPos(), AdPosition::BottomLeft);
  f.block->OnBannerSideToggle(false);
  f.te.Step(2);
  EXPECT_EQ(Vexo::ADS::AdsManager::GetAdPos(), AdPosition::TopLeft);
  EXPECT_FLOAT_EQ(HiddenWindow::current()->mainScrollRect->anchor_max.y, 0.83f);
}
