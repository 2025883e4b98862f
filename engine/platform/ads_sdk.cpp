#include "engine/platform/ads_sdk.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/platform/main_thread_queue.h"

namespace engine {

VEXO_ENUM(AdType, {{"Banner", AdType::Banner},
                   {"Interstitial", AdType::Interstitial},
                   {"Rewarded", AdType::Rewarded},
                   {"Native", AdType::Native},
                   {"None", AdType::None}});
VEXO_ENUM(AdPosition, {{"TopCenter", AdPosition::TopCenter},
                       {"TopLeft", AdPosition::TopLeft},
                       {"TopRight", AdPosition::TopRight},
                       {"BottomCenter", AdPosition::BottomCenter},
                       {"BottomLeft", AdPosition::BottomLeft},
                       {"BottomRight", AdPosition::BottomRight},
                       {"Undefined", AdPosition::Undefined}});
VEXO_ENUM(AdSize, {{"Banner", AdSize::Banner},
                   {"AdaptiveBanner", AdSize::AdaptiveBanner},
                   {"SmartBanner", AdSize::SmartBanner},
                   {"Leaderboard", AdSize::Leaderboard},
                   {"MediumRectangle", AdSize::MediumRectangle},
                   {"AdaptiveFullWidth", AdSize::AdaptiveFullWidth},
                   {"ThinBanner", AdSize::ThinBanner}});
VEXO_REGISTER(BannerAdObject, Behaviour) {
  b.Field("size", &BannerAdObject::size).Field("position", &BannerAdObject::position);
}

struct FormatState {
  bool enabled = false;
  bool ready = false;
  int load_countdown = -1;  // frames until loaded; -1: not loading
};

struct Showing {
  AdType type = AdType::None;
  AdShowScript script;
  bool opened = false;
  int frames_left = 0;
};

struct MediationManager::Internal {
  FormatState interstitial, rewarded, banner;
  std::optional<Showing> showing;
  std::map<AdSize, std::shared_ptr<BannerView>> views;

