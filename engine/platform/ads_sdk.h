#pragma once
// Stand-in for the ads mediation SDK: global settings, a manager built from
// the app's mediation preset with its enabled formats, readiness per format,
// interstitial and rewarded shows with their events, a banner view per size,
// impression data and the house-ad content.
//
// Every event reaches its handlers on the main thread, in a later frame than
// the call that caused it: the SDK queues it and the platform system delivers
// it at the start of a frame (AdsSdk::Update, then MainThreadQueue::Drain).
//
// Desktop behaviour: enabled formats load after a few frames; a full-screen
// "ad" opens, stays up for a number of frames and closes itself (a rewarded
// one completes first); the banner is a placeholder rectangle. Nothing is
// drawn here: AdsSdk::overlay() tells a renderer what would be on screen.
// Tests script the next shows with AdsSdk::Script and readiness with SetReady.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/delegate.h"
#include "engine/core/math.h"

namespace engine {

enum class AdType { Banner = 0, Interstitial = 1, Rewarded = 2, Native = 3, None = 4 };
enum class AdPosition {
  TopCenter = 0,
  TopLeft = 1,
  TopRight = 2,
  BottomCenter = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Undefined = 7
};
enum class AdSize {
  Banner = 1,
  AdaptiveBanner = 2,
  SmartBanner = 3,
  Leaderboard = 4,
  MediumRectangle = 5,
  AdaptiveFullWidth = 6,
  ThinBanner = 7
};

// Format switches as bits; the numbers match the framework's ad type flags.
enum class AdFlags : int {
  None = 0,
  Banner = 1,
  Interstitial = 2,
  Rewarded = 4,
  Native = 8,
  MediumRectangle = 16,
  Everything = 31
};
constexpr AdFlags operator|(AdFlags a, AdFlags b) {
  return static_cast<AdFlags>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr AdFlags operator&(AdFlags a, AdFlags b) {
  return static_cast<AdFlags>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(AdFlags set, AdFlags f) { return (static_cast<int>(set) & static_cast<int>(f)) != 0; }
AdFlags AdFlagOf(AdType type);

enum class ConsentStatus { Undefined = 0, Accepted = 1, Denied = 2 };
enum class Audience { Undefined = 0, Children = 1, NotChildren = 2 };

enum class AdErrorCode {
  Internal,
  NotReady,
  ManagerIsDisabled,
  NoConnection,
  NoFill,
  Timeout,
  IntervalNotYetPassed,
  AlreadyDisplayed,
  NotInitialized,
  NotPassedDesktopCheck
};

const char* AdTypeName(AdType t);
const char* AdPositionName(AdPosition p);
const char* AdSizeName(AdSize s);
const char* AdErrorCodeName(AdErrorCode c);
const char* ConsentStatusName(ConsentStatus c);
const char* AudienceName(Audience a);

struct AdError {
  AdErrorCode code = AdErrorCode::Internal;
  std::string message;
};

// What the SDK reports with each impression (opening of a full-screen ad,
// banner impression).
struct AdImpression {
  AdType type = AdType::None;
  std::string network;      // ad network name
  std::string creative_id;  // may be empty
  std::string ad_unit;      // placement / ad unit identifier
  double revenue = 0;       // this impression, in `currency`
  double lifetime_revenue = 0;
  int depth = 0;  // impressions so far on this install, this one included
  std::string precision = "estimated";
  std::string currency = "USD";
};

// The house ad shown when no paid ad is available.
struct LastPageAdContent {
  std::string headline, ad_text, destination_url, image_url, icon_url;
};

// Global settings of the SDK.
class AdsSettings {
 public:
  static const char* sdk_name() { return "VexoMediation"; }
  static const char* sdk_version() { return "1.0.0-desktop"; }

  // Interstitials are refused until this many seconds (real time) have passed
  // since the interval was restarted. 0: no interval.
  static int interstitial_interval();
  static void set_interstitial_interval(int seconds);
  static void RestartInterstitialInterval();
  static bool interstitial_interval_passed();
  static int banner_refresh_interval();
  static void set_banner_refresh_interval(int seconds);

  static bool is_debug_mode();
  static void set_debug_mode(bool on);
  static bool is_muted_ad_sounds();
  static void set_muted_ad_sounds(bool mute);
  static ConsentStatus user_consent();
  static void set_user_consent(ConsentStatus c);
  static Audience tagged_audience();
  static void set_tagged_audience(Audience a);
  // Kept for the framework's sake; events are always delivered on the main thread here.
  static bool is_execute_events_on_main_thread();
  static void set_execute_events_on_main_thread(bool on);
  static bool allow_interstitial_when_cheaper_rewarded();
  static void set_allow_interstitial_when_cheaper_rewarded(bool on);

  // The SDK's integration check; logs its findings.
  static void ValidateIntegration();
};

class BannerView;

// Result handed to a manager's completion listener.
struct AdsInitialization {
  bool success = true;
  std::string error;
  int manager_index = 0;
};

class MediationManager : public std::enable_shared_from_this<MediationManager> {
 public:
  int index() const { return index_; }
  const std::string& app_key() const { return app_key_; }

  bool IsEnabledAd(AdType type) const;
  void SetEnableAd(AdType type, bool enabled);
  bool IsReadyAd(AdType type) const;
  // Shows an interstitial or a rewarded ad; outcome arrives through the events.
  void ShowAd(AdType type);
  // The banner view of a size (one per size, created on first request).
  std::shared_ptr<BannerView> GetAdView(AdSize size);

  bool is_test_ad_mode() const { return test_ad_mode_; }
  void SetAppReturnAdsEnabled(bool on) { app_return_ads_ = on; }
  bool app_return_ads_enabled() const { return app_return_ads_; }
  void SetLastPageAdContent(const LastPageAdContent& content) { last_page_ = content; }
  const LastPageAdContent& last_page_ad_content() const { return last_page_; }
  void ShowMediationDebugger();

  Event<> on_interstitial_loaded;
  Event<const AdError&> on_interstitial_load_failed;
  Event<const AdImpression&> on_interstitial_opening;
  Event<const std::string&> on_interstitial_failed_to_show;
  Event<> on_interstitial_clicked;
  Event<> on_interstitial_closed;

  Event<> on_rewarded_loaded;
  Event<const AdError&> on_rewarded_load_failed;
  Event<const AdImpression&> on_rewarded_opening;
  Event<const std::string&> on_rewarded_failed_to_show;
  Event<> on_rewarded_clicked;
  Event<> on_rewarded_completed;
  Event<> on_rewarded_closed;

  // Every paid impression of any format, after its opening or impression event.
  Event<const AdImpression&> on_revenue_paid;

  struct Internal;  // SDK bookkeeping
  MediationManager(int index, std::string app_key, AdFlags enabled, bool test_ads);
  ~MediationManager();

 private:
  friend class AdsSdk;
  friend class BannerView;
  friend class MediationManagerBuilder;
  int index_;
  std::string app_key_;
  bool test_ad_mode_;
  bool app_return_ads_ = false;
  LastPageAdContent last_page_;
  std::unique_ptr<Internal> in_;
};

class BannerView : public std::enable_shared_from_this<BannerView> {
 public:
  AdSize size() const { return size_; }
  AdPosition position() const { return position_; }
  void SetPosition(AdPosition p);
  bool is_ready() const { return loaded_; }
  bool is_active() const { return active_; }
  void SetActive(bool active);
  // The banner's rectangle in screen pixels, origin at the bottom-left corner.
  Rect rect_in_pixels() const;
  // The banner's size in pixels for a given size at the current screen.
  static Vector2 PixelSize(AdSize size);

  Event<> on_loaded;
  Event<const AdError&> on_failed;
  Event<const AdImpression&> on_impression;
  Event<> on_clicked;

  BannerView(std::weak_ptr<MediationManager> manager, AdSize size);

 private:
  friend class AdsSdk;
  friend class MediationManager;
  std::weak_ptr<MediationManager> manager_;
  AdSize size_;
  AdPosition position_ = AdPosition::BottomCenter;
  bool loaded_ = false;
  bool active_ = false;
  bool impression_due_ = false;
  int load_countdown_ = -1;
};

// The app's mediation preset and the desktop simulation's timing.
struct AdsSdkConfig {
  AdFlags formats = AdFlags::Banner | AdFlags::Interstitial | AdFlags::Rewarded;  // default allowed formats
  std::string app_key = "demo";
  bool debug = false;
  ConsentStatus consent = ConsentStatus::Undefined;
  Audience audience = Audience::Children;
  bool test_ads = false;
  AdSize banner_size = AdSize::Banner;
  int manager_count = 1;
  int interstitial_interval = 0;
  int banner_refresh_interval = 30;
  // Desktop simulation.
  bool auto_load = true;  // formats load by themselves
  int load_frames = 30;   // frames until a format (or banner) has loaded
  int ad_frames = 180;    // frames a placeholder full-screen ad stays up
  std::string network = "DesktopPlaceholder";
  double impression_revenue = 0.001;
};

// Builder of a manager from the preset (the facade adjusts it before Initialize).
class MediationManagerBuilder {
 public:
  AdSize banner_size = AdSize::Banner;  // 0 (no banner of the SDK's own) is allowed
  AdFlags default_allowed_formats = AdFlags::None;
  int manager_index = 0;

  MediationManagerBuilder& WithEnabledFormats(AdFlags formats) {
    enabled_ = formats;
    has_enabled_ = true;
    return *this;
  }
  MediationManagerBuilder& WithEnabledFormats(const std::vector<AdType>& types);
  MediationManagerBuilder& WithMediationExtras(std::string key, std::string value) {
    extras_.emplace_back(std::move(key), std::move(value));
    return *this;
  }
  MediationManagerBuilder& WithCompletionListener(std::function<void(const AdsInitialization&)> listener) {
    completion_ = std::move(listener);
    return *this;
  }
  const std::vector<std::pair<std::string, std::string>>& mediation_extras() const { return extras_; }
  AdFlags enabled_formats() const { return has_enabled_ ? enabled_ : default_allowed_formats; }

  // Builds and starts the manager. Throws AdsUnsupportedError when the SDK
  // was scripted to refuse (the desktop stand-in otherwise always succeeds).
  std::shared_ptr<MediationManager> Initialize();

 private:
  AdFlags enabled_ = AdFlags::None;
  bool has_enabled_ = false;
  std::vector<std::pair<std::string, std::string>> extras_;
  std::function<void(const AdsInitialization&)> completion_;
};

class AdsUnsupportedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// How a scripted show goes.
struct AdShowScript {
  enum class Outcome { Complete, CloseEarly, FailToShow };
  Outcome outcome = Outcome::Complete;
  int frames = 1;      // frames between opening and closing
  bool click = false;  // a click after the opening
  std::string error = "Scripted show failure";
  AdImpression impression;  // network, creative, revenue...; type and depth are filled in
};

// What a desktop renderer would draw.
struct AdsOverlay {
  AdType fullscreen = AdType::None;  // the full-screen placeholder on screen, if any
  float fullscreen_progress = 0;     // 0..1 of its time on screen
  bool banner_visible = false;
  Rect banner_rect;  // bottom-left origin, as BannerView::rect_in_pixels
  AdSize banner_size = AdSize::Banner;
};

// One flat rectangle of the placeholders, in SDL pixels (y down from the top-left).
struct AdsOverlayShape {
  Rect pixels;
  Color color;
};
// The placeholder rectangles for an overlay state on a screen of w x h pixels,
// back to front: the banner, then the full-screen ad (backdrop, panel, close
// box and, for a rewarded ad, its progress bar).
std::vector<AdsOverlayShape> AdsOverlayShapes(const AdsOverlay& overlay, int screen_w, int screen_h);

// The SDK's own banner component that a scene may carry; code that manages
// the banner itself refuses to show while one is present.
class BannerAdObject : public Behaviour {
 public:
  AdSize size = AdSize::Banner;
  AdPosition position = AdPosition::BottomCenter;
};

class AdsSdk {
 public:
  // Sets the preset and global settings (debug, consent, audience, interval).
  static void Initialize(const AdsSdkConfig& config);
  static const AdsSdkConfig& config();
  // A builder from the preset for manager `index` (0..manager_count-1).
  static MediationManagerBuilder PresetBuilder(int index = 0);
  static int manager_count();
  // The last manager built, or null.
  static std::shared_ptr<MediationManager> main_manager();

  // One frame of the SDK: loads progress, shown ads advance and close.
  // Called by the platform system before it drains the main-thread queue.
  static void Update();
  static AdsOverlay overlay();

  // --- Scripting (tests). Thread-safe; the effects are seen at the next Update. ---
  // The next show of `type` goes as scripted (several scripts queue in order).
  static void Script(AdType type, AdShowScript script);
  // Readiness of a format on every manager; becoming ready raises the loaded event.
  static void SetReady(AdType type, bool ready);
  static void FailLoad(AdType type, AdError error);
  static void SetBannerLoaded(bool loaded);
  static void FailBannerLoad(AdError error);
  static void ClickBanner();
  // The user closes the full-screen ad on screen: it closes at the next
  // Update, without completion. False when none is open.
  static bool CloseShownAd();
  static void SetAutoLoad(bool on);
  static void SetAdFrames(int frames);
  // The next builder's Initialize throws AdsUnsupportedError with this message.
  static void FailNextInitialize(std::string message);
  // Impressions so far (the depth reported with the next one is this + 1).
  static int impression_depth();

  static void Reset();
};

}  // namespace engine
