/*
 * Serves configuration values by key from maps of text, filled from a JSON file that worker
 * threads read. A fetch puts its result in fetched_, where it waits for Activate, or straight into
 * active_, and reports through the RemoteTask it returned. Lookups try active_ before defaults_,
 * and the text is converted only when a typed value is asked for. mutex_ guards the maps and
 * settings, threads_mutex_ the thread list, and neither is held while a fetch hook or a
 * continuation runs.
 */
#include "engine/platform/remote_config.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {

// --- RemoteTask ---

namespace {
// Exceptions stop here so that the remaining continuations still run and none escapes a worker
// thread, which would end the program.
void RunContinuation(const RemoteTask::Continuation& c, bool success) {
  try {
    c(success);
  } catch (const std::exception& e) {
    Log::Exception(e);
  } catch (...) {
    Log::Error("Remote config continuation failed with an unknown exception");
  }
}
}  // namespace

// Runs c on the calling thread if the task is already complete, otherwise later on the thread that
// completes it. The check and the push share one lock with Complete, so a continuation is neither
// lost nor run twice.
void RemoteTask::ContinueWith(Continuation c) {
  if (!c) return;
  bool success;
  {
    std::lock_guard lock(mutex_);
    if (!completed_) {
      continuations_.push_back(std::move(c));
      return;
    }
    success = success_;
  }
  RunContinuation(c, success);
}

bool RemoteTask::is_completed() const {
  std::lock_guard lock(mutex_);
  return completed_;
}

// False means failed or still pending; is_completed tells the two apart.
bool RemoteTask::succeeded() const {
  std::lock_guard lock(mutex_);
  return completed_ && success_;
}

// Returns whether the task completed within the timeout, not whether it succeeded.
bool RemoteTask::Wait(std::chrono::milliseconds timeout) const {
  std::unique_lock lock(mutex_);
  return cv_.wait_for(lock, timeout, [this] { return completed_; });
}

// The first call decides the result; later ones return false and change nothing.
bool RemoteTask::Complete(bool success) {
  std::vector<Continuation> run;
  {
    std::lock_guard lock(mutex_);
    if (completed_) return false;
    completed_ = true;
    success_ = success;
    run.swap(continuations_);
  }
  // Waiters wake before the continuations run, so a return from Wait does not mean that the
  // continuations are done.
  cv_.notify_all();
  for (auto& c : run) RunContinuation(c, success);
  return true;
}

// --- values ---