  FormatState* Format(AdType t) {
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

namespace {
struct SdkState {
  std::recursive_mutex mutex;
  AdsSdkConfig config;
  int interval = 0;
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
};
SdkState& S() {
  static SdkState s;
  return s;
}
using Lock = std::lock_guard<std::recursive_mutex>;

// Events are never raised inside an SDK call: they wait for the main thread.
template <class Target, class F>
void PostTo(const std::shared_ptr<Target>& target, F f) {
  std::weak_ptr<Target> weak = target;
  MainThreadQueue::Post([weak, f = std::move(f)] {
    if (auto t = weak.lock()) f(*t);
  });
}

void DebugLog(const std::string& line) {
  if (S().debug) Log::Info("Ads SDK: " + line);
}

AdImpression MakeImpression(AdType type, AdImpression base) {
  auto& s = S();
  base.type = type;
  if (base.network.empty()) base.network = s.config.network;
  if (base.ad_unit.empty()) base.ad_unit = std::string("desktop_") + AdTypeName(type);
  if (base.revenue == 0) base.revenue = s.config.impression_revenue;
  base.depth = ++s.depth;
  s.lifetime_revenue += base.revenue;
  base.lifetime_revenue = s.lifetime_revenue;
  return base;
}

void StartLoading(FormatState& f) {
  auto& s = S();
  if (f.enabled && !f.ready && f.load_countdown < 0 && s.config.auto_load)
    f.load_countdown = std::max(0, s.config.load_frames);
}
}  // namespace

AdFlags AdFlagOf(AdType type) {
  switch (type) {
    case AdType::Banner:
      return AdFlags::Banner;
    case AdType::Interstitial:
      return AdFlags::Interstitial;
    case AdType::Rewarded:
      return AdFlags::Rewarded;
    case AdType::Native:
      return AdFlags::Native;
    default:
      return AdFlags::None;
  }
}

const char* AdTypeName(AdType t) {
  switch (t) {
    case AdType::Banner:
      return "Banner";
    case AdType::Interstitial:
      return "Interstitial";
    case AdType::Rewarded:
      return "Rewarded";
    case AdType::Native:
      return "Native";
    case AdType::None:
      return "None";
  }
  return "None";
}

const char* AdPositionName(AdPosition p) {
  switch (p) {
    case AdPosition::TopCenter:
      return "TopCenter";
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::BottomCenter:
      return "BottomCenter";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomRight:
      return "BottomRight";
    case AdPosition::Undefined:
      return "Undefined";
  }
  return "Undefined";
}

const char* AdSizeName(AdSize s) {
  switch (s) {
    case AdSize::Banner:
      return "Banner";
    case AdSize::AdaptiveBanner:
      return "AdaptiveBanner";
    case AdSize::SmartBanner:
      return "SmartBanner";
    case AdSize::Leaderboard:
      return "Leaderboard";
    case AdSize::MediumRectangle:
      return "MediumRectangle";
    case AdSize::AdaptiveFullWidth:
      return "AdaptiveFullWidth";
    case AdSize::ThinBanner:
      return "ThinBanner";
  }
  return "None";
}

const char* AdErrorCodeName(AdErrorCode c) {
  switch (c) {
    case AdErrorCode::Internal:
      return "Internal";
    case AdErrorCode::NotReady:
      return "NotReady";
    case AdErrorCode::ManagerIsDisabled:
      return "ManagerIsDisabled";
    case AdErrorCode::NoConnection:
      return "NoConnection";
    case AdErrorCode::NoFill:
      return "NoFill";
    case AdErrorCode::Timeout:
      return "Timeout";
    case AdErrorCode::IntervalNotYetPassed:
      return "IntervalNotYetPassed";
    case AdErrorCode::AlreadyDisplayed:
      return "AlreadyDisplayed";
    case AdErrorCode::NotInitialized:
      return "NotInitialized";
    case AdErrorCode::NotPassedDesktopCheck:
      return "NotPassedDesktopCheck";
  }
  return "Internal";
}

const char* ConsentStatusName(ConsentStatus c) {
  switch (c) {
    case ConsentStatus::Undefined:
      return "Undefined";
    case ConsentStatus::Accepted:
      return "Accepted";
    case ConsentStatus::Denied:
      return "Denied";
  }
  return "Undefined";
}

const char* AudienceName(Audience a) {
  switch (a) {
    case Audience::Undefined:
      return "Undefined";
    case Audience::Children:
      return "Children";
    case Audience::NotChildren:
      return "NotChildren";
  }
  return "Undefined";
}

// --- settings ---

int AdsSettings::interstitial_interval() {
  Lock l(S().mutex);
  return S().interval;
}
void AdsSettings::set_interstitial_interval(int seconds) {
  Lock l(S().mutex);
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

// --- manager ---

MediationManager::MediationManager(int index, std::string app_key, AdFlags enabled, bool test_ads)
    : index_(index), app_key_(std::move(app_key)), test_ad_mode_(test_ads), in_(std::make_unique<Internal>()) {
  in_->interstitial.enabled = HasFlag(enabled, AdFlags::Interstitial);
  in_->rewarded.enabled = HasFlag(enabled, AdFlags::Rewarded);
  in_->banner.enabled = HasFlag(enabled, AdFlags::Banner);
}

MediationManager::~MediationManager() = default;

bool MediationManager::IsEnabledAd(AdType type) const {
  Lock l(S().mutex);
  auto f = in_->Format(type);
  return f && f->enabled;
}

void MediationManager::SetEnableAd(AdType type, bool enabled) {
  Lock l(S().mutex);
  auto f = in_->Format(type);
  if (!f || f->enabled == enabled) return;
  f->enabled = enabled;
  if (!enabled) {
    f->ready = false;
    f->load_countdown = -1;
  } else {
    StartLoading(*f);
  }
}

bool MediationManager::IsReadyAd(AdType type) const {
  Lock l(S().mutex);
  if (type == AdType::Banner) {
    for (auto& [size, v] : in_->views)
      if (v->loaded_) return in_->banner.enabled;
    return false;
  }
  auto f = in_->Format(type);
  return f && f->enabled && f->ready;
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
  if (in_->showing) return fail("Ad already displayed");
  if (!f.enabled) return fail("Manager is disabled");
  if (!f.ready) return fail("Ad not ready");
  if (type == AdType::Interstitial && !AdsSettings::interstitial_interval_passed())
    return fail("Interval not yet passed");
  Showing show;
  show.type = type;
  auto& queue = s.scripts[type];
  if (!queue.empty()) {
    show.script = std::move(queue.front());
    queue.pop_front();
  } else {
    show.script.frames = std::max(1, s.config.ad_frames);
  }
  if (show.script.outcome == AdShowScript::Outcome::FailToShow) return fail(show.script.error);
  f.ready = false;  // a shown ad is used up; the next one loads after it closes
  in_->showing = std::move(show);
  DebugLog(std::string("placeholder ") + AdTypeName(type) + " ad shown");
}

std::shared_ptr<BannerView> MediationManager::GetAdView(AdSize size) {
  Lock l(S().mutex);
  auto& v = in_->views[size];
  if (!v) {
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
  if (active && !active_) impression_due_ = true;
  active_ = active;
}

Vector2 BannerView::PixelSize(AdSize size) {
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
  AdFlags f = AdFlags::None;
  for (auto t : types) f = f | AdFlagOf(t);
  return WithEnabledFormats(f);
}

std::shared_ptr<MediationManager> MediationManagerBuilder::Initialize() {
  Lock l(S().mutex);
  auto& s = S();
  if (!s.fail_init.empty()) {
    std::string message;
    message.swap(s.fail_init);
    throw AdsUnsupportedError(message);
  }
  auto m = std::make_shared<MediationManager>(manager_index, s.config.app_key, enabled_formats(), s.config.test_ads);
  s.managers.push_back(m);
  if (manager_index == 0) s.main = m;
  StartLoading(m->in_->interstitial);
  StartLoading(m->in_->rewarded);
  if (static_cast<int>(banner_size) != 0) m->GetAdView(banner_size)->SetActive(true);  // the SDK's own banner
  DebugLog("manager " + std::to_string(manager_index) + " initialized");
  if (completion_) {
    AdsInitialization result;
    result.manager_index = manager_index;
    MainThreadQueue::Post([c = completion_, result] { c(result); });
  }
  return m;
}

// --- SDK ---

void AdsSdk::Initialize(const AdsSdkConfig& config) {
  Lock l(S().mutex);
  auto& s = S();
  s.config = config;
  s.debug = config.debug;
  s.consent = config.consent;
  s.audience = config.audience;
  s.interval = std::max(0, config.interstitial_interval);
  s.banner_refresh = config.banner_refresh_interval;
}

const AdsSdkConfig& AdsSdk::config() { return S().config; }

MediationManagerBuilder AdsSdk::PresetBuilder(int index) {
  Lock l(S().mutex);
  MediationManagerBuilder b;
  b.banner_size = S().config.banner_size;
  b.default_allowed_formats = S().config.formats;
  b.manager_index = std::clamp(index, 0, std::max(0, S().config.manager_count - 1));
  return b;
}

int AdsSdk::manager_count() {
  Lock l(S().mutex);
  return std::max(1, S().config.manager_count);
}
std::shared_ptr<MediationManager> AdsSdk::main_manager() {
  Lock l(S().mutex);
  return S().main;
}

void AdsSdk::Update() {
  Lock l(S().mutex);
  auto& s = S();
  for (auto& m : s.managers) {
    auto& in = *m->in_;
    for (auto* f : {&in.interstitial, &in.rewarded}) {
      if (f->load_countdown < 0) continue;
      if (f->load_countdown > 0) {
        --f->load_countdown;
        continue;
      }
      f->load_countdown = -1;
      if (!f->enabled || f->ready) continue;
      f->ready = true;
      if (f == &in.interstitial)
        PostTo(m, [](MediationManager& mm) { mm.on_interstitial_loaded(); });
      else
        PostTo(m, [](MediationManager& mm) { mm.on_rewarded_loaded(); });
    }
    if (in.showing) {
      Showing& sh = *in.showing;
      const bool rewarded = sh.type == AdType::Rewarded;
      if (!sh.opened) {
        sh.opened = true;
        sh.frames_left = std::max(1, sh.script.frames);
        AdImpression imp = MakeImpression(sh.type, sh.script.impression);
        PostTo(m, [imp, rewarded](MediationManager& mm) {
          if (rewarded)
            mm.on_rewarded_opening(imp);
          else
            mm.on_interstitial_opening(imp);
          mm.on_revenue_paid(imp);
        });
        if (sh.script.click)
          PostTo(m, [rewarded](MediationManager& mm) {
            if (rewarded)
              mm.on_rewarded_clicked();
            else
              mm.on_interstitial_clicked();
          });
      } else if (--sh.frames_left <= 0) {
        const bool complete = sh.script.outcome == AdShowScript::Outcome::Complete;
        PostTo(m, [rewarded, complete](MediationManager& mm) {
          if (rewarded) {
            if (complete) mm.on_rewarded_completed();
            mm.on_rewarded_closed();
          } else {
            mm.on_interstitial_closed();
          }
        });
        DebugLog(std::string("placeholder ") + AdTypeName(sh.type) + " ad closed");
        FormatState& f = *in.Format(sh.type);
        in.showing.reset();
        StartLoading(f);
      }
    }
    for (auto& [size, v] : in.views) {
      if (v->load_countdown_ > 0) {
        --v->load_countdown_;
      } else if (v->load_countdown_ == 0) {
        v->load_countdown_ = -1;
        if (!v->loaded_) {
          v->loaded_ = true;
          PostTo(v, [](BannerView& bv) { bv.on_loaded(); });
        }
      }
      if (v->active_ && v->loaded_ && v->impression_due_ && in.banner.enabled) {
        v->impression_due_ = false;
        AdImpression imp = MakeImpression(AdType::Banner, {});
        std::weak_ptr<MediationManager> wm = m;
        PostTo(v, [imp, wm](BannerView& bv) {
          bv.on_impression(imp);
          if (auto mm = wm.lock()) mm->on_revenue_paid(imp);
        });
      }
    }
  }
}

AdsOverlay AdsSdk::overlay() {
  Lock l(S().mutex);
  AdsOverlay o;
  for (auto& m : S().managers) {
    if (m->in_->showing && m->in_->showing->opened) {
      const Showing& sh = *m->in_->showing;
      o.fullscreen = sh.type;
      const int total = std::max(1, sh.script.frames);
      o.fullscreen_progress =
          std::clamp(static_cast<float>(total - sh.frames_left) / static_cast<float>(total), 0.0f, 1.0f);
    }
    for (auto& [size, v] : m->in_->views) {
      if (v->active_ && v->loaded_ && m->in_->banner.enabled) {
        o.banner_visible = true;
        o.banner_rect = v->rect_in_pixels();
        o.banner_size = size;
      }
    }
  }
  return o;
}

void AdsSdk::Script(AdType type, AdShowScript script) {
  Lock l(S().mutex);
  S().scripts[type].push_back(std::move(script));
}

void AdsSdk::SetReady(AdType type, bool ready) {
  Lock l(S().mutex);
  for (auto& m : S().managers) {
    if (type == AdType::Banner) {
      for (auto& [size, v] : m->in_->views) {
        if (ready && !v->loaded_) PostTo(v, [](BannerView& bv) { bv.on_loaded(); });
        v->loaded_ = ready;
        v->load_countdown_ = -1;
      }
      continue;
    }
    auto f = m->in_->Format(type);
    if (!f) continue;
    f->load_countdown = -1;
    if (ready && f->enabled && !f->ready) {
      if (type == AdType::Interstitial)
        PostTo(m, [](MediationManager& mm) { mm.on_interstitial_loaded(); });
      else
        PostTo(m, [](MediationManager& mm) { mm.on_rewarded_loaded(); });
    }
    f->ready = ready && f->enabled;
  }
}

void AdsSdk::FailLoad(AdType type, AdError error) {
  Lock l(S().mutex);
  if (type == AdType::Banner) return FailBannerLoad(std::move(error));
  for (auto& m : S().managers) {
    auto f = m->in_->Format(type);
    if (!f) continue;
    f->ready = false;
    f->load_countdown = -1;
    if (type == AdType::Interstitial)
      PostTo(m, [error](MediationManager& mm) { mm.on_interstitial_load_failed(error); });
    else
      PostTo(m, [error](MediationManager& mm) { mm.on_rewarded_load_failed(error); });
  }
}

void AdsSdk::SetBannerLoaded(bool loaded) { SetReady(AdType::Banner, loaded); }

void AdsSdk::FailBannerLoad(AdError error) {
  Lock l(S().mutex);
  for (auto& m : S().managers)
    for (auto& [size, v] : m->in_->views) {
      v->loaded_ = false;
      v->load_countdown_ = -1;
      PostTo(v, [error](BannerView& bv) { bv.on_failed(error); });
    }
}

void AdsSdk::ClickBanner() {
  Lock l(S().mutex);
  for (auto& m : S().managers)
    for (auto& [size, v] : m->in_->views)
      if (v->active_ && v->loaded_) PostTo(v, [](BannerView& bv) { bv.on_clicked(); });
}

bool AdsSdk::CloseShownAd() {
  Lock l(S().mutex);
  for (auto& m : S().managers) {
    auto& sh = m->in_->showing;
    if (!sh || !sh->opened) continue;
    sh->script.outcome = AdShowScript::Outcome::CloseEarly;
    sh->frames_left = 1;
    return true;
  }
  return false;
}

std::vector<AdsOverlayShape> AdsOverlayShapes(const AdsOverlay& o, int screen_w, int screen_h) {
  std::vector<AdsOverlayShape> out;
  const float w = static_cast<float>(screen_w), h = static_cast<float>(screen_h);
  if (o.banner_visible) {
    Rect r = o.banner_rect;
    r.y = h - (r.y + r.height);  // to top-left origin
    out.push_back({r, Color(0.25f, 0.25f, 0.25f, 1)});
    out.push_back(
        {{r.x + 2, r.y + 2, std::max(0.0f, r.width - 4), std::max(0.0f, r.height - 4)}, Color(0.9f, 0.9f, 0.9f, 1)});
    const float badge = std::max(0.0f, r.height - 12);
    out.push_back({{r.x + 6, r.y + 6, badge, badge}, Color(1, 0.6f, 0.1f, 1)});  // the "ad" mark
  }
  if (o.fullscreen == AdType::Interstitial || o.fullscreen == AdType::Rewarded) {
    const bool rewarded = o.fullscreen == AdType::Rewarded;
    out.push_back({{0, 0, w, h}, Color(0, 0, 0, 0.85f)});
    const Rect panel{w * 0.2f, h * 0.2f, w * 0.6f, h * 0.6f};
    out.push_back({panel, rewarded ? Color(0.2f, 0.65f, 0.3f, 1) : Color(0.2f, 0.45f, 0.8f, 1)});
    const float box = std::min(w, h) * 0.06f;
    out.push_back({{w - box * 1.5f, box * 0.5f, box, box}, Color(0.9f, 0.2f, 0.2f, 1)});  // close
    if (rewarded) {
      const Rect bar{panel.x + panel.width * 0.1f, panel.y + panel.height * 0.85f, panel.width * 0.8f,
                     panel.height * 0.05f};
      out.push_back({bar, Color(0.1f, 0.1f, 0.1f, 1)});
      out.push_back({{bar.x, bar.y, bar.width * std::clamp(o.fullscreen_progress, 0.0f, 1.0f), bar.height},
                     Color(1, 0.8f, 0.1f, 1)});
    }
  }
  return out;
}

void AdsSdk::SetAutoLoad(bool on) {
  Lock l(S().mutex);
  S().config.auto_load = on;
}
void AdsSdk::SetAdFrames(int frames) {
  Lock l(S().mutex);
  S().config.ad_frames = std::max(1, frames);
}
void AdsSdk::FailNextInitialize(std::string message) {
  Lock l(S().mutex);
  S().fail_init = message.empty() ? "Ads SDK initialization refused" : std::move(message);
}
int AdsSdk::impression_depth() {
  Lock l(S().mutex);
  return S().depth;
}

void AdsSdk::Reset() {
  std::vector<std::shared_ptr<MediationManager>> gone;
  std::shared_ptr<MediationManager> main;
  Lock l(S().mutex);
  auto& s = S();
  gone.swap(s.managers);
  main.swap(s.main);
  s.config = AdsSdkConfig{};
  s.interval = 0;
  s.interval_started = false;
  s.banner_refresh = 30;
  s.debug = s.muted = s.allow_cheaper = false;
  s.main_thread_events = true;
  s.consent = ConsentStatus::Undefined;
  s.audience = Audience::Children;
  s.scripts.clear();
  s.depth = 0;
  s.lifetime_revenue = 0;
  s.fail_init.clear();
}

}  // namespace engine
