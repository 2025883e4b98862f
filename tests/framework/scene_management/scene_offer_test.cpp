/*
 * Checks offers, the objects a transition asks for permission or a detour before it loads its
 * target. The test offers write to g_asked when they are consulted, which lets a test compare who
 * was asked, in what order and with which scenes. An offer's reply decides what follows: the
 * transition goes on, is redirected with the original target kept as suspended, or waits for a
 * fullscreen ad to close. Some tests run this through SwitchToScene, while others call TryShow
 * directly to reach the rules of the base classes.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/time.h"
#include "flow_fixture.h"
#include "framework/core/vexo_debug.h"
#include "framework/scene_management/scene_loader_base.h"
#include "framework/scene_management/sleepless_offer.h"
#include "services/ads/ads_interop.h"

using namespace Vexo;
using namespace Vexo::SceneManagement;
using flow_test::Flow;
using flow_test::Idle;
using flow_test::kTag;
using flow_test::Settle;
using Vexo::Utility::VexoDebug;
using Vexo::Utility::VexoDebugExtensions;

namespace {
// Outlives each test, so it is cleared before every sequence that is compared.
std::vector<std::string> g_asked;

// Redirects changes that leave MainMenu to its own scene, "RateMeScene".
class RedirectOffer : public SceneOfferBase {
 public:
  // Lies between ThrowingOffer at 100 and the RecordingOffer at 10, so the trace shows both who is
  // asked before the redirect and who is cut off by it.
  int priority() const override { return 50; }
  std::string OfferScene() override { return "RateMeScene"; }
  std::set<std::string> ScenesList() override { return {"MainMenu"}; }
  // Called by the base class once its own checks have passed, so an entry in the trace means that
  // the offer was really shown and not merely considered.
  OfferReply OnShow(const std::string& current) override {
    g_asked.push_back("redirect:" + current);
    return OfferReply::ShownNoAds;
  }
};

// Writes its entry before throwing, which proves that it was asked. The exception must not end the
// check or the transition.
class ThrowingOffer : public ISceneOffer {
 public:
  bool IsEmpty() override { return false; }
  bool IsValid() override { return true; }
  int priority() const override { return 100; }
  OfferReply TryShow(const std::string&, const std::string&) override {
    g_asked.push_back("throwing");
    throw std::runtime_error("boom");
  }
  std::set<std::string> ScenesList() override { return {}; }
  std::string OfferScene() override { return {}; }
};

// Always answers with the reply given to it and notes both scenes, so a test can see which change
// the loader was describing. Only the priority and the reply differ from the base class.
class RecordingOffer : public ThrowingOffer {
 public:
  explicit RecordingOffer(int p, OfferReply r = OfferReply::Skipped) : p_(p), r_(r) {}
  int priority() const override { return p_; }
  OfferReply TryShow(const std::string& c, const std::string& t) override {
    g_asked.push_back("recording" + std::to_string(p_) + ":" + c + ">" + t);
    return r_;
  }

 private:
  int p_;
  OfferReply r_;
};

}  // namespace

TEST(SceneOffers, AskedByPriorityWithRedirectSuspendedAndPreviousScenes) {
  g_asked.clear();
  Flow f({"InitScene", "MainMenu", "Shop", "RateMeScene"}, true, [] {
    // The loop below walks a copy, because RemoveOffer changes the list itself.
    VexoDebugExtensions::SetEnabled(VexoDebug::SceneLoader, true);
    // Only this test's offers: the program's own marked ones (the interstitial offer) leave.
    for (auto& o : std::vector(SceneLoaderBase::offers_list())) SceneLoaderBase::RemoveOffer(o.get());
  });
  Settle(f);
  EXPECT_TRUE(f->HasLog(kTag + "Check Scene Offers skipped, offers not found"));
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "InitScene");

  auto redirect = std::make_shared<RedirectOffer>();
  SceneLoaderBase::AddOffer(std::make_shared<RecordingOffer>(10));
  SceneLoaderBase::AddOffer(redirect);
  SceneLoaderBase::AddOffer(redirect);  // once only
  SceneLoaderBase::AddOffer(std::make_shared<ThrowingOffer>());
  // Four calls give three entries, since adding the same object twice has no effect.
  EXPECT_EQ(SceneLoaderBase::offers_list().size(), 3u);
  EXPECT_TRUE(f->HasLog(kTag + "Add Scene Offer: RedirectOffer:RateMeScene"));

  g_asked.clear();
  SceneLoaderBase::SwitchToScene("Shop", 0.1f);
  ASSERT_TRUE(f->StepUntil(Idle, 200));
  // Highest first; the throwing one is logged and skipped, the redirect stops the check.
  EXPECT_EQ(g_asked, (std::vector<std::string>{"throwing", "redirect:MainMenu"}));
  EXPECT_TRUE(f->HasLog("CatchedException: offer runtime_error - boom"));
  EXPECT_TRUE(f->HasLog(kTag + "Scene Offer redirect to RateMeScene: RedirectOffer:RateMeScene"));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "RateMeScene");
  // The suspended name is a pointer, null when no change was interrupted, so it must be tested
  // before it is read.
  ASSERT_NE(SceneLoaderBase::GetSuspendedSceneName(), nullptr);
  EXPECT_EQ(*SceneLoaderBase::GetSuspendedSceneName(), "Shop");
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "MainMenu");

  // The offer scene is done: the interrupted change goes on to the suspended target.
  g_asked.clear();
  // Completing the offer starts a new transition to the suspended target. Offers are asked again
  // on the way, but the redirect has no entry because it handles only changes that leave MainMenu.
  redirect->OnComplete();
  ASSERT_TRUE(f->StepUntil(Idle, 200));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Shop");
  EXPECT_EQ(SceneLoaderBase::GetSuspendedSceneName(), nullptr);
  // An offer scene is never remembered as the previous scene.
  EXPECT_EQ(SceneLoaderBase::GetPreviousSceneName(), "MainMenu");
  EXPECT_EQ(g_asked, (std::vector<std::string>{"throwing", "recording10:RateMeScene>Shop"}));

  // Back to MainMenu and out again within 65 s of game time: the redirect holds back.
  SceneLoaderBase::SwitchToScene("MainMenu", 0.1f);
  ASSERT_TRUE(f->StepUntil(Idle, 200));
  g_asked.clear();
  SceneLoaderBase::SwitchToScene("Shop", 0.1f);
  ASSERT_TRUE(f->StepUntil(Idle, 200));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Shop");
  // The trace is written in OnShow, so the missing redirect entry shows that the interval stopped
  // the offer before it was shown. The check then went on to the offer with the lower priority.
  EXPECT_EQ(g_asked, (std::vector<std::string>{"throwing", "recording10:MainMenu>Shop"}));
}

// Calls TryShow directly on an offer that is not registered and moves last_show_time instead of
// waiting. No frame is stepped after the switch, so game time stands still between the calls: 64
// seconds since the last show is too soon, 65.5 is enough.
TEST(SceneOffers, IntervalOfTheBaseIs65SecondsOfGameTime) {
  g_asked.clear();
  Flow f;
  Settle(f);
  RedirectOffer offer;
  // The long fade keeps the transition open, since a redirect works by replacing the target of the
  // one in progress.
  SceneLoaderBase::SwitchToScene("Shop", 5);  // a running transition to redirect
  EXPECT_EQ(offer.TryShow("MainMenu", "Shop"), OfferReply::ShownNoAds);
  EXPECT_EQ(SceneLoaderBase::GetTargetSceneName(), "RateMeScene");
  offer.last_show_time = engine::Time::time() - 64.0f;
  EXPECT_EQ(offer.TryShow("MainMenu", "Shop"), OfferReply::Skipped);
  offer.last_show_time = engine::Time::time() - 65.5f;
  EXPECT_EQ(offer.TryShow("MainMenu", "Shop"), OfferReply::ShownNoAds);
  // Same-scene changes, changes from the offer scene and straight to it are left alone.
  EXPECT_EQ(offer.TryShow("MainMenu", "MainMenu"), OfferReply::Skipped);
  EXPECT_EQ(offer.TryShow("RateMeScene", "Shop"), OfferReply::Skipped);
  EXPECT_EQ(offer.TryShow("MainMenu", "RateMeScene"), OfferReply::Skipped);
  EXPECT_TRUE(
      f->HasLog("Vexo SceneLoader \u25BA You can't call transition to RateMeScene! You must configure offer handler in "
                "CustomSettings scripts."));
  engine::Application::SetReachability(engine::NetworkReachability::NotReachable);
  EXPECT_EQ(offer.TryShow("MainMenu", "Shop"), OfferReply::Skipped);
}

// RecordingOffer only returns ShowWithAds and shows nothing, so the test sets the ad's visibility
// itself. While the flag is true the loader stays busy in the old scene and the load of Shop does
// not begin.
TEST(SceneOffers, FullscreenAdHoldsTheLoadUntilItCloses) {
  g_asked.clear();
  Flow f({"InitScene", "MainMenu", "Shop"}, true,
         [] { VexoDebugExtensions::SetEnabled(VexoDebug::SceneLoader, true); });
  Settle(f);
  SceneLoaderBase::AddOffer(std::make_shared<RecordingOffer>(-300, OfferReply::ShowWithAds));
  ADS::Core::AdsInterop::set_isFullscreenAdVisible(true);
  SceneLoaderBase::SwitchToScene("Shop", 0.1f);
  f->Step(120);
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
  EXPECT_TRUE(SceneLoaderBase::IsLoadingLevel());
  EXPECT_FALSE(f->HasLog(kTag + "Load target scene: Shop"));
  ADS::Core::AdsInterop::set_isFullscreenAdVisible(false);
  // The ad is reported closed twice on purpose. The wait must be released once only, or the target
  // would be loaded a second time, which the two log counts below rule out.
  ADS::Core::AdsInterop::set_isFullscreenAdVisible(false);
  ASSERT_TRUE(f->StepUntil(Idle, 200));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "Shop");
  EXPECT_EQ(f->CountLog(kTag + "Continue transition after all offers done"), 1);
  EXPECT_EQ(f->CountLog(kTag + "Load target scene: Shop"), 1);
}

// While it waits for an ad, the transition holds one subscription to the visibility event. Stop
// has to remove it, or closing the ad later would resume a transition that no longer exists.
TEST(SceneOffers, StopDuringTheAdWaitDropsTheAdHandler) {
  Flow f({"InitScene", "MainMenu", "Shop"}, true,
         [] { VexoDebugExtensions::SetEnabled(VexoDebug::SceneLoader, true); });
  Settle(f);
  // A reference to the live event, so each Count call reads the current number of subscribers.
  auto& visibility = ADS::Core::AdsInterop::OnFullscreenAdVisibilityChanged();
  const int before = visibility.Count();
  SceneLoaderBase::AddOffer(std::make_shared<RecordingOffer>(-300, OfferReply::ShowWithAds));
  ADS::Core::AdsInterop::set_isFullscreenAdVisible(true);
  SceneLoaderBase::SwitchToScene("Shop", 0.1f);
  f->Step(60);
  ASSERT_EQ(visibility.Count(), before + 1);
  TransitionHandler::Stop();
  EXPECT_EQ(visibility.Count(), before);
  // Closing the ad after Stop must have no effect: no continuation in the log and no change of
  // scene.
  ADS::Core::AdsInterop::set_isFullscreenAdVisible(false);
  f->Step(60);
  EXPECT_FALSE(f->HasLog(kTag + "Continue transition after all offers done"));
  EXPECT_EQ(SceneLoaderBase::GetCurrentSceneName(), "MainMenu");
}

namespace {
// Lists the scenes that should keep the screen awake. The offer compares the target, not the scene
// being left, with this list.
class Sleepless : public SleeplessSceneBaseOffer {
 public:
  std::set<std::string> ScenesList() override { return {"MainMenu", "Shop"}; }
};
}  // namespace

TEST(SceneOffers, SleeplessOfferSetsTheTimeoutForTheTarget) {
  // No transition is needed here, so the start scene is not loaded and the offer is called by
  // hand.
  Flow f({"MainMenu"}, false);
  Sleepless s;
  EXPECT_FALSE(s.IsEmpty());
  // The starting value differs from both values the offer sets, so an unwanted write on a reload
  // would be noticed.
  engine::Screen::set_sleep_timeout(-2);
  EXPECT_EQ(s.TryShow("Shop", "Shop"), OfferReply::Skipped);
  EXPECT_EQ(engine::Screen::sleep_timeout(), -2);  // a reload changes nothing
  // AstronomerNew is not in the list, so the timeout becomes 60; the change back to MainMenu,
  // which is listed, sets -1.
  s.TryShow("Shop", "AstronomerNew");
  EXPECT_EQ(engine::Screen::sleep_timeout(), 60);
  s.TryShow("AstronomerNew", "MainMenu");
  EXPECT_EQ(engine::Screen::sleep_timeout(), -1);
}
