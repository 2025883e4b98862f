/*
 * Drives the scripted ad SDK from outside: a test sets readiness or a script, asks the manager for
 * a show, pumps frames and compares the texts its listeners collected. Show events arrive in a
 * frame and not inside ShowAd(), so checks before Frame() look at state and checks after it look
 * at events. The fixture turns automatic loading and pacing off, and a test that needs either one
 * switches it back on. Listeners are attached to one manager, so a test that swaps the manager and
 * still wants events calls Watch() again.
 */
#include "engine/platform/ads_sdk.h"

#include <thread>

#include "engine/platform/main_thread_queue.h"
#include "platform_fixture.h"

namespace engine::testing {
namespace {

// Holds what the listeners write: event texts in arrival order, the last impression, and a flag
// for a callback on the wrong thread.
class AdsSdkTest : public PlatformTest {
 protected:
  // The base SetUp() has to come first, because it resets Application and points it at a fresh
  // folder before the SDK starts. SetMainThread() marks the test's own thread as the main one, and
  // main_thread_ keeps the same id for Note() to compare with.
  void SetUp() override {
    PlatformTest::SetUp();
    main_thread_ = std::this_thread::get_id();
    MainThreadQueue::SetMainThread();
    AdsSdkConfig c;
    // With loading by hand an ad becomes ready when a test calls SetReady(), so no load event of
    // the SDK's own mixes into events_.
    c.auto_load = false;
    c.interstitial_interval = 0;  // pacing has its own test
    AdsSdk::Initialize(c);
    manager_ = AdsSdk::PresetBuilder().Initialize();
    Watch();
  }

  // Keeps the text even when the thread is wrong. The flag is set and not cleared again, so one
  // stray callback among many still shows at the end of a test.
  void Note(const std::string& what) {
    events_.push_back(what);
    if (std::this_thread::get_id() != main_thread_) off_main_ = true;
  }

  void Watch() {
    auto& m = *manager_;
    // Makes a separate listener key for each event out of the fixture's address plus a small
    // number, so k(3) is the address plus 3. The pointer serves as an identity and must not be
    // read through.
    auto k = [this](int n) { return reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(this) + n); };
    m.on_interstitial_loaded.Add({k(1), [this] { Note("inter loaded"); }});
    m.on_interstitial_opening.Add({k(2), [this](const AdImpression& i) {
                                     Note("inter opening");
                                     // Copied, because tests read last_ after the frame that
                                     // delivered the impression.
                                     last_ = i;
                                   }});
    m.on_interstitial_failed_to_show.Add({k(3), [this](const std::string& e) { Note("inter failed: " + e); }});
    m.on_interstitial_clicked.Add({k(4), [this] { Note("inter clicked"); }});
    m.on_interstitial_closed.Add({k(5), [this] { Note("inter closed"); }});
    m.on_rewarded_loaded.Add({k(6), [this] { Note("rewarded loaded"); }});
    m.on_rewarded_opening.Add({k(7), [this](const AdImpression& i) {
                                 Note("rewarded opening");
                                 last_ = i;
                               }});
    m.on_rewarded_failed_to_show.Add({k(8), [this](const std::string& e) { Note("rewarded failed: " + e); }});
    m.on_rewarded_clicked.Add({k(9), [this] { Note("rewarded clicked"); }});
    m.on_rewarded_completed.Add({k(10), [this] { Note("rewarded completed"); }});
    m.on_rewarded_closed.Add({k(11), [this] { Note("rewarded closed"); }});
    // One listener serves both full-screen formats, so the format's name goes into the text: a
    // rewarded show gives "paid Rewarded".
    m.on_revenue_paid.Add({k(12), [this](const AdImpression& i) { Note(std::string("paid ") + AdTypeName(i.type)); }});
    m.on_rewarded_load_failed.Add({k(13), [this](const AdError& e) { Note("rewarded load failed: " + e.message); }});
  }

