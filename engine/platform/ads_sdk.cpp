/*
 * Simulates an ads SDK by counting frames. All calls work on one shared state, and most take its
 * mutex first. Update moves loads, full-screen shows and banners forward for each manager and
 * hands the resulting events to PostTo instead of calling handlers while the lock is held. The
 * scripting calls change the same countdowns and flags, so their effects follow the same path.
 */
#include "engine/platform/ads_sdk.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/time.h"
#include "engine/platform/ads_sdk_state.h"

namespace engine {

VEXO_REGISTER(BannerAdObject, Behaviour) {
  b.Field("size", &BannerAdObject::size).Field("position", &BannerAdObject::position);
}

namespace ads_detail {

// Built on first use, so other static objects can call in during startup without depending on
// initialization order.
SdkState& S() {
  static SdkState s;
  return s;
}

void DebugLog(const std::string& line) {
  if (S().debug) Log::Info("Ads SDK: " + line);
}

// Fills only what the caller left empty, then counts the impression. A revenue of 0 counts as
// empty and takes the configured value. With 0.001 each, the second impression reports depth 2 and
// lifetime revenue 0.002. Each call changes the totals, so it must run once per impression and
// under the lock.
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

// A negative countdown means no load is running, so calling this during a load does not restart
// it. A ready or disabled format is left alone too.
void StartLoading(FormatState& f) {
  auto& s = S();
  if (f.enabled && !f.ready && f.load_countdown < 0 && s.config.auto_load)
    f.load_countdown = std::max(0, s.config.load_frames);
}

}  // namespace ads_detail

using namespace ads_detail;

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
  // The inner max keeps the upper bound from falling below 0, which std::clamp requires. With 3
  // managers, index 5 becomes 2.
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
      // A countdown of 2 goes to 1, then 0, and the third Update marks the format ready.
      if (f->load_countdown > 0) {
        --f->load_countdown;
        continue;
      }
      f->load_countdown = -1;
      // The format may have been disabled or made ready while the countdown ran.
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
      // Opening takes an Update of its own, so even a show of 1 frame opens in one Update and
      // closes in the next.
      if (!sh.opened) {
        sh.opened = true;
        sh.frames_left = std::max(1, sh.script.frames);
        AdImpression imp;
        if (sh.house) {  // the publisher's own ad earns nothing and adds no depth
          imp.type = sh.type;
          imp.network = "HouseAd";
        } else {
          imp = MakeImpression(sh.type, sh.script.impression);
        }
        const bool paid = !sh.house;
        // The impression is captured by value because the show may be gone when the handler runs.
        // Opening and revenue share one posted call, so revenue comes second.
        PostTo(m, [imp, rewarded, paid](MediationManager& mm) {
          if (rewarded)
            mm.on_rewarded_opening(imp);
          else
            mm.on_interstitial_opening(imp);
          if (paid) mm.on_revenue_paid(imp);
        });
        if (sh.script.click)
          PostTo(m, [rewarded](MediationManager& mm) {
            if (rewarded)
              mm.on_rewarded_clicked();
            else
              mm.on_interstitial_clicked();
          });
      } else if (sh.script.outcome != AdShowScript::Outcome::NeverClose && --sh.frames_left <= 0) {
        // NeverClose fails the condition before the decrement, so its frame count stands still
        // until CloseShownAd changes the outcome.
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
        // Looked up before the reset, because sh refers to the show that the reset destroys.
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
      // The flag is cleared with the impression, so a visible banner is counted once until the
      // flag is set again.
      if (v->active_ && v->loaded_ && v->impression_due_ && in.banner.enabled) {
        v->impression_due_ = false;
        AdImpression imp = MakeImpression(AdType::Banner, {});
        // A weak pointer keeps a queued event from holding the manager alive; if it is gone, the
        // revenue call is skipped.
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
    // A show that Update has not opened yet is not on screen. If several managers have one open,
    // the last in the list wins.
    if (m->in_->showing && m->in_->showing->opened) {
      const Showing& sh = *m->in_->showing;
      o.fullscreen = sh.type;
      o.house_ad = sh.house;
      o.house_content = sh.content;
      const int total = std::max(1, sh.script.frames);
      // With 4 frames and 1 left the progress is (4 - 1) / 4 = 0.75. The total has the same
      // minimum of 1 that Update uses, which also avoids dividing by zero.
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

// The loaded event is raised only on a change from not ready to ready. A running countdown is
// cancelled in either case, so it cannot raise a second event or undo a forced "not ready". A
// disabled format stays not ready whatever is asked.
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
  // FailBannerLoad takes the lock again while it is held here, so the mutex must allow one thread
  // to lock it twice.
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
    // CloseEarly withholds the completed event and also releases a NeverClose show. With 1 frame
    // left, the next Update counts down to 0 and closes it.
    sh->script.outcome = AdShowScript::Outcome::CloseEarly;
    sh->frames_left = 1;
    return true;
  }
  return false;
}

void AdsSdk::SetAutoLoad(bool on) {
  Lock l(S().mutex);
  S().config.auto_load = on;
}
void AdsSdk::SetAdFrames(int frames) {
  Lock l(S().mutex);
  // A show already up keeps its length, since Update and overlay read the frames in its own
  // script.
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

std::vector<std::pair<std::string, std::string>> AdsSdk::last_mediation_extras() {
  Lock l(S().mutex);
  return S().last_extras;
}

void AdsSdk::Reset() {
  // Declared before the lock so that they are destroyed after it is released: the old managers are
  // swapped out under the lock, and any last reference held here is dropped outside it.
  std::vector<std::shared_ptr<MediationManager>> gone;
  std::shared_ptr<MediationManager> main;
  Lock l(S().mutex);
  auto& s = S();
  gone.swap(s.managers);
  main.swap(s.main);
  s.config = AdsSdkConfig{};
  s.interval = s.config.interstitial_interval;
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
  s.last_extras.clear();
}

}  // namespace engine