namespace {
// The casts to unsigned char matter because isspace is undefined for negative char values.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
  while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
  return s.substr(a, b - a);
}
std::string Lower(std::string s) {
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

// Surrounding spaces are ignored, but the rest must be one whole decimal integer: " 42 " gives 42,
// while "42x" and "1.5" throw because parsing stops before the end. from_chars also accepts no
// leading plus sign.
int64_t RemoteConfigValue::long_value() const {
  std::string t = Trim(text_);
  int64_t v = 0;
  auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Tested first, so that a number too large for 64 bits is reported as out of range and not as
  // malformed.
  if (ec == std::errc::result_out_of_range) throw std::out_of_range("remote value out of 64-bit range: " + text_);
  if (t.empty() || ec != std::errc() || end != t.data() + t.size())
    throw std::invalid_argument("remote value is not an integer: \"" + text_ + "\"");
  return v;
}

double RemoteConfigValue::double_value() const {
  std::string t = Trim(text_);
  std::istringstream in(t);
  // The classic locale keeps the point as decimal separator whatever the program's global locale
  // is.
  in.imbue(std::locale::classic());
  double v = 0;
  in >> v;
  // Reading must have reached the end of the text: "1.5" does, while "1.5abc" stops at the a and
  // is refused.
  if (t.empty() || in.fail() || !in.eof())
    throw std::invalid_argument("remote value is not a number: \"" + text_ + "\"");
  return v;
}

// Case and outer spaces do not matter, so " Yes " is true; a word outside both lists throws, and
// so does a number such as 2.
bool RemoteConfigValue::bool_value() const {
  std::string t = Lower(Trim(text_));
  if (t == "true" || t == "1" || t == "yes" || t == "on" || t == "y" || t == "t") return true;
  if (t == "false" || t == "0" || t == "no" || t == "off" || t == "n" || t == "f") return false;
  throw std::invalid_argument("remote value is not a boolean: \"" + text_ + "\"");
}

// An existing file in the persistent folder overrides the one in the streaming assets. The later
// returns do not check that the file exists; opening it reports that. With neither folder set the
// path is empty, which ReadRemoteValuesFile refuses.
std::string DefaultRemoteValuesPath() {
  namespace fs = std::filesystem;
  const std::string& persistent = Application::persistent_data_path();
  if (!persistent.empty()) {
    fs::path p = fs::path(persistent) / "remote_config.json";
    std::error_code ec;
    if (fs::exists(p, ec)) return p.string();
  }
  const std::string& streaming = Application::streaming_assets_path();
  if (!streaming.empty()) return (fs::path(streaming) / "remote_config.json").string();
  return persistent.empty() ? std::string() : (fs::path(persistent) / "remote_config.json").string();
}

bool ReadRemoteValuesFile(const std::string& path, std::map<std::string, std::string>& out, std::string& error) {
  if (path.empty()) {
    error = "no remote values file";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "no remote values file at " + path;
    return false;
  }
  // The file stays in the data folder, so a file that cannot be handled is
  // refused whole here rather than failing (or crashing) every start.
  std::error_code size_error;
  const auto size = std::filesystem::file_size(path, size_error);
  if (!size_error && size > kMaxRemoteValuesBytes) {
    error = "remote values file " + path + " is larger than " + std::to_string(kMaxRemoteValuesBytes) + " bytes";
    return false;
  }
  // Reads at most one byte past the limit, which is enough to notice a file that grew after the
  // size check or whose size could not be obtained.
  std::string text(kMaxRemoteValuesBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxRemoteValuesBytes) {
    error = "remote values file " + path + " is larger than " + std::to_string(kMaxRemoteValuesBytes) + " bytes";
    return false;
  }
  // Values are written back out as text, recursively: nesting is bounded
  // while parsing, before anything deep is built.
  bool too_deep = false;
  auto j = nlohmann::json::parse(
      text,
      [&too_deep](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        // Once the flag is set, every later event is rejected too, so no more values are kept.
        if (depth > kMaxRemoteValuesDepth) too_deep = true;
        return !too_deep;
      },
      false);
  // Tested before the discarded check, so that a rejected deep file is not reported as invalid
  // JSON.
  if (too_deep) {
    error = "remote values file " + path + " nests deeper than " + std::to_string(kMaxRemoteValuesDepth) + " levels";
    return false;
  }
  if (j.is_discarded()) {
    error = "remote values file " + path + " is not valid JSON";
    return false;
  }
  if (!j.is_object()) {
    error = "remote values file " + path + " is not a JSON object";
    return false;
  }
  // Cleared only after all the checks, so a refused file leaves the caller's map untouched.
  out.clear();
  // Strings are stored without quotes and other values as JSON text: {"a":"x","b":5,"c":[1,2]}
  // becomes x, 5 and [1,2], so long_value can read b.
  for (auto& [key, value] : j.items())
    out[key] = value.is_string() ? value.get<std::string>()
                                 : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return true;
}

// --- RemoteConfig ---

RemoteConfig& RemoteConfig::DefaultInstance() {
  static RemoteConfig instance;
  return instance;
}

void RemoteConfig::RunOnWorker(std::function<void()> work) {
  std::lock_guard lock(threads_mutex_);
  threads_.emplace_back(std::move(work));
}

// Completes with true only if fetched values were waiting. Workers run in no fixed order, so wait
// for the Fetch task before calling this; otherwise it may run first and complete with false.
std::shared_ptr<RemoteTask> RemoteConfig::Activate() {
  auto task = RemoteTask::Make();
  RunOnWorker([this, task] {
    bool activated = false;
    {
      std::lock_guard lock(mutex_);
      if (has_fetched_) {
        active_ = fetched_;
        // The values count as used up, so a second Activate without a new fetch completes with
        // false.
        has_fetched_ = false;
        activated = true;
      }
    }
    task->Complete(activated);
  });
  return task;
}

namespace {
// Worker side of a fetch: the hook, then the file.
bool FetchValues(const std::function<bool()>& hook, const std::string& path,
                 std::map<std::string, std::string>& values) {
  bool ok = true;
  try {
    // A hook that returns false or throws a standard exception refuses the fetch, and the file is
    // not read. Without a hook the fetch goes ahead.
    if (hook) ok = hook();
  } catch (const std::exception& e) {
    Log::Exception(e);
    ok = false;
  }
  std::string error = "fetch refused";
  if (ok) ok = ReadRemoteValuesFile(path, values, error);
  if (!ok) Log::Warning("Remote config fetch failed: " + error);
  return ok;
}
}  // namespace

std::shared_ptr<RemoteTask> RemoteConfig::Fetch() { return FetchOnWorker(false); }
std::shared_ptr<RemoteTask> RemoteConfig::FetchAndActivate() { return FetchOnWorker(true); }

// Fetched values wait for Activate(); fetch-and-activate makes them active at once.
std::shared_ptr<RemoteTask> RemoteConfig::FetchOnWorker(bool activate) {
  auto task = RemoteTask::Make();
  // The hook and path are copied under the lock, so a later setter affects only later fetches, and
  // the hook can call back into this object while it runs.
  std::function<bool()> hook;
  std::string path;
  {
    std::lock_guard lock(mutex_);
    hook = fetch_hook_;
    path = path_.empty() ? DefaultRemoteValuesPath() : path_;
  }
  RunOnWorker([this, task, hook, path, activate] {
    std::map<std::string, std::string> values;
    bool ok = FetchValues(hook, path, values);
    // A failed fetch skips this block, so earlier active and waiting values stay in use.
    if (ok) {
      std::lock_guard lock(mutex_);
      (activate ? active_ : fetched_) = std::move(values);
      // Activating directly also drops values still waiting from an earlier fetch, so a later
      // Activate cannot put them over these newer ones.
      has_fetched_ = !activate;
    }
    // Comes after the maps are updated and the lock is released, so continuations see the new
    // values and may call the getters.
    task->Complete(ok);
  });
  return task;
}

RemoteConfigValue RemoteConfig::GetValue(const std::string& key) const {
  std::lock_guard lock(mutex_);
  if (auto it = active_.find(key); it != active_.end()) return {it->second, RemoteValueSource::Remote};
  if (auto it = defaults_.find(key); it != defaults_.end()) return {it->second, RemoteValueSource::Default};
  return {};
}

// Text that does not convert gives 0, the same as a real 0. Use GetValue(key).long_value() where
// the difference matters.
int64_t RemoteConfig::GetLong(const std::string& key) const {
  try {
    return GetValue(key).long_value();
  } catch (const std::exception&) {
    return 0;
  }
}

double RemoteConfig::GetDouble(const std::string& key) const {
  try {
    return GetValue(key).double_value();
  } catch (const std::exception&) {
    return 0;
  }
}

bool RemoteConfig::GetBool(const std::string& key) const {
  try {
    return GetValue(key).bool_value();
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<std::string> RemoteConfig::keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& [k, v] : active_) out.push_back(k);
  // A default is added only if no active value has its key, so active {b} and defaults {a, b} give
  // a, b after sorting.
  for (auto& [k, v] : defaults_)
    if (!active_.count(k)) out.push_back(k);
  std::sort(out.begin(), out.end());
  return out;
}

void RemoteConfig::SetDefaults(std::map<std::string, std::string> defaults) {
  std::lock_guard lock(mutex_);
  defaults_ = std::move(defaults);
}

void RemoteConfig::SetSourcePath(std::string path) {
  std::lock_guard lock(mutex_);
  path_ = std::move(path);
}

std::string RemoteConfig::source_path() const {
  std::lock_guard lock(mutex_);
  // Worked out on each call, so the answer can change when a file appears in the persistent
  // folder.
  return path_.empty() ? DefaultRemoteValuesPath() : path_;
}

void RemoteConfig::SetFetchHook(std::function<bool()> hook) {
  std::lock_guard lock(mutex_);
  fetch_hook_ = std::move(hook);
}

void RemoteConfig::WaitIdle() {
  // Joining happens outside threads_mutex_, because a continuation on a worker may start another
  // fetch and need that lock. Such a new thread is not in this batch.
  std::vector<std::thread> joining;
  {
    std::lock_guard lock(threads_mutex_);
    joining.swap(threads_);
  }
  for (auto& t : joining)
    if (t.joinable()) t.join();
}

void RemoteConfig::Reset() {
  auto& rc = DefaultInstance();
  // Must come before mutex_ is taken: the workers lock it to store their results, so joining them
  // while holding it would deadlock. Waiting first also keeps them from refilling the maps after
  // the clear.
  rc.WaitIdle();
  std::lock_guard lock(rc.mutex_);
  rc.active_.clear();
  rc.fetched_.clear();
  rc.defaults_.clear();
  rc.has_fetched_ = false;
  rc.path_.clear();
  rc.fetch_hook_ = nullptr;
}

}  // namespace engine