  std::shared_ptr<MediationManager> manager_;
  std::thread::id main_thread_;
  std::vector<std::string> events_;
  bool off_main_ = false;
  AdImpression last_;
};

TEST_F(AdsSdkTest, ScriptedRewardedShowDeliversItsEventsInOrderOnTheMainThread) {
  // Readiness set from another thread still arrives on the main thread.
  std::thread([] { AdsSdk::SetReady(AdType::Rewarded, true); }).join();
  // Readiness can be read at once, while the "rewarded loaded" event still waits for a frame. That
  // is why it leads the list after the first Frame() below.
  EXPECT_TRUE(manager_->IsReadyAd(AdType::Rewarded));
  AdShowScript script;
  // The first Frame() opens the ad, the next two leave it up, and the fourth delivers completed
  // and closed.
  script.frames = 3;
  script.click = true;
  script.impression.network = "AdMob";
  script.impression.creative_id = "cr-7";
  script.impression.revenue = 0.02;
  AdsSdk::Script(AdType::Rewarded, script);

  manager_->ShowAd(AdType::Rewarded);
  EXPECT_TRUE(events_.empty()) << "no event inside the call";
  EXPECT_FALSE(manager_->IsReadyAd(AdType::Rewarded)) << "a shown ad is used up";

  Frame();
  EXPECT_EQ(events_,
            (std::vector<std::string>{"rewarded loaded", "rewarded opening", "paid Rewarded", "rewarded clicked"}));
  EXPECT_EQ(AdsSdk::overlay().fullscreen, AdType::Rewarded);
  Frame(2);
  EXPECT_EQ(events_.size(), 4u) << "stays open for the scripted frames";
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"rewarded loaded", "rewarded opening", "paid Rewarded",
                                               "rewarded clicked", "rewarded completed", "rewarded closed"}));
  EXPECT_FALSE(off_main_);
  EXPECT_EQ(AdsSdk::overlay().fullscreen, AdType::None);
  EXPECT_EQ(last_.type, AdType::Rewarded);
  EXPECT_EQ(last_.network, "AdMob");
  EXPECT_EQ(last_.creative_id, "cr-7");
  // This is the first paid show of the test, so the depth is 1 and the lifetime total is just its
  // own 0.02.
  EXPECT_EQ(last_.depth, 1);
  EXPECT_DOUBLE_EQ(last_.lifetime_revenue, 0.02);
  // The script names no currency, so this is the default.
  EXPECT_EQ(last_.currency, "USD");
}

// An interstitial has no completed event, so Complete and CloseEarly give it the same three lines.
// For a rewarded ad CloseEarly leaves out completed but is still paid, and FailToShow gives
// neither an opening nor a payment in either format.
TEST_F(AdsSdkTest, ScriptedOutcomesOfEachFormat) {
  struct Case {
    AdType type;
    AdShowScript::Outcome outcome;
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {AdType::Rewarded, AdShowScript::Outcome::CloseEarly, {"rewarded opening", "paid Rewarded", "rewarded closed"}},
      {AdType::Rewarded, AdShowScript::Outcome::FailToShow, {"rewarded failed: boom"}},
      {AdType::Interstitial, AdShowScript::Outcome::Complete, {"inter opening", "paid Interstitial", "inter closed"}},
      {AdType::Interstitial, AdShowScript::Outcome::CloseEarly, {"inter opening", "paid Interstitial", "inter closed"}},
      {AdType::Interstitial, AdShowScript::Outcome::FailToShow, {"inter failed: boom"}},
  };
  for (const auto& c : cases) {
    AdsSdk::SetReady(c.type, true);
    // Delivers the loaded event of SetReady() so that clear() can drop it; otherwise that line
    // would lead each expected list.
    Frame();
    events_.clear();
    AdShowScript s;
    s.outcome = c.outcome;
    s.error = "boom";
    AdsSdk::Script(c.type, s);
    manager_->ShowAd(c.type);
    // Three frames carry a script of default length from opening to closed, so no ad is still up
    // when the next case shows its own.
    Frame(3);
    EXPECT_EQ(events_, c.events) << AdTypeName(c.type) << " outcome " << static_cast<int>(c.outcome);
  }
}

// Each refusal has its own text, which tells a missing ad, a busy screen and a disabled format
// apart.
TEST_F(AdsSdkTest, RefusedShowsReportAFailureInALaterFrame) {
  manager_->ShowAd(AdType::Interstitial);
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"inter failed: Ad not ready"}));

  events_.clear();
  AdsSdk::SetReady(AdType::Rewarded, true);
  AdsSdk::SetReady(AdType::Interstitial, true);
  manager_->ShowAd(AdType::Rewarded);
  manager_->ShowAd(AdType::Interstitial);  // while the rewarded one is up
  Frame();
  // Searched for and not compared as a list, because the same frame also delivers the loaded
  // events of the two SetReady() calls.
  EXPECT_NE(std::find(events_.begin(), events_.end(), "rewarded opening"), events_.end());
  EXPECT_NE(std::find(events_.begin(), events_.end(), "inter failed: Ad already displayed"), events_.end());
  // The rewarded show has no script, so it lasts for the configured ad_frames. The extra frame
  // sees it closed and leaves the screen free for the next step.
  Frame(AdsSdk::config().ad_frames + 1);

  events_.clear();
  // Switching a format off makes IsReadyAd() false as well, yet the show fails with the manager's
  // own text and not with "Ad not ready".
  manager_->SetEnableAd(AdType::Interstitial, false);
  EXPECT_FALSE(manager_->IsReadyAd(AdType::Interstitial));
  manager_->ShowAd(AdType::Interstitial);
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"inter failed: Manager is disabled"}));
}

