/*
 * Holds the ad visibility flag and its event in one function-local state, built on first use.
 */
#include "framework/core/fullscreen_ad.h"

#include "engine/runtime/startup.h"

namespace Vexo {
namespace {
struct State {
  bool visible = false;
  SafeEvent<bool> changed;
};
State& S() {
  static State s;
  return s;
}
void ResetState() { FullscreenAd::Reset(); }
VEXO_ON_SHUTDOWN(ResetState);
}  // namespace

bool FullscreenAd::visible() { return S().visible; }

void FullscreenAd::set_visible(bool value) {
  // Stored before the event is raised, so handlers that call visible() see the new value.
  S().visible = value;
  S().changed.Invoke(value);
}

SafeEvent<bool>& FullscreenAd::OnVisibilityChanged() { return S().changed; }

void FullscreenAd::Reset() {
  S().visible = false;
  S().changed.Clear();
}

}  // namespace Vexo
