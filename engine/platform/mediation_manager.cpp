/*
 * Holds the app-facing half of a desktop ads SDK: a builder starts managers, and each manager
 * creates its banner views on request. Managers and views share the one mutex in S(), which must
 * be recursive because Initialize calls GetAdView and SetActive while holding it. ShowAd does not
 * play an ad to its end; it checks the request, picks a script and leaves the result in
 * in_->showing, which blocks further shows while it is set.
 */
#include "engine/platform/mediation_manager.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/platform/ads_sdk_state.h"

namespace engine {

using namespace ads_detail;

// --- manager ---

MediationManager::MediationManager(int index, std::string app_key, AdFlags enabled, bool test_ads)
    : index_(index), app_key_(std::move(app_key)), test_ad_mode_(test_ads), in_(std::make_unique<Internal>()) {
  in_->interstitial.enabled = HasFlag(enabled, AdFlags::Interstitial);
  in_->rewarded.enabled = HasFlag(enabled, AdFlags::Rewarded);
  in_->banner.enabled = HasFlag(enabled, AdFlags::Banner);
}

// Defaulted here because the header only forward-declares Internal, and unique_ptr needs the
// complete type to delete it.
MediationManager::~MediationManager() = default;

bool MediationManager::IsEnabledAd(AdType type) const {
  Lock l(S().mutex);
  auto f = in_->Format(type);
  return f && f->enabled;
}

void MediationManager::SetEnableAd(AdType type, bool enabled) {
  Lock l(S().mutex);
  auto f = in_->Format(type);
  // Setting the same value again changes nothing, so it neither restarts a load nor drops a ready
  // ad.
  if (!f || f->enabled == enabled) return;
  f->enabled = enabled;
  if (!enabled) {
    // Disabling discards a loaded ad and stops a pending load, so enabling again has to load from
    // the start.
    f->ready = false;
    f->load_countdown = -1;
  } else {
    StartLoading(*f);
  }
}

bool MediationManager::HouseAdFills(AdType type) const {
  return type == AdType::Interstitial && in_->interstitial.enabled && !last_page_.destination_url.empty() &&
         Application::internet_reachability() == NetworkReachability::NotReachable;
}

bool MediationManager::IsReadyAd(AdType type) const {
  Lock l(S().mutex);
  if (type == AdType::Banner) {
    // One loaded view of any size makes the banner format ready, provided the format is enabled.
    for (auto& [size, v] : in_->views)
      if (v->loaded_) return in_->banner.enabled;
    return false;
  }
  auto f = in_->Format(type);
  return f && f->enabled && (f->ready || HouseAdFills(type));
}

void MediationManager::ShowAd(AdType type) {
  Lock l(S().mutex);
  auto& s = S();
  auto self = shared_from_this();
  auto fail = [&](const std::string& error) {
    DebugLog(std::string(AdTypeName(type)) + " failed to show: " + error);
    if (type == AdType::Rewarded)
      PostTo(self, [error](MediationManager& m) { m.on_rewarded_failed_to_show(error); });
    else
      PostTo(self, [error](MediationManager& m) { m.on_interstitial_failed_to_show(error); });
  };
  if (type != AdType::Interstitial && type != AdType::Rewarded) {
    Log::Warning(std::string("Ads SDK: ShowAd supports interstitial and rewarded ads, not ") + AdTypeName(type));
    return;
  }
  auto& f = *in_->Format(type);
  // The first check that fails gives the reported reason. None of them consumes a script, so a
  // refused show leaves the queue as it was.
  if (in_->showing) return fail("Ad already displayed");
  if (!f.enabled) return fail("Manager is disabled");
  const bool house = HouseAdFills(type);
  if (!f.ready && !house) return fail("Ad not ready");
  if (type == AdType::Interstitial && !AdsSettings::interstitial_interval_passed())
    return fail("Interval not yet passed");
  Showing show;
  show.type = type;
  auto& queue = s.scripts[type];
  // Each show that passes the checks takes one queued script; with none left, a default one runs
  // for at least one frame.
  if (!queue.empty()) {
    show.script = std::move(queue.front());
    queue.pop_front();
  } else {
    show.script.frames = std::max(1, s.config.ad_frames);
  }
  // Both outcomes leave before any state changes: the ad stays ready and the interval keeps
  // running. FailToShow arrives as an event, while Throw reaches the caller as an exception.
  if (show.script.outcome == AdShowScript::Outcome::FailToShow) return fail(show.script.error);
  if (show.script.outcome == AdShowScript::Outcome::Throw) throw std::runtime_error(show.script.error);
  // The house ad wins even when a paid ad is ready, and that paid ad stays ready for a later show.
  if (house) {
    show.house = true;
    show.content = last_page_;
    Log::Info("Ads SDK: house ad shown: " + last_page_.headline);
  } else {
    f.ready = false;  // a shown ad is used up; the next one loads after it closes
  }
  in_->showing = std::move(show);
  // The interval counts from the last interstitial shown.
  if (type == AdType::Interstitial) AdsSettings::RestartInterstitialInterval();
  DebugLog(std::string("placeholder ") + AdTypeName(type) + " ad shown");
}

std::shared_ptr<BannerView> MediationManager::GetAdView(AdSize size) {
  Lock l(S().mutex);
  auto& v = in_->views[size];
  if (!v) {
    // The manager owns its views, so a view holds it only weakly; a shared pointer back would keep
    // both alive forever.
    v = std::make_shared<BannerView>(weak_from_this(), size);
    if (S().config.auto_load) v->load_countdown_ = std::max(0, S().config.load_frames);
  }
  return v;
}

void MediationManager::ShowMediationDebugger() {
  Log::Info("Ads SDK: mediation debugger of manager " + std::to_string(index_) + " (" + app_key_ +
            ") is not available on the desktop");
}

// --- banner view ---

BannerView::BannerView(std::weak_ptr<MediationManager> manager, AdSize size)
    : manager_(std::move(manager)), size_(size) {}

void BannerView::SetPosition(AdPosition p) {
  Lock l(S().mutex);
  if (p == AdPosition::Undefined) return;  // not a place on screen
  position_ = p;
}

void BannerView::SetActive(bool active) {
  Lock l(S().mutex);
  // Only the change from inactive to active makes an impression due; repeating SetActive(true)
  // adds none.
  if (active && !active_) impression_due_ = true;
  active_ = active;
}

Vector2 BannerView::PixelSize(AdSize size) {
  // Sizes are worked out in units of 1/160 inch and scaled back at the end. At 320 dpi the scale
  // is 2, so a 1080 pixel wide screen has 540 units, and an adaptive banner of 540 x 50 units
  // returns 1080 x 100 pixels.
  const float scale = Screen::dpi() / 160.0f;
  const float screen_w = static_cast<float>(Screen::width()) / scale;
  const float screen_h = static_cast<float>(Screen::height()) / scale;
  float w = 320, h = 50;
  switch (size) {
    case AdSize::Banner:
      break;
    case AdSize::AdaptiveBanner:
      w = std::min(screen_w, 728.0f);
      h = w >= 728 ? 90 : 50;
      break;
    case AdSize::SmartBanner:
      w = screen_w;
      h = screen_h > 720 ? 90 : 50;
      break;
    case AdSize::Leaderboard:
      w = 728;
      h = 90;
      break;
    case AdSize::MediumRectangle:
      w = 300;
      h = 250;
      break;
    case AdSize::AdaptiveFullWidth:
      w = screen_w;
      h = screen_w >= 728 ? 90 : 50;
      break;
    case AdSize::ThinBanner:
      w = 320;
      h = 32;
      break;
  }
  return {w * scale, h * scale};
}

Rect BannerView::rect_in_pixels() const {
  Lock l(S().mutex);
  Vector2 sz = PixelSize(size_);
  const float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
  // Starts centred at the bottom, which also serves positions not named below. A 640 pixel banner
  // on a 1080 pixel screen gets x = 220, or 440 when right-aligned.
  float x = (sw - sz.x) / 2, y = 0;
  switch (position_) {
    case AdPosition::TopLeft:
    case AdPosition::BottomLeft:
      x = 0;
      break;
    case AdPosition::TopRight:
    case AdPosition::BottomRight:
      x = sw - sz.x;
      break;
    default:
      break;
  }
  if (position_ == AdPosition::TopCenter || position_ == AdPosition::TopLeft || position_ == AdPosition::TopRight)
    y = sh - sz.y;
  return {x, y, sz.x, sz.y};
}

// --- builder ---

MediationManagerBuilder& MediationManagerBuilder::WithEnabledFormats(const std::vector<AdType>& types) {
  // An empty list yields None and still counts as an explicit choice, so it overrides
  // default_allowed_formats.
  AdFlags f = AdFlags::None;
  for (auto t : types) f = f | AdFlagOf(t);
  return WithEnabledFormats(f);
}

std::shared_ptr<MediationManager> MediationManagerBuilder::Initialize() {
  Lock l(S().mutex);
  auto& s = S();
  if (!s.fail_init.empty()) {
    std::string message;
    // The swap clears the scripted failure, so it hits one Initialize only. It throws before a
    // manager exists, and the completion listener is not called.
    message.swap(s.fail_init);
    throw AdsUnsupportedError(message);
  }
  s.last_extras = extras_;
  auto m = std::make_shared<MediationManager>(manager_index, s.config.app_key, enabled_formats(), s.config.test_ads);
  s.managers.push_back(m);
  if (manager_index == 0) s.main = m;
  StartLoading(m->in_->interstitial);
  StartLoading(m->in_->rewarded);
  // Has to follow make_shared, since GetAdView hands the view a weak pointer to the manager.
  // Banners get no StartLoading call above because each view carries its own load countdown.
  if (static_cast<int>(banner_size) != 0) m->GetAdView(banner_size)->SetActive(true);  // the SDK's own banner
  DebugLog("manager " + std::to_string(manager_index) + " initialized");
  if (completion_) {
    AdsInitialization result;
    result.manager_index = manager_index;
    // The listener is copied into the callback, so the builder may be destroyed before the queue
    // drains.
    MainThreadQueue::Post([c = completion_, result] { c(result); });
  }
  return m;
}

}  // namespace engine
