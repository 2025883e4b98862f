/*
 * Queues an update check as a loadable and turns the plug-in's reports into progress. Init adds
 * the loadable, whose enumerator starts the check on its first step and then polls isDone. The
 * loadable owns the platform object, which points back only weakly, so the two form no cycle.
 * Reports pass through Target to the loadable, and clearing isUpdateInProgress ends the wait.
 */
#include "services/review/in_app_update.h"

#include "engine/core/application.h"
#include "engine/runtime/startup.h"
#include "framework/core/enumerator.h"
#include "framework/core/vexo_debug.h"
#include "framework/scene_management/scene_loader_base.h"

namespace Vexo::Services {
namespace {
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

// A report without arguments reads as 0 bytes.
int64_t Int64Arg(const engine::JavaArgs& args) { return args.empty() ? 0 : engine::FromJavaValue<int64_t>(args[0]); }
}  // namespace

// First step: ask the platform; then one frame at a time while the check runs.
class CheckEnumerator : public Enumerator {
 public:
  explicit CheckEnumerator(std::shared_ptr<InAppUpdateLoadable> l) : loadable_(std::move(l)) {}
  bool MoveNext() override {
    if (!started_) {
      started_ = true;
      loadable_->RunCheck();
    }
    // Tested after RunCheck in the same step, so a check that fails at once costs no extra frame.
    return !loadable_->isDone();
  }

 private:
  std::shared_ptr<InAppUpdateLoadable> loadable_;
  bool started_ = false;
};

void InAppUpdate::Init() {
  // On other platforms no loadable is queued, so the transition has nothing to wait for.
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  auto loadable = std::make_shared<InAppUpdateLoadable>(std::make_shared<InAppUpdateAndroid>());
  SceneManagement::SceneLoaderBase::AddLoadable(loadable);
}
VEXO_STARTUP_BEFORE_SCENE(InAppUpdate::Init);

InAppUpdateLoadable::InAppUpdateLoadable(std::shared_ptr<InAppUpdate::IPlatform> p) : platform(std::move(p)) {}

std::string InAppUpdateLoadable::GetProgressBytesString() const {
  std::lock_guard lock(mutex_);
  return progressString;
}

std::shared_ptr<engine::StepEnumerator> InAppUpdateLoadable::GetEnumerator() {
  return std::make_shared<CheckEnumerator>(std::static_pointer_cast<InAppUpdateLoadable>(shared_from_this()));
}

void InAppUpdateLoadable::RunCheck() {
  if (!platform) return;
  try {
    platform->CheckForUpdates(std::static_pointer_cast<InAppUpdateLoadable>(shared_from_this()));
  } catch (const std::exception& e) {
    // A failed check is logged and ends the wait, so the transition goes on without it.
    VexoDebugExtensions::Exception(VexoDebug::SceneLoader, "Check app version", e);
    platform.reset();
    isUpdateInProgress = false;
  }
  // The platform object is kept while a download may still report, and released here if the check
  // is already over.
  if (!isUpdateInProgress) platform.reset();
}

void InAppUpdateLoadable::Dispose() {
  platform.reset();
  isUpdateInProgress = false;
}

void InAppUpdateLoadable::OnSkipped() { isUpdateInProgress = false; }

void InAppUpdateLoadable::OnBeginLoadUpdate(int64_t total_bytes) {
  // The size is stored for the later progress reports, which carry only the loaded bytes.
  totalBytes_ = total_bytes;
  progress_ = 0;
}

void InAppUpdateLoadable::OnLoadProgressChanged(int64_t loaded_bytes) {
  const int64_t total = totalBytes_.load();
  // An unknown size shows no progress rather than a division by zero.
  progress_ = total > 0 ? static_cast<float>(static_cast<double>(loaded_bytes) / static_cast<double>(total)) : 0.0f;
  {
    // The text is a std::string, which the loading screen may read while this thread replaces it,
    // hence the lock.
    std::lock_guard lock(mutex_);
    progressString = LoadableObject::BytesToString(static_cast<double>(loaded_bytes), total);
  }
  // Cleared last, so a reader that sees the wait over also finds the final progress and text. With
  // a total of 120 bytes, 30 loaded gives 0.25 and 120 ends the wait.
  if (total > 0 && loaded_bytes >= total) isUpdateInProgress = false;
}

InAppUpdateAndroid::InAppUpdateAndroid() : engine::JavaProxy(InAppUpdate::listenerInterface) {
  Define("onSkippedAppUpdate", [this](const engine::JavaArgs&) {
    if (auto l = Target()) l->OnSkipped();
  });
  Define("onBeginLoadAppUpdate", [this](const engine::JavaArgs& a) {
    if (auto l = Target()) l->OnBeginLoadUpdate(Int64Arg(a));
  });
  Define("onLoadProgressAppUpdated", [this](const engine::JavaArgs& a) {
    if (auto l = Target()) l->OnLoadProgressChanged(Int64Arg(a));
  });
}

std::shared_ptr<InAppUpdateLoadable> InAppUpdateAndroid::Target() const {
  std::lock_guard lock(mutex_);
  // The strong pointer keeps the loadable alive for the length of one report; once it is gone,
  // late reports get null and are dropped.
  return loadable.lock();
}

void InAppUpdateAndroid::CheckForUpdates(const std::shared_ptr<InAppUpdateLoadable>& l) {
  {
    // The target is set before the plug-in is called, since an answer may arrive on another thread
    // before that call returns.
    std::lock_guard lock(mutex_);
    loadable = l;
  }
  engine::JavaClass bridge(InAppUpdate::bridgeClass);
  // A missing plug-in would never answer: the transition must not wait for it.
  if (!bridge) throw engine::JavaException(std::string("no class ") + InAppUpdate::bridgeClass);
  bridge.CallStatic("check", std::static_pointer_cast<engine::JavaProxy>(shared_from_this()));
}

SafeEvent<std::string>& CheckVersionModule::OnVersionChecked() {
  // Created on first use, so subscribing does not depend on static initialisation order.
  static SafeEvent<std::string> event;
  return event;
}

}  // namespace Vexo::Services
