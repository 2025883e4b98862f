/*
 * Checks when the small banner is on screen, where it sits and how the collider panel under it
 * keeps taps from the scene. Most tests build an ads manager on an Android engine and play the
 * fade by hand: the lifecycle is told that the screen gets dark, then that it is fully visible,
 * and at that point the rules of the active scene take effect. Game calls, ordered views and
 * full-screen ads are then laid over those rules. The collider tests use a camera on which 100
 * pixels make one world unit.
 */
#include "game/foundation/scenes/small_banner_lifecycle.h"

#include <gtest/gtest.h>

#include "engine/input/pickable.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/mediation_manager.h"
#include "engine/render/camera.h"
#include "engine/scene/find.h"
#include "framework/ui/ordered_views.h"
#include "services/ads/ads_manager.h"
#include "tests/services/ads/ads_fixture.h"
#include "tests/support/test_engine.h"

using namespace Vexo::ADS;
using engine::testing::TestEngine;
using Vexo::OrderedViewsManager;
using Vexo::ADS::Core::BaseBannerLifecycle;

namespace {

// The game's lifecycle in force over a built manager, on an empty scene of the given name.
struct BannerFixture {
  // Declared first, so the engine is running before the constructor body creates the manager.
  TestEngine te{ads_test::Android()};
  BaseBannerLifecycle* life = nullptr;
  BannerFixture() {
    AdsManager::CreateManager();
    // Installs the game's lifecycle only when another type is in force. The pointer is read
    // afterwards, since an install replaces the object.
    if (!dynamic_cast<SmallBannerLifecycle*>(AdsManager::smallBannerLifecycle()))
      BaseBannerLifecycle::Install<SmallBannerLifecycle>();
    life = AdsManager::smallBannerLifecycle();
  }
  // Loads the scene directly, without the scene loader, so both fade calls have to be made here.
  // Without the second one the new scene's rules would not take effect.
  void EnterScene(const std::string& name) {
    te.LoadSceneJson(R"({"objects": []})", name);
    life->OnScreenBeganToGetDark();
    life->OnScreenBecameFullyVisible();
  }
  // Both the real banner view and the lifecycle's own flag have to agree, so a test also fails
  // when the two drift apart.
  bool shown() const { return AdsManager::bannerView()->is_active() && life->visibleNow; }
};

// Stands for any dialogue in the ordered views; only its presence matters.
struct View : Vexo::IOrderedView {
  void OnVisibilityChanged(bool) override {}
};

}  // namespace

TEST(SmallBannerLifecycleTest, VisibilityAndPositionPerScene) {
  struct Case {
    const char* scene;
    bool visible;
    AdPosition position;
  } cases[] = {
      {"InitScene", false, AdPosition::BottomCenter}, {"Clock", false, AdPosition::BottomCenter},
      {"MyClock", false, AdPosition::BottomCenter},   {"Loc2", false, AdPosition::BottomCenter},
      {"Loc1", true, AdPosition::BottomCenter},       {"MainMenu", true, AdPosition::BottomLeft},
      {"HideAndSeek", true, AdPosition::BottomRight}, {"ShopSelection", true, AdPosition::BottomLeft},
      {"TaxInspector", true, AdPosition::BottomLeft},
  };
  BannerFixture f;
  for (auto& c : cases) {
    SCOPED_TRACE(c.scene);
    // Put back before each case, so a position left by the case before cannot pass for this one's:
    // ShopSelection and TaxInspector both expect BottomLeft.
    AdsManager::bannerView()->SetPosition(AdPosition::BottomCenter);
    f.EnterScene(c.scene);
    EXPECT_EQ(f.shown(), c.visible);
    if (c.visible) {
      EXPECT_EQ(AdsManager::GetAdPos(), c.position);
    }
  }
}

// The whole no-show list, each entered from a scene that shows the banner.
TEST(SmallBannerLifecycleTest, EverySceneOfTheNoShowListHidesTheBanner) {
  BannerFixture f;
  for (const char* scene : {"RateMeScene", "Clock", "GoHome", "InSchoolStart", "AstronomerNew", "Loc2", "Astronomer",
                            "TestScene", "SavePpl", "CatchPpl", "Oculist", "MyClock", "ProSelection"}) {
    SCOPED_TRACE(scene);
    // Starting from a visible banner each time proves that the listed scene hides it, and not the
    // one before.
    f.EnterScene("Loc1");
    ASSERT_TRUE(f.shown());
    f.EnterScene(scene);
    EXPECT_FALSE(f.shown());
  }
}

