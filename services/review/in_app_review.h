#pragma once
// The platform's rating sheet through the maker's review plug-in; the app's
// store page when the sheet cannot be shown. The caller's action runs once
// when the flow ends, whatever its outcome.
#include <atomic>
#include <functional>

#include "engine/core/object.h"
#include "engine/platform/java_bridge.h"

namespace Vexo {
class WarningPanel;
}

namespace Vexo::Services {

class InAppReview {
 public:
  static constexpr const char* bridgeClass = "com.vexoplugins.review.AppReviewBridge";
  static constexpr const char* listenerInterface = "com.vexoplugins.review.AppReviewListener";

  // Off Android, or without the plug-in, the store page opens and the action
  // runs at once: nothing would ever answer a sheet that was not asked for.
  static void Launch(std::function<void()> callback = {});
  // The app's own store link, when it is longer than one character.
  static void OpenBrowser();
};

// One review flow: the wait panel while the plug-in works, then, on the main
// thread in the next frame, the store page (on failure), the panel closed and
// the action run, once however many answers come.
class InAppReviewAndroid : public engine::JavaProxy {
 public:
  explicit InAppReviewAndroid(std::function<void()> callback);
  void launch(const std::shared_ptr<InAppReviewAndroid>& self);

 private:
  void Answer(bool failed);
  void Finish(bool failed);

  std::function<void()> callback;
  engine::Ref<WarningPanel> progressPanel;
  std::atomic<bool> answered_{false};
  std::shared_ptr<InAppReviewAndroid> keep_;  // main thread only
};

}  // namespace Vexo::Services
