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
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/platform/ads_overlay_shapes.h"
#include "engine/platform/ads_settings.h"
#include "engine/platform/ads_types.h"
#include "engine/platform/mediation_manager.h"

namespace engine {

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
  // Seconds between interstitials, paced by the SDK: the app's scene offers
  // are paced for 65 s, and so is the preset.
  int interstitial_interval = 65;
  int banner_refresh_interval = 30;
  // Desktop simulation.
  bool auto_load = true;  // formats load by themselves
  int load_frames = 30;   // frames until a format (or banner) has loaded
  int ad_frames = 180;    // frames a placeholder full-screen ad stays up
  std::string network = "DesktopPlaceholder";
  double impression_revenue = 0.001;
};

// How a scripted show goes.
struct AdShowScript {
  // NeverClose: the ad stays up until CloseShownAd; Throw: ShowAd itself throws.
  enum class Outcome { Complete, CloseEarly, FailToShow, NeverClose, Throw };
  Outcome outcome = Outcome::Complete;
  int frames = 1;      // frames between opening and closing
  bool click = false;  // a click after the opening
  std::string error = "Scripted show failure";
  AdImpression impression;  // network, creative, revenue...; type and depth are filled in
};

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
  // The mediation extras the last manager was built with.
  static std::vector<std::pair<std::string, std::string>> last_mediation_extras();

  static void Reset();
};

}  // namespace engine
