// The banner on a device, over the game's own scenes at 16:9 and 4:3: what a
// child taps lies clear of it, and the scene's banner panel covers it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/pickable.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/ads_sdk.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scene/find.h"
#include "framework/scene_management/scene_loader_base.h"
#include "game/bus_trip/ticket_booth/ticket_game_master.h"
#include "game/foundation/scenes/small_banner_lifecycle.h"
#include "services/ads/ads_interop.h"
#include "services/ads/ads_manager.h"
#include "services/ads/banner_lifecycle.h"
#include "tests/game/foundation/game_fixture.h"

namespace {

using Vexo::ADS::AdsManager;
using Vexo::SceneManagement::SceneLoaderBase;

struct Rect {
  float x0, y0, x1, y1;
  bool Overlaps(const engine::Bounds& b) const {
    return b.min().x < x1 && b.max().x > x0 && b.min().y < y1 && b.max().y > y0;
  }
};

// The banner's rectangle in the world, as the main camera shows it.
Rect BannerInWorld() {
  engine::Vector2 size = AdsManager::GetBannerSizeInPX();
  engine::Vector2 a = Vexo::ADS::Core::BannerListener::GetAnchor(AdsManager::GetAdPos());
  float sx = a.x * static_cast<float>(engine::Screen::width()) - a.x * size.x;
  float sy = a.y * static_cast<float>(engine::Screen::height()) - a.y * size.y;
  auto* cam = engine::Camera::main();
  engine::Vector3 p0 = cam->ScreenToWorldPoint({sx, sy, 0});
  engine::Vector3 p1 = cam->ScreenToWorldPoint({sx + size.x, sy + size.y, 0});
  return {p0.x, p0.y, p1.x, p1.y};
}

// Tappable colliders with something drawn that the banner covers, by name.
std::vector<std::string> Covered(const Rect& banner) {
  std::vector<std::string> out;
  for (auto* c : engine::Collider2D::All()) {
    engine::SceneObject* o = c->scene_object();
    if (!c->enabled() || !o->active_in_hierarchy() || !o->GetComponentInChildren<engine::Renderer>()) continue;
    if (banner.Overlaps(c->bounds())) out.push_back(o->name());
  }
  return out;
}

engine::testing::TestEngineOptions Device(int w, int h) {
  auto o = game_test::GameOptions();
  o.platform = "android";
  o.width = w;
  o.height = h;
  return o;
}

// Opens a scene on a device with the banner loaded, once it shows.
bool OpenWithBanner(engine::testing::TestEngine& te, const std::string& scene) {
  if (!game_test::Settle(te)) return false;
  Vexo::ADS::Core::AdsInterop::set_enabledAds(Vexo::ADS::AdTypeFlags::Everything);
  AdsManager::CreateManager();
  engine::AdsSdk::SetBannerLoaded(true);
  SceneLoaderBase::SwitchToScene(scene);
  return te.StepUntil(
      [&] {
        return game_test::Idle() && SceneLoaderBase::GetCurrentSceneName() == scene && AdsManager::GetBannerVisible();
      },
      900);
}

struct Size {
  int w, h;
};
const Size kSizes[] = {{1920, 1080}, {1024, 768}};

// Every scene that shows the banner, for its first seconds; the ticket booth's
// coins once the tray is up.
TEST(BannerLayout, WhatTheChildTapsLiesClearOfTheBanner) {
  for (const char* scene :
       {"TicketBooth", "School", "HideAndSeek", "DressMe", "Temperature", "HearingTest", "Height", "Weight", "Hose",
        "Book", "Loc1", "Kassa", "TaxInspector", "Warehouse", "SetToysOnShelves", "Lunch", "Porter"}) {
    for (const Size& size : kSizes) {
      SCOPED_TRACE(std::string(scene) + " at " + std::to_string(size.w) + "x" + std::to_string(size.h));
      engine::testing::TestEngine te(Device(size.w, size.h));
      ASSERT_TRUE(OpenWithBanner(te, scene));
      std::vector<std::string> covered;
      for (int second = 0; second < 8 && SceneLoaderBase::GetCurrentSceneName() == scene; ++second) {
        for (auto& name : Covered(BannerInWorld()))
          if (std::find(covered.begin(), covered.end(), name) == covered.end()) covered.push_back(name);
        te.StepSeconds(1);
      }
      if (std::string(scene) == "TicketBooth") {
        TicketGameMaster* m = TicketGameMaster::Instance();
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(te.StepUntil([&] { return m->AllowGuessing(); }, 1800));
        for (auto& p : m->CurrentMap()->points)
          if (p->Interactable()) {
            p->SetDestination();
            break;
          }
        CoinsParent* tray = m->coinsParent.get();
        ASSERT_TRUE(te.StepUntil([&] { return tray->Coins()[0]->Enabled(); }, 1800));
        te.StepSeconds(1);
        covered = Covered(BannerInWorld());
      }
      EXPECT_TRUE(covered.empty()) << "under the banner: " << ::testing::PrintToString(covered);
    }
  }
}

// In each of those scenes the panel in front of the scene takes a tap on the banner's middle.
TEST(BannerLayout, ATapOnTheBannerStopsAtTheScenesPanel) {
  for (const char* scene : {"TicketBooth", "School", "HideAndSeek", "Temperature", "Loc1", "Lunch", "Porter",
                            "MainMenu", "ShopSelection", "Parking"}) {
    SCOPED_TRACE(scene);
    engine::testing::TestEngine te(Device(1024, 768));
    ASSERT_TRUE(OpenWithBanner(te, scene));
    te.Step(2);
    engine::Vector2 size = AdsManager::GetBannerSizeInPX();
    engine::Vector2 a = Vexo::ADS::Core::BannerListener::GetAnchor(AdsManager::GetAdPos());
    engine::Vector2 middle{a.x * 1024 + (0.5f - a.x) * size.x, a.y * 768 + (0.5f - a.y) * size.y};
    engine::PickHit hit;
    ASSERT_TRUE(engine::Pickers::PickTop(middle, hit));
    EXPECT_NE(hit.object->GetComponent<Vexo::ADS::Core::BannerPannelCollider>(), nullptr) << hit.object->name();
  }
}

}  // namespace
