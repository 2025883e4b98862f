#include "services/ads/banner_lifecycle.h"

#include <memory>

#include "engine/runtime/startup.h"
#include "framework/core/awake_static.h"

namespace Vexo::ADS {
namespace {
std::unique_ptr<SmallBannerLifecycle> g_current;
void ResetLifecycle() {
  if (g_current) ServiceFade::RemoveReceiver(g_current.get());
  g_current.reset();
}
VEXO_ON_SHUTDOWN(ResetLifecycle);
void SmallBannerLifecycleStaticAwake() { SmallBannerLifecycle::StaticAwake(); }
VEXO_STARTUP_AFTER_SCENE(SmallBannerLifecycleStaticAwake);
}  // namespace

BaseBannerLifecycle::BaseBannerLifecycle(BaseBannerLifecycle* previous) {
  if (previous) ServiceFade::RemoveReceiver(previous);
  ServiceFade::AddReceiver(this);
}

BaseBannerLifecycle::~BaseBannerLifecycle() { ServiceFade::RemoveReceiver(this); }

void SmallBannerLifecycle::StaticAwake() {
  AwakeStatic::Done<SmallBannerLifecycle>();
  auto next = std::make_unique<SmallBannerLifecycle>(g_current.get());
  g_current = std::move(next);
}

SmallBannerLifecycle* SmallBannerLifecycle::current() { return g_current.get(); }

}  // namespace Vexo::ADS
