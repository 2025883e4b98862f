#pragma once
// Mediation managers, their banner views and the builder that starts one
// (see ads_sdk.h for how events are delivered).
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/math.h"
#include "engine/platform/ads_types.h"

namespace engine {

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
  // The house ad: offline, with content that leads somewhere, it fills the
  // interstitial in place of a paid ad (no revenue, network "HouseAd").
  void SetLastPageAdContent(const LastPageAdContent& content) { last_page_ = content; }
  const LastPageAdContent& last_page_ad_content() const { return last_page_; }
  bool HouseAdFills(AdType type) const;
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

}  // namespace engine
