#pragma once
// Shared state of the ads SDK stand-in, for its own source files only.
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ads_sdk.h"
#include "engine/platform/main_thread_queue.h"

namespace engine {

namespace ads_detail {

struct FormatState {
  bool enabled = false;
  bool ready = false;
  int load_countdown = -1;  // frames until loaded; -1: not loading
};

struct Showing {
  AdType type = AdType::None;
  AdShowScript script;
  bool house = false;  // the house ad in place of a paid one
  LastPageAdContent content;
  bool opened = false;
  int frames_left = 0;
};

}  // namespace ads_detail

struct MediationManager::Internal {
  ads_detail::FormatState interstitial, rewarded, banner;
  std::optional<ads_detail::Showing> showing;
  std::map<AdSize, std::shared_ptr<BannerView>> views;

  ads_detail::FormatState* Format(AdType t) {
    switch (t) {
      case AdType::Interstitial:
        return &interstitial;
      case AdType::Rewarded:
        return &rewarded;
      case AdType::Banner:
        return &banner;
      default:
        return nullptr;
    }
  }
};

namespace ads_detail {

struct SdkState {
  std::recursive_mutex mutex;
  AdsSdkConfig config;
  int interval = AdsSdkConfig{}.interstitial_interval;
  float interval_start = 0;
  bool interval_started = false;
  int banner_refresh = 30;
  bool debug = false, muted = false, main_thread_events = true, allow_cheaper = false;
  ConsentStatus consent = ConsentStatus::Undefined;
  Audience audience = Audience::Children;
  std::vector<std::shared_ptr<MediationManager>> managers;
  std::shared_ptr<MediationManager> main;
  std::map<AdType, std::deque<AdShowScript>> scripts;
  int depth = 0;
  double lifetime_revenue = 0;
  std::string fail_init;
  std::vector<std::pair<std::string, std::string>> last_extras;
};
SdkState& S();
using Lock = std::lock_guard<std::recursive_mutex>;

// Events are never raised inside an SDK call: they wait for the main thread.
template <class Target, class F>
void PostTo(const std::shared_ptr<Target>& target, F f) {
  std::weak_ptr<Target> weak = target;
  MainThreadQueue::Post([weak, f = std::move(f)] {
    if (auto t = weak.lock()) f(*t);
  });
}

void DebugLog(const std::string& line);
AdImpression MakeImpression(AdType type, AdImpression base);
void StartLoading(FormatState& f);

}  // namespace ads_detail
}  // namespace engine
