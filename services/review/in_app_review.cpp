/*
 * Runs one review request from the call to the caller's action. Launch either falls back to the
 * store page at once or creates a proxy that asks the plug-in. The proxy's two Java callbacks and
 * a failed call all meet in Answer, which lets one through and defers Finish to the main thread.
 */
#include "services/review/in_app_review.h"

#include "engine/core/application.h"
#include "framework/core/next_frame_call.h"
#include "framework/core/vexo_debug.h"
#include "framework/core/vexo_settings.h"
#include "framework/ui/service_panels.h"

namespace Vexo::Services {
namespace {
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;
}  // namespace

void InAppReview::Launch(std::function<void()> callback) {
  const bool android = engine::Application::platform() == engine::RuntimePlatform::Android;
  // The Java class is looked up only on Android, because the first test short-circuits.
  if (!android || !engine::JavaClass(bridgeClass)) {
    VexoDebugExtensions::Log(VexoDebug::SceneLoader,
                             android ? "In-app review: no review plug-in" : "In-app review: not on Android");
    OpenBrowser();
    if (callback) callback();
    return;
  }
  auto proxy = std::make_shared<InAppReviewAndroid>(std::move(callback));
  proxy->launch(proxy);
}

void InAppReview::OpenBrowser() {
  std::string url = ConstSettings::GetApplicationMarketURL();
  // An empty or one-character address counts as no link, and nothing opens.
  if (url.size() <= 1) return;
  engine::Application::OpenURL(url);
}

InAppReviewAndroid::InAppReviewAndroid(std::function<void()> cb)
    : engine::JavaProxy(InAppReview::listenerInterface), callback(std::move(cb)) {
  // The callbacks capture a bare this, which is valid because keep_ holds the proxy until Finish.
  Define("onComplete", [this](const engine::JavaArgs&) { Answer(false); });
  Define("onFailed", [this](const engine::JavaArgs&) { Answer(true); });
}

void InAppReviewAndroid::launch(const std::shared_ptr<InAppReviewAndroid>& self) {
  // The plug-in may hold the proxy or drop it; this keeps it until the answer is handled.
  keep_ = self;
  progressPanel = WarningPanel::ShowPleaseWait(true);
  try {
    engine::JavaClass(InAppReview::bridgeClass).CallStatic("launch", std::static_pointer_cast<engine::JavaProxy>(self));
  } catch (const std::exception& e) {
    VexoDebugExtensions::Exception(VexoDebug::SceneLoader, "Launch In-App review failed", e);
    // A throwing call counts as a failed answer, so the panel still closes and the action still
    // runs.
    Answer(true);
  }
}

void InAppReviewAndroid::Answer(bool failed) {
  // exchange returns the earlier value, so of two racing answers just one sees false and goes on.
  if (answered_.exchange(true)) return;
  // Any thread: the rest happens on the main thread.
  NextFrameCall::Add(NextFrameCall::Action(this, [this, failed] { Finish(failed); }));
}

void InAppReviewAndroid::Finish(bool failed) {
  // Moving keep_ into a local breaks the proxy's reference to itself, yet keeps the object alive
  // until this method returns.
  auto hold = std::move(keep_);
  if (failed) InAppReview::OpenBrowser();
  if (progressPanel) progressPanel->HideMessage();
  progressPanel = nullptr;
  if (auto cb = std::move(callback)) cb();
}

}  // namespace Vexo::Services
