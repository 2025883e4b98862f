#include "services/ads/banner_lifecycle.h"

#include <memory>

#include "engine/runtime/startup.h"
#include "framework/core/awake_static.h"

namespace Vexo::ADS {
namespace {
std::shared_ptr<SmallBannerLifecycle> g_current;
void ResetLifecycle() { g_current.reset(); }
VEXO_ON_SHUTDOWN(ResetLifecycle);
void SmallBannerLifecycleStaticAwake() { SmallBannerLifecycle::StaticAwake(); }
VEXO_STARTUP_AFTER_SCENE(SmallBannerLifecycleStaticAwake);
}  // namespace

void SmallBannerLifecycle::StaticAwake() {
  AwakeStatic::Done<SmallBannerLifecycle>();
  if (g_current) ServiceFade::RemoveReceiver(g_current.get());
  g_current = std::make_shared<SmallBannerLifecycle>();
  ServiceFade::AddReceiver(g_current);
}

SmallBannerLifecycle* SmallBannerLifecycle::current() { return g_current.get(); }

}  // namespace Vexo::ADS
