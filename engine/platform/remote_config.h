#pragma once
// Stand-in for the remote-configuration SDK. Values come from a JSON object
// file (default "remote_config.json" in the persistent-data folder, else in
// the streaming-assets folder). Like the SDK, its asynchronous steps finish
// on a worker thread: a continuation added to a RemoteTask runs exactly once,
// on the completing thread, or at once on the caller's thread when the task
// has already completed (the two cannot race).
//
//   auto& rc = RemoteConfig::DefaultInstance();
//   rc.Activate()->ContinueWith([&](bool) { rc.FetchAndActivate()->ContinueWith(done); });
//   int64_t n = rc.GetValue("Key").long_value();  // throws on text that is not a number
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class RemoteTask {
 public:
  using Continuation = std::function<void(bool success)>;

  static std::shared_ptr<RemoteTask> Make() { return std::make_shared<RemoteTask>(); }
  // Runs `c` exactly once: now, on this thread, when the task is complete;
  // otherwise on the thread that completes it. An exception is logged.
  void ContinueWith(Continuation c);
  bool is_completed() const;
  bool succeeded() const;
  // Blocks until complete or the time-out passes; true when complete.
  bool Wait(std::chrono::milliseconds timeout) const;
  // SDK side: the first call completes the task and runs the continuations
  // added so far; later calls do nothing and return false.
  bool Complete(bool success);

 private:
  mutable std::mutex mutex_;
  mutable std::condition_variable cv_;
  bool completed_ = false;
  bool success_ = false;
  std::vector<Continuation> continuations_;
};

enum class RemoteValueSource { Static, Default, Remote };

class RemoteConfigValue {
 public:
  RemoteConfigValue() = default;
  RemoteConfigValue(std::string text, RemoteValueSource source) : text_(std::move(text)), source_(source) {}
  const std::string& string_value() const { return text_; }
  // Throw std::invalid_argument when the text is not of that type
  // (std::out_of_range for a number beyond 64 bits).
  int64_t long_value() const;
  double double_value() const;
  bool bool_value() const;  // "true"/"1"/"yes"/"on" and "false"/"0"/"no"/"off", any case
  RemoteValueSource source() const { return source_; }

 private:
  std::string text_;
  RemoteValueSource source_ = RemoteValueSource::Static;
};

class RemoteConfig {
 public:
  static RemoteConfig& DefaultInstance();
  ~RemoteConfig() { WaitIdle(); }

  // Reads the source file on a worker thread, keeping the values for Activate.
  std::shared_ptr<RemoteTask> Fetch();

  // Makes values fetched earlier (not yet active) active; fails when there are none.
  std::shared_ptr<RemoteTask> Activate();
  // Reads the source file on a worker thread and activates it; fails (values
  // unchanged) when the file is missing or not a JSON object.
  std::shared_ptr<RemoteTask> FetchAndActivate();
  void Activate(RemoteTask::Continuation done) { Activate()->ContinueWith(std::move(done)); }
  void FetchAndActivate(RemoteTask::Continuation done) { FetchAndActivate()->ContinueWith(std::move(done)); }

  // Active value, else the default, else an empty static value.
  RemoteConfigValue GetValue(const std::string& key) const;
  // Forgiving typed reads: 0, 0.0 or false when the value is missing or of another type.
  std::string GetString(const std::string& key) const { return GetValue(key).string_value(); }
  int64_t GetLong(const std::string& key) const;
  double GetDouble(const std::string& key) const;
  bool GetBool(const std::string& key) const;
  std::vector<std::string> keys() const;
  void SetDefaults(std::map<std::string, std::string> defaults);

  void SetSourcePath(std::string path);
  std::string source_path() const;  // the set path, else the default one

  // Tests: runs on the worker thread before the file is read; false fails the fetch.
  void SetFetchHook(std::function<bool()> hook);
  // Joins the worker threads started so far. Not from a continuation.
  void WaitIdle();

  static void Reset();  // joins workers, forgets values, defaults, path and hook

 private:
  void RunOnWorker(std::function<void()> work);
  std::shared_ptr<RemoteTask> FetchOnWorker(bool activate);

  mutable std::mutex mutex_;
  std::map<std::string, std::string> active_, fetched_, defaults_;
  bool has_fetched_ = false;
  std::string path_;
  std::function<bool()> fetch_hook_;
  std::mutex threads_mutex_;
  std::vector<std::thread> threads_;
};

// A remote values file larger, or nested deeper, than this is refused whole.
constexpr size_t kMaxRemoteValuesBytes = 1 << 20;
constexpr int kMaxRemoteValuesDepth = 64;

// Reads a JSON object file into texts: strings as they are, other values as
// their JSON text. False (with a log line) when missing, malformed, too large
// or too deeply nested.
bool ReadRemoteValuesFile(const std::string& path, std::map<std::string, std::string>& out, std::string& error);
// "remote_config.json" in the persistent folder when it exists, else in the streaming assets.
std::string DefaultRemoteValuesPath();

}  // namespace engine
