#pragma once
// The remote values of the remote-configuration SDK: activates the values
// fetched in an earlier run, then fetches and activates the current ones.
// The SDK finishes on a worker thread; the update handlers run on the main
// thread in the next frame, each exactly once, whenever it was added.
#include <mutex>
#include <vector>

#include "engine/platform/remote_config.h"
#include "framework/scene_management/remote_config.h"

namespace Vexo::Services {

class ConfigService : public RemoteConfig::IService, public engine::StepEnumerator {
 public:
  // Seconds (real time) a routine or transition waits for the update at most.
  static inline float wait_limit_seconds = 20;

  ConfigService();
  // Starts the SDK's two steps; called once the service is owned by a shared_ptr.
  void Start();
  std::string identifier() const override { return "Remote Config update"; }
  bool isDone() const override;
  float progress() const override { return isDone() ? 1.0f : 0.0f; }
  bool keepWaiting();
  std::string GetProgressBytesString() const override { return {}; }
  std::shared_ptr<engine::StepEnumerator> GetEnumerator() override;
  bool MoveNext() override { return keepWaiting(); }

  void AddOnUpdated(RemoteConfig::Callback callback) override;
  void RemoveOnUpdated(const RemoteConfig::Callback& callback) override;
  std::string GetString(const std::string& key) override;
  int GetInt(const std::string& key) override;
  bool GetBool(const std::string& key) override;
  std::optional<RemoteConfig::Dictionary> GetDictionary(const std::string& key) override;

 private:
  void Completed();
  engine::RemoteConfigValue Value(const std::string& key) const;

  mutable std::mutex mutex_;
  bool done_ = false;
  std::vector<RemoteConfig::Callback> on_updated_;
  float wait_started_ = -1;
  engine::RemoteConfig& remote_;
};

}  // namespace Vexo::Services
