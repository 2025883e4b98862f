/*
 * Polls the network state while enabled and switches the plug object on or off to match. Enabling
 * refreshes once and starts a repeating call, whose handle also tells the tap handler that polling
 * is active; disabling stops the call and clears the handle.
 */
#include "framework/ui/no_internet_plug.h"

#include "engine/core/application.h"
#include "engine/core/registry.h"
#include "engine/net/network.h"
#include "engine/ui/event_system.h"
#include "framework/core/coroutine_handler.h"
#include "framework/core/vexo_settings.h"

namespace Vexo::Utility {

namespace {
bool Unreachable() { return engine::Network::reachability() == engine::NetworkReachability::NotReachable; }
}  // namespace

void NoInternetPlug::OnEnable() {
  if (forAssetBundlesOnly && !VexoSettings::settings().asset_bundle_storage_enabled) return;
  Refresh();
  engine::Ref<NoInternetPlug> self(this);
  action = DelayedCallHandler::InvokeRepeating(
      this,
      [self] {
        // The reference is resolved on every tick, so a tick that finds the component gone does
        // nothing.
        if (auto* p = self.get()) p->Refresh();
      },
      1.0f, false, false);
}

void NoInternetPlug::OnDisable() {
  if (action) DelayedCallHandler::StopDelayedCall(action);
  action = {};
}

void NoInternetPlug::Refresh() {
  if (plug) plug->SetActive(Unreachable());
}

void NoInternetPlug::OnPointerDown(engine::PointerEventData&) {
  // The handle is empty when OnEnable returned early for disabled bundle storage, and taps are
  // then ignored.
  if (!action || !Unreachable()) return;
  if (auto* es = engine::EventSystem::current()) es->SetSelectedGameObject(scene_object());
}

}  // namespace Vexo::Utility

namespace Vexo {
VEXO_REGISTER(Utility::NoInternetPlug, engine::Behaviour) {
  b.Field("plug", &Utility::NoInternetPlug::plug)
      .Field("forAssetBundlesOnly", &Utility::NoInternetPlug::forAssetBundlesOnly);
}
VEXO_REGISTER(UpdateAppButton, engine::Behaviour) {}
}  // namespace Vexo
