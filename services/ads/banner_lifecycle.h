#pragma once
// The small banner's visibility across fades: hidden when the screen begins
// to get dark, restored for the current scene when it is fully visible again.
#include "framework/ui/service_fade.h"

namespace Vexo::ADS {

class BaseBannerLifecycle : public IFadeCallbackReceiver {
 public:
  // Registered as a fade receiver by its owner (a shared_ptr); the fade holds it weakly.
  BaseBannerLifecycle() = default;
  void OnScreenBeganToGetDark() override { banner_visible = false; }
  void OnScreenBecameFullyVisible() override { banner_visible = true; }
  // Any two lifecycles of one type are the same receiver.
  bool Equals(const IFadeCallbackReceiver& other) const override { return typeid(*this) == typeid(other); }
  bool banner_visible = true;
};

class SmallBannerLifecycle : public BaseBannerLifecycle {
 public:
  // Takes the place of the previous lifecycle among the fade receivers.
  static void StaticAwake();
  static SmallBannerLifecycle* current();
};

}  // namespace Vexo::ADS