// Game calls override the scene's rules until the next fade; during a fade they wait for its end.
TEST(SmallBannerLifecycleTest, OverridesLastUntilTheSceneEnds) {
  BannerFixture f;
  f.EnterScene("Clock");
  ASSERT_FALSE(f.shown());
  AdsManager::ShowSmallBanner(AdPosition::TopRight);
  EXPECT_TRUE(f.shown());
  EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::TopRight);
  f.EnterScene("Loc1");
  EXPECT_TRUE(f.shown());
  EXPECT_EQ(AdsManager::GetAdPos(), AdPosition::BottomCenter);
  AdsManager::HideSmallBanner();
  EXPECT_FALSE(f.shown());
  f.EnterScene("Loc1");
  EXPECT_TRUE(f.shown()) << "the hide ended with its scene";

  f.life->OnScreenBeganToGetDark();
  EXPECT_FALSE(f.shown());
  AdsManager::ShowSmallBanner();
  EXPECT_FALSE(f.shown()) << "nothing changes while the screen is dark";
  // Clock hides the banner by its own rules, so a visible one after this fade can only come from
  // the call made in the dark.
  f.te.LoadSceneJson(R"({"objects": []})", "Clock");
  f.life->OnScreenBecameFullyVisible();
  EXPECT_TRUE(f.shown()) << "a call made behind the fade applies to the new scene";
}

// Any ordered view above it, or a full-screen ad, hides the banner until it goes.
TEST(SmallBannerLifecycleTest, HiddenByHigherViewsAndFullscreenAds) {
  BannerFixture f;
  f.EnterScene("Loc1");
  ASSERT_TRUE(f.shown());
  View dialogue;
  OrderedViewsManager::AddView(&dialogue, 0);
  EXPECT_FALSE(f.shown());
  OrderedViewsManager::RemoveView(&dialogue);
  EXPECT_TRUE(f.shown());
  // Only the flag is set, no ad runs, so the lifecycle has to react to the change of the flag
  // itself.
  Core::AdsInterop::set_isFullscreenAdVisible(true);
  EXPECT_FALSE(f.shown());
  Core::AdsInterop::set_isFullscreenAdVisible(false);
  EXPECT_TRUE(f.shown());
}

// A replaced lifecycle leaves the ordered views and can no longer switch the banner.
TEST(SmallBannerLifecycleTest, ReplacedLifecycleLetsGo) {
  BannerFixture f;
  f.EnterScene("Loc1");
  ASSERT_TRUE(f.shown());
  // This shared pointer keeps the old lifecycle alive after the install, so that it can still be
  // called below.
  auto old = AdsManager::smallBannerLifecycleShared();
  auto next = BaseBannerLifecycle::Install<Core::SmallBannerAdLifecycle>();
  // shown() reads this pointer, so it has to follow the lifecycle now in force.
  f.life = next.get();
  EXPECT_TRUE(f.shown()) << "the new one keeps the banner up";
  for (auto& n : OrderedViewsManager::nodes()) EXPECT_NE(n.value(), old.get());
  // Late calls to the old object, as a leftover callback might make: hiding must not take the new
  // one's banner down, and showing must not even set the old one's flag.
  old->HideInternal();
  old->OnScreenBeganToGetDark();
  EXPECT_TRUE(AdsManager::bannerView()->is_active());
  old->ShowInternal();
  EXPECT_FALSE(old->visibleNow);
}

// The lifecycle exists even though no manager is built here, so game code can call it on the
// desktop; the request to show simply has no effect.
TEST(SmallBannerLifecycleTest, DesktopNeverShows) {
  TestEngine te;
  auto* life = AdsManager::smallBannerLifecycle();
  ASSERT_NE(life, nullptr);
  life->Show();
  EXPECT_FALSE(life->visibleNow);
  EXPECT_FALSE(AdsManager::GetBannerVisible());
}