TEST_F(AdsSdkTest, InterstitialIntervalRefusesUntilItPasses) {
  AdsSettings::set_interstitial_interval(30);
  // SetUp() set the interval to 0 and the line above raised it to 30. The restart makes the wait
  // count from now, so a show straight after it falls inside the interval.
  AdsSettings::RestartInterstitialInterval();
  AdsSdk::SetReady(AdType::Interstitial, true);
  Frame();
  events_.clear();
  manager_->ShowAd(AdType::Interstitial);
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"inter failed: Interval not yet passed"}));
  EXPECT_TRUE(manager_->IsReadyAd(AdType::Interstitial)) << "a refused show leaves the ad loaded";

  events_.clear();
  // 31 is just over the interval of 30, and the refused ad is still loaded, so no new SetReady()
  // is needed.
  Time::Advance(31);
  manager_->ShowAd(AdType::Interstitial);
  Frame();
  EXPECT_EQ(events_[0], "inter opening");

  // The interval counts again from the one shown.
  ASSERT_TRUE(AdsSdk::CloseShownAd());
  Frame(2);
  AdsSdk::SetReady(AdType::Interstitial, true);
  // 29 is below 30 counted from the last show, but 31 + 29 = 60 have passed since the restart. If
  // showing an ad did not begin the count again, this show would go through.
  Time::Advance(29);
  Frame();
  events_.clear();
  manager_->ShowAd(AdType::Interstitial);
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"inter failed: Interval not yet passed"}));
}

TEST_F(AdsSdkTest, DesktopPlaceholderLoadsShowsAndClosesByItself) {
  // auto_load keeps its default here, so ads load without SetReady(). The second Initialize()
  // brings a new manager, which needs its own listeners.
  AdsSdkConfig c;
  c.load_frames = 2;
  c.ad_frames = 3;
  AdsSdk::Initialize(c);
  manager_ = AdsSdk::PresetBuilder().Initialize();
  Watch();
  // With load_frames = 2 the ad is still loading after two frames, and the third makes it ready.
  Frame(2);
  EXPECT_FALSE(manager_->IsReadyAd(AdType::Rewarded));
  Frame();
  EXPECT_TRUE(manager_->IsReadyAd(AdType::Rewarded));
  EXPECT_TRUE(manager_->IsReadyAd(AdType::Interstitial));
  events_.clear();
  manager_->ShowAd(AdType::Rewarded);
  // With ad_frames = 3 the first frame opens the ad and the fourth closes it, the same count as
  // for a script with frames = 3.
  Frame(4);
  EXPECT_EQ(events_,
            (std::vector<std::string>{"rewarded opening", "paid Rewarded", "rewarded completed", "rewarded closed"}));
  Frame(3);
  EXPECT_TRUE(manager_->IsReadyAd(AdType::Rewarded)) << "loads again after closing";
}

TEST_F(AdsSdkTest, LoadFailureAndInitializationFailure) {
  // A failed load comes as an event in the next frame, while a failed Initialize() below throws
  // straight at its caller.
  AdsSdk::FailLoad(AdType::Rewarded, {AdErrorCode::NoFill, "No Fill"});
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"rewarded load failed: No Fill"}));

  AdsSdk::FailNextInitialize("Unsupported platform");
  EXPECT_THROW(AdsSdk::PresetBuilder().Initialize(), AdsUnsupportedError);
  EXPECT_NE(AdsSdk::PresetBuilder().Initialize(), nullptr) << "only the next one fails";
}

