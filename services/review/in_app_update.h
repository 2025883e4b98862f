#pragma once
// The start-up check for a newer version through the maker's update plug-in,
// run as a loadable of the first scene transition: the loading screen waits
// while an update downloads and shows its progress. The plug-in answers on its
// own thread, so the fields it writes are atomic (the text under a lock).
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "engine/platform/java_bridge.h"
#include "framework/core/safe_event.h"
#include "framework/scene_management/loadable.h"

namespace Vexo::Services {

class InAppUpdateLoadable;

class InAppUpdate {
 public:
  static constexpr const char* bridgeClass = "com.vexoplugins.appupdate.AppUpdateBridge";
  static constexpr const char* listenerInterface = "com.vexoplugins.appupdate.AppUpdateListener";

  class IPlatform {
   public:
    virtual ~IPlatform() = default;
    // Throws when the plug-in cannot be asked.
    virtual void CheckForUpdates(const std::shared_ptr<InAppUpdateLoadable>& loadable) = 0;
  };

  // Start-up hook: on Android, queues the check for the first transition.
  static void Init();
};

class InAppUpdateLoadable : public ILoadable {
 public:
  explicit InAppUpdateLoadable(std::shared_ptr<InAppUpdate::IPlatform> platform);

  std::string identifier() const override { return "Update application version"; }
  bool isDone() const override { return !isUpdateInProgress.load(); }
  float progress() const override { return progress_.load(); }
  std::string GetProgressBytesString() const override;
  std::shared_ptr<engine::StepEnumerator> GetEnumerator() override;
  void Dispose() override;

  // Plug-in reports (any thread).
  void OnSkipped();
  void OnBeginLoadUpdate(int64_t total_bytes);
  // Loaded >= total ends the wait: no report of a finished download ever comes.
  void OnLoadProgressChanged(int64_t loaded_bytes);

  int64_t totalBytes() const { return totalBytes_.load(); }

 private:
  friend class CheckEnumerator;
  void RunCheck();

  std::atomic<bool> isUpdateInProgress{true};
  std::atomic<int64_t> totalBytes_{0};
  std::atomic<float> progress_{0};
  mutable std::mutex mutex_;
  std::string progressString = "...";
  std::shared_ptr<InAppUpdate::IPlatform> platform;  // main thread only
};

// The Android side: hands a listener proxy to the plug-in's "check".
class InAppUpdateAndroid : public engine::JavaProxy,
                           public InAppUpdate::IPlatform,
                           public std::enable_shared_from_this<InAppUpdateAndroid> {
 public:
  InAppUpdateAndroid();
  void CheckForUpdates(const std::shared_ptr<InAppUpdateLoadable>& loadable) override;

 private:
  std::shared_ptr<InAppUpdateLoadable> Target() const;
  mutable std::mutex mutex_;
  std::weak_ptr<InAppUpdateLoadable> loadable;
};

// Whether an update is available: always no, and nothing is ever reported.
class CheckVersionModule {
 public:
  static bool IsAvailableUpdateApp() { return false; }
  static SafeEvent<std::string>& OnVersionChecked();
};

}  // namespace Vexo::Services
