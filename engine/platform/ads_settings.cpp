/*
 * Reads and writes the process-wide ads settings held in the state that S() returns. Each accessor
 * holds that state's recursive mutex for its whole body, so a thread that already owns the lock
 * can call in without deadlock. Only the interstitial interval has logic of its own: restarting it
 * stamps the current real time, and the passed check measures the clock against that stamp.
 */
#include "engine/platform/ads_settings.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/ads_sdk_state.h"

namespace engine {

using namespace ads_detail;

int AdsSettings::interstitial_interval() {
  Lock l(S().mutex);
  return S().interval;
}
void AdsSettings::set_interstitial_interval(int seconds) {
  Lock l(S().mutex);
  // Negative lengths become 0, which interstitial_interval_passed treats as no interval.
  S().interval = std::max(0, seconds);
}
void AdsSettings::RestartInterstitialInterval() {
  Lock l(S().mutex);
  S().interval_start = Time::realtime_since_startup();
  S().interval_started = true;
}
bool AdsSettings::interstitial_interval_passed() {
  Lock l(S().mutex);
  auto& s = S();
  // Before the first restart nothing is held back. With a 30 second interval restarted at 100.0, a
  // clock of 129.5 gives false and 130.0 gives true. Only the start time is stored, so a changed
  // length applies at once to the period already running.
  return !s.interval_started || s.interval <= 0 ||
         Time::realtime_since_startup() - s.interval_start >= static_cast<float>(s.interval);
}
int AdsSettings::banner_refresh_interval() {
  Lock l(S().mutex);
  return S().banner_refresh;
}
void AdsSettings::set_banner_refresh_interval(int seconds) {
  Lock l(S().mutex);
  S().banner_refresh = seconds;
}
bool AdsSettings::is_debug_mode() {
  Lock l(S().mutex);
  return S().debug;
}
void AdsSettings::set_debug_mode(bool on) {
  Lock l(S().mutex);
  S().debug = on;
}
bool AdsSettings::is_muted_ad_sounds() {
  Lock l(S().mutex);
  return S().muted;
}
void AdsSettings::set_muted_ad_sounds(bool mute) {
  Lock l(S().mutex);
  S().muted = mute;
}
ConsentStatus AdsSettings::user_consent() {
  Lock l(S().mutex);
  return S().consent;
}
void AdsSettings::set_user_consent(ConsentStatus c) {
  Lock l(S().mutex);
  S().consent = c;
}
Audience AdsSettings::tagged_audience() {
  Lock l(S().mutex);
  return S().audience;
}
void AdsSettings::set_tagged_audience(Audience a) {
  Lock l(S().mutex);
  S().audience = a;
}
bool AdsSettings::is_execute_events_on_main_thread() {
  Lock l(S().mutex);
  return S().main_thread_events;
}
void AdsSettings::set_execute_events_on_main_thread(bool on) {
  Lock l(S().mutex);
  S().main_thread_events = on;
}
bool AdsSettings::allow_interstitial_when_cheaper_rewarded() {
  Lock l(S().mutex);
  return S().allow_cheaper;
}
void AdsSettings::set_allow_interstitial_when_cheaper_rewarded(bool on) {
  Lock l(S().mutex);
  S().allow_cheaper = on;
}

void AdsSettings::ValidateIntegration() {
  Lock l(S().mutex);
  Log::Info(std::string("Ads SDK: integration check: desktop stand-in ") + sdk_version() + ", " +
            std::to_string(S().managers.size()) + " manager(s) built, nothing to validate");
}

}  // namespace engine