TEST_F(AdsSdkTest, BuilderCarriesPresetFormatsExtrasAndCompletion) {
  AdsSdkConfig c;
  c.auto_load = false;
  c.formats = AdFlags::Banner | AdFlags::Interstitial;
  c.banner_size = AdSize::Leaderboard;
  AdsSdk::Initialize(c);
  auto b = AdsSdk::PresetBuilder();
  EXPECT_EQ(b.banner_size, AdSize::Leaderboard);
  // The builder starts out with the formats and banner size of the config; the calls below change
  // this builder on top of them.
  EXPECT_EQ(b.default_allowed_formats, c.formats);
  // Overrides the Leaderboard size that came from the config, so the last check of the test
  // depends on this line.
  b.banner_size = static_cast<AdSize>(0);
  // Counts calls and outcome in one number: a success adds 1 and a failure 100. A result of 1
  // means a single successful call, 2 a repeated one and 100 a failure.
  int completed = 0;
  // Narrows the config's Banner and Interstitial to Interstitial. Banner ends up disabled although
  // the preset carried it, and so does Rewarded, which is in neither set.
  b.WithEnabledFormats(AdFlags::Interstitial)
      .WithMediationExtras("LDU", "1")
      .WithCompletionListener([&](const AdsInitialization& r) { completed += r.success ? 1 : 100; });
  auto m = b.Initialize();
  EXPECT_TRUE(m->IsEnabledAd(AdType::Interstitial));
  EXPECT_FALSE(m->IsEnabledAd(AdType::Banner));
  EXPECT_FALSE(m->IsEnabledAd(AdType::Rewarded));
  // The manager can be used as soon as Initialize() returns, but the completion listener waits for
  // the next frame.
  EXPECT_EQ(completed, 0);
  Frame();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(AdsSdk::main_manager(), m);
  EXPECT_FALSE(AdsSdk::overlay().banner_visible) << "size 0: no banner of the SDK's own";
}

TEST_F(AdsSdkTest, BannerViewGeometryLoadingAndImpressions) {
  Screen::SetSize(1920, 1080);
  auto view = manager_->GetAdView(AdSize::Banner);
  EXPECT_EQ(view, manager_->GetAdView(AdSize::Banner)) << "one view per size";
  struct Case {
    AdPosition pos;
    Rect rect;
  };
  // The origin is the bottom-left corner and y grows upwards. For a 320 x 50 banner on 1920 x 1080
  // the centred x is (1920 - 320) / 2 = 800, the right-hand x is 1920 - 320 = 1600 and the top y
  // is 1080 - 50 = 1030.
  for (auto [pos, rect] :
       {Case{AdPosition::BottomLeft, {0, 0, 320, 50}}, Case{AdPosition::BottomCenter, {800, 0, 320, 50}},
        Case{AdPosition::TopRight, {1600, 1030, 320, 50}}, Case{AdPosition::TopCenter, {800, 1030, 320, 50}}}) {
    view->SetPosition(pos);
    EXPECT_EQ(view->rect_in_pixels(), rect) << AdPositionName(pos);
  }
  // The view keeps its last real position, which is TopCenter from the end of the loop.
  view->SetPosition(AdPosition::Undefined);
  EXPECT_EQ(view->position(), AdPosition::TopCenter) << "Undefined is not a place";
  EXPECT_EQ(BannerView::PixelSize(AdSize::MediumRectangle), (Vector2{300, 250}));
  EXPECT_EQ(BannerView::PixelSize(AdSize::Leaderboard), (Vector2{728, 90}));

  std::vector<std::string> seen;
  view->on_loaded.Add({this, [&] { seen.push_back("loaded"); }});
  view->on_failed.Add(
      {this, [&](const AdError& e) { seen.push_back(std::string("failed ") + AdErrorCodeName(e.code)); }});
  view->on_impression.Add(
      {this, [&](const AdImpression& i) { seen.push_back(std::string("impression ") + AdTypeName(i.type)); }});

  // A view may be switched on before its banner has loaded; the loaded event and the first
  // impression then follow once it has.
  view->SetActive(true);
  Frame();
  EXPECT_TRUE(seen.empty()) << "nothing before it has loaded";
  AdsSdk::SetBannerLoaded(true);
  EXPECT_TRUE(manager_->IsReadyAd(AdType::Banner));
  // Two frames, because a view that reported an impression in each frame would leave three entries
  // here and not two.
  Frame(2);
  EXPECT_EQ(seen, (std::vector<std::string>{"loaded", "impression Banner"})) << "one impression per activation";
  EXPECT_TRUE(AdsSdk::overlay().banner_visible);
  view->SetActive(false);
  EXPECT_FALSE(AdsSdk::overlay().banner_visible);
  // Off and on again is a new activation. It adds one more impression but no second loaded event,
  // so two entries become three.
  view->SetActive(true);
  Frame();
  EXPECT_EQ(seen.back(), "impression Banner");
  EXPECT_EQ(seen.size(), 3u);

  // A failed load takes readiness away even from a view that was loaded and active.
  AdsSdk::FailBannerLoad({AdErrorCode::NoConnection, "offline"});
  Frame();
  EXPECT_EQ(seen.back(), "failed NoConnection");
  EXPECT_FALSE(view->is_ready());
}

