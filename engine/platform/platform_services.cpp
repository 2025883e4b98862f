/*
 * Forwards the engine's start, frame and shutdown callbacks to static functions that call the
 * platform modules in a fixed order. PlatformServices keeps no state of its own; what it starts,
 * drains or resets lives in those modules. Start must run on the thread that will run the frames,
 * because it marks the calling thread as the main one.
 */
#include "engine/platform/platform_services.h"

#include "engine/core/subsystem.h"
#include "engine/platform/ads_sdk.h"
#include "engine/platform/analytics.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/main_thread_queue.h"
#include "engine/platform/remote_config.h"
#include "engine/platform/remote_settings.h"
#include "engine/platform/url_opener.h"

namespace engine {

bool RecordingOpenerInstalled();  // url_opener.cpp

void PlatformServices::Start() {
  MainThreadQueue::SetMainThread();
  if (!RecordingOpenerInstalled()) UrlOpeners::InstallDesktop();
  RemoteSettings::ForceUpdate();
}

void PlatformServices::BeginFrame() {
  AdsSdk::Update();
  MainThreadQueue::Drain();
  DesktopUrlOpener::ReapChildren();
}

void PlatformServices::Shutdown() {
  // Joins the fetch workers, and with them the continuations they run, before the queue and the
  // other modules are reset.
  RemoteConfig::Reset();
  MainThreadQueue::Reset();
  AdsSdk::Reset();
  AnalyticsLog::Reset();
  RemoteSettings::Reset();
  JavaRegistry::Reset();
  Clipboard::Reset();
  UrlOpeners::Reset();
  // No BeginFrame follows a shutdown, so opener processes that finished since the last frame are
  // collected here.
  DesktopUrlOpener::ReapChildren();
}

namespace {
class PlatformSystem : public EngineSystem {
 public:
  void Start(const EngineOptions&) override { PlatformServices::Start(); }
  void BeginFrame() override { PlatformServices::BeginFrame(); }
  void Shutdown() override { PlatformServices::Shutdown(); }
};
}  // namespace

// Early in the frame, so SDK and plug-in callbacks are in before input and updates.
VEXO_SYSTEM(PlatformSystem, 20);

}  // namespace engine
