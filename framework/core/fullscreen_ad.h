#pragma once
// Whether a full-screen ad covers the screen. The ads service writes it (it is
// what AdsInterop::isFullscreenAdVisible reads); the framework reads and
// watches it here without knowing about ads.
#include "framework/core/safe_event.h"

namespace Vexo {

class FullscreenAd {
 public:
  static bool visible();
  // Raises the event on every write, also when the value does not change.
  static void set_visible(bool value);
  static SafeEvent<bool>& OnVisibilityChanged();
  static void Reset();
};

}  // namespace Vexo
