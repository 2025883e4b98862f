#pragma once
// Global settings of the ads mediation SDK stand-in (see ads_sdk.h).
#include "engine/platform/ads_types.h"

namespace engine {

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

}  // namespace engine