// The camera shows 7.2 units over 720 pixels, so 320 x 50 pixels become 3.2 x 0.5 units. A margin
// of 0.2 adds 0.1 to each dimension, giving 3.3 x 0.6. The panel moves to the bottom edge at y
// -3.6, and the offset of 0.25, half the banner's height, lifts the box over the banner.
TEST(BannerPannelColliderTest, CoversTheBannerFromItsAnchor) {
  TestEngine te;  // 1280 x 720
  te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographic_size": 3.6}]},
    {"id": 2, "name": "Banner Panel", "components": [{"type": "BoxCollider2D", "size": [1, 1]},
      {"type": "BannerPannelCollider", "margin": 0.2}]}]})");
  auto* panel = engine::FindObject("Banner Panel")->GetComponent<Core::BannerPannelCollider>();
  panel->BannerUpdated({320, 50}, Core::BannerListener::GetAnchor(AdPosition::BottomCenter));
  auto* box = panel->GetComponent<engine::BoxCollider2D>();
  EXPECT_NEAR(box->size.x, 3.3f, 1e-4);
  EXPECT_NEAR(box->size.y, 0.6f, 1e-4);
  EXPECT_NEAR(box->offset.x, 0, 1e-4);
  EXPECT_NEAR(box->offset.y, 0.25f, 1e-4);
  EXPECT_NEAR(panel->transform()->position().y, -3.6f, 1e-4);
  EXPECT_NEAR(panel->transform()->position().x, 0, 1e-4);
}

// The panel follows the banner: sized over it while it shows, empty once it hides.
TEST(BannerPannelColliderTest, FollowsTheBannerShownAndHidden) {
  BannerFixture f;
  f.te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographic_size": 3.6}]},
    {"id": 2, "name": "Banner Panel", "components": [{"type": "BoxCollider2D", "size": [1, 1]},
      {"type": "BannerPannelCollider", "margin": 0}]}]})",
                     "Loc1");
  auto* box = engine::FindObject("Banner Panel")->GetComponent<engine::BoxCollider2D>();
  // The box is emptied as soon as the screen gets dark, so an invisible banner cannot block taps.
  f.life->OnScreenBeganToGetDark();
  EXPECT_FLOAT_EQ(box->size.y, 0);
  f.life->OnScreenBecameFullyVisible();
  ASSERT_TRUE(f.shown());
  const engine::Vector2 px = AdsManager::GetBannerSizeInPX();
  // With a margin of 0 the height is the banner's pixels divided by 100 and nothing more.
  EXPECT_NEAR(box->size.y, px.y / 100, 1e-4);
  AdsManager::HideSmallBanner();
  EXPECT_FLOAT_EQ(box->size.y, 0);
}

// A tap on the banner stops at the panel in front of the scene; beside the banner
// it reaches what lies there.
TEST(BannerPannelColliderTest, ATapOnTheBannerDoesNotReachTheScene) {
  BannerFixture f;
  f.te.LoadSceneJson(R"({"objects": [
    {"id": 1, "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
     "components": [{"type": "Camera", "orthographic_size": 3.6}]},
    {"id": 2, "name": "Banner Panel", "position": [0, 0, -5], "components": [{"type": "BoxCollider2D"},
      {"type": "BannerPannelCollider", "margin": 0.2}]},
    {"id": 3, "name": "Play Strip", "position": [0, -3.4, 0], "components": [{"type": "BoxCollider2D", "size": [12, 0.6]},
      {"type": "ClickAction"}]}]})",
                     "Loc1");
  f.life->OnScreenBeganToGetDark();
  f.life->OnScreenBecameFullyVisible();
  ASSERT_TRUE(f.shown());
  EXPECT_NEAR(engine::FindObject("Banner Panel")->transform()->position().z, -5, 1e-4) << "its depth stays";
  // Gives the name of the topmost object at a screen point, or an empty string when nothing is
  // hit.
  auto picked = [](engine::Vector2 at) {
    engine::PickHit hit;
    return engine::Pickers::PickTop(at, hit) && hit.object ? hit.object->name() : std::string();
  };
  // Pixel (640, 15) is world (0, -3.45), inside both the panel and the strip, which spans y -3.7
  // to -3.1. The panel wins because its z of -5 is nearer to the camera at -10. Pixel (100, 15) is
  // x -5.4, still on the 12 wide strip but left of the banner.
  EXPECT_EQ(picked({640, 15}), "Banner Panel");
  EXPECT_EQ(picked({100, 15}), "Play Strip");
}
