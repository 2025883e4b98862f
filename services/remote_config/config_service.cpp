/*
 * Runs a two-step remote fetch and hands out its typed values. Start chains activation and fetch,
 * and the end of the chain calls Completed, which marks the service done and passes the waiting
 * handlers on. The mutex guards done_ and on_updated_, which the worker thread and callers share.
 * Loading code polls keepWaiting through MoveNext, while the getters read through Value.
 */
#include "services/remote_config/config_service.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/time.h"
#include "engine/platform/main_thread_queue.h"
#include "framework/core/next_frame_call.h"

namespace Vexo::Services {
namespace {
// The variable exists only for its initialiser, which registers the factory during static
// initialisation. Start follows make_shared because shared_from_this needs an owner.
[[maybe_unused]] const bool g_registered = RemoteConfig::RegisterServiceType("ConfigService", [] {
  auto s = std::make_shared<ConfigService>();
  s->Start();
  return std::static_pointer_cast<RemoteConfig::IService>(s);
});
}  // namespace

ConfigService::ConfigService() : remote_(engine::RemoteConfig::DefaultInstance()) {}

void ConfigService::Start() {
  // Done means tried: a failed step still goes on, and still completes.
  std::weak_ptr<ILoadable> weak = shared_from_this();
  // The continuations hold a weak pointer, so a pending fetch does not keep the service alive; if
  // it is gone, the chain stops quietly.
  remote_.Activate()->ContinueWith([weak](bool) {
    auto self = std::static_pointer_cast<ConfigService>(weak.lock());
    if (!self) return;
    self->remote_.FetchAndActivate()->ContinueWith([weak](bool) {
      if (auto done = std::static_pointer_cast<ConfigService>(weak.lock())) done->Completed();
    });
  });
}

void ConfigService::Completed() {
  std::vector<RemoteConfig::Callback> handlers;
  {
    // Setting the flag and taking the list under one lock means a handler added concurrently is
    // either in the swapped list or sees done_ and queues itself, so none is lost or run twice.
    std::lock_guard lock(mutex_);
    done_ = true;
    handlers.swap(on_updated_);
  }
  // This runs on the fetch's worker thread: the handlers are handed to the
  // main thread, which queues them for the next frame (and may make the agent).
  if (handlers.empty()) return;
  engine::MainThreadQueue::Post([handlers = std::move(handlers)] {
    for (auto& h : handlers) NextFrameCall::Add(h);
  });
}

bool ConfigService::isDone() const {
  std::lock_guard lock(mutex_);
  return done_;
}

bool ConfigService::keepWaiting() {
  if (isDone()) return false;
  const float now = engine::Time::realtime_since_startup();
  // The clock starts at the first poll, not in Start: with a limit of 20, a first poll at 12 s
  // gives up at 32 s. Giving up leaves done_ false, and a late completion still runs the handlers.
  if (wait_started_ < 0) wait_started_ = now;
  return now - wait_started_ < wait_limit_seconds;
}

std::shared_ptr<engine::StepEnumerator> ConfigService::GetEnumerator() {
  // The service is its own enumerator, so routines that wait on it share one wait_started_.
  return std::dynamic_pointer_cast<ConfigService>(shared_from_this());
}

void ConfigService::AddOnUpdated(RemoteConfig::Callback callback) {
  if (!callback) return;
  std::lock_guard lock(mutex_);
  if (done_)
    NextFrameCall::Add(std::move(callback));
  else
    on_updated_.push_back(std::move(callback));
}

void ConfigService::RemoveOnUpdated(const RemoteConfig::Callback& callback) {
  std::lock_guard lock(mutex_);
  std::erase(on_updated_, callback);
}

engine::RemoteConfigValue ConfigService::Value(const std::string& key) const {
  auto v = remote_.GetValue(key);
  // A Static source is treated as an absent key, so the getters throw instead of returning an
  // empty or zero value.
  if (v.source() == engine::RemoteValueSource::Static)
    throw std::out_of_range("The given key '" + key + "' was not present");
  return v;
}

std::string ConfigService::GetString(const std::string& key) { return Value(key).string_value(); }
bool ConfigService::GetBool(const std::string& key) { return Value(key).bool_value(); }

int ConfigService::GetInt(const std::string& key) {
  const int64_t v = Value(key).long_value();
  // Checked before narrowing: 3000000000 throws instead of wrapping to a negative int.
  if (v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
    throw std::overflow_error("Value was either too large or too small for an Int32.");
  return static_cast<int>(v);
}

std::optional<RemoteConfig::Dictionary> ConfigService::GetDictionary(const std::string& key) {
  const std::string text = Value(key).string_value();
  // Empty text gives nullopt, whereas "{}" gives an empty dictionary.
  if (text.empty()) return std::nullopt;
  const auto json = nlohmann::json::parse(text);  // throws on malformed text
  if (!json.is_object()) throw std::invalid_argument("Remote value '" + key + "' is not a JSON object");
  RemoteConfig::Dictionary out;
  for (auto& [k, v] : json.items()) {
    // Integers are tested before floats, so 3 is stored as int64_t and 3.0 as double. Nested
    // objects, arrays and null all become nullptr.
    if (v.is_number_integer())
      out[k] = v.get<int64_t>();
    else if (v.is_number_float())
      out[k] = v.get<double>();
    else if (v.is_string())
      out[k] = v.get<std::string>();
    else if (v.is_boolean())
      out[k] = v.get<bool>();
    else
      out[k] = nullptr;
  }
  return out;
}

}  // namespace Vexo::Services