TEST_F(AdsSdkTest, UserCloseEndsTheAdWithoutCompletionAndThePlaceholderShowsProgress) {
  AdsSdk::SetReady(AdType::Rewarded, true);
  AdShowScript s;
  s.frames = 4;
  AdsSdk::Script(AdType::Rewarded, s);
  manager_->ShowAd(AdType::Rewarded);
  // ShowAd() leaves the opening to the next frame, so until then there is nothing to close and the
  // call returns false.
  EXPECT_FALSE(AdsSdk::CloseShownAd()) << "not open yet";
  // The first frame opens the ad and two more count towards its length of 4, which gives a
  // progress of 2 / 4 = 0.5.
  Frame(3);
  auto o = AdsSdk::overlay();
  ASSERT_EQ(o.fullscreen, AdType::Rewarded);
  EXPECT_FLOAT_EQ(o.fullscreen_progress, 0.5f);
  auto shapes = AdsOverlayShapes(o, 1000, 500);
  // An ASSERT, because the checks below index up to shapes[4] and must not run on a shorter list.
  ASSERT_EQ(shapes.size(), 5u);  // backdrop, panel, close, bar, fill
  EXPECT_EQ(shapes[0].pixels, (Rect{0, 0, 1000, 500}));
  EXPECT_FLOAT_EQ(shapes[4].pixels.width, shapes[3].pixels.width * 0.5f);

  events_.clear();
  EXPECT_TRUE(AdsSdk::CloseShownAd());
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"rewarded closed"}));

  // The banner is drawn in SDL's top-left pixel space.
  Screen::SetSize(1000, 500);
  auto view = manager_->GetAdView(AdSize::Banner);
  view->SetPosition(AdPosition::BottomCenter);
  AdsSdk::SetBannerLoaded(true);
  view->SetActive(true);
  shapes = AdsOverlayShapes(AdsSdk::overlay(), 1000, 500);
  ASSERT_FALSE(shapes.empty());
  // Here y counts down from the top, so a banner at the bottom has y = 500 - 50 = 450, where
  // rect_in_pixels() gives 0. The x is (1000 - 320) / 2 = 340 in both spaces.
  EXPECT_EQ(shapes[0].pixels, (Rect{340, 450, 320, 50}));
}

// Offline, the house ad fills the interstitial when it has somewhere to lead:
// no paid impression, and the overlay carries its content.
TEST_F(AdsSdkTest, HouseAdFillsTheInterstitialOffline) {
  LastPageAdContent house{"Farm Day", "Cows", "https://store.test/app", "", ""};
  Application::SetReachability(NetworkReachability::NotReachable);
  EXPECT_FALSE(manager_->IsReadyAd(AdType::Interstitial)) << "no content yet";
  manager_->SetLastPageAdContent(house);
  EXPECT_TRUE(manager_->IsReadyAd(AdType::Interstitial));
  // House content makes only the interstitial ready, so a rewarded ad stays unavailable offline.
  EXPECT_FALSE(manager_->IsReadyAd(AdType::Rewarded));
  manager_->ShowAd(AdType::Interstitial);
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"inter opening"}));
  EXPECT_EQ(last_.network, "HouseAd");
  EXPECT_EQ(last_.revenue, 0);
  const AdsOverlay o = AdsSdk::overlay();
  EXPECT_TRUE(o.house_ad);
  EXPECT_EQ(o.house_content.headline, "Farm Day");
  // The paid show of the first test raised the depth to 1; a house ad brings no revenue and leaves
  // it at 0.
  EXPECT_EQ(AdsSdk::impression_depth(), 0);
  AdsSdk::CloseShownAd();
  // Delivers the closed event before clear(), so that the list below holds the refusal alone.
  Frame(2);
  events_.clear();
  // Online the paid network decides again.
  Application::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
  // The content is still set but no longer counts once online. SetReady() was not called in this
  // test, so there is no paid ad either and the show is refused.
  EXPECT_FALSE(manager_->IsReadyAd(AdType::Interstitial));
  manager_->ShowAd(AdType::Interstitial);
  Frame();
  EXPECT_EQ(events_, (std::vector<std::string>{"inter failed: Ad not ready"}));
}

}  // namespace
}  // namespace engine::testing
