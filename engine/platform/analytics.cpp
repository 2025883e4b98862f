/*
 * Takes events for both analytics services down one path. A public call checks its own service's
 * switch, turns the parameters into an ordered JSON object and passes it to Record, which logs it,
 * keeps it in memory and appends it to the file. One static state holds the records, switches and
 * warning flags under a single mutex. That mutex is not recursive, so code holding it must not
 * call another function here that locks it.
 */
#include "engine/platform/analytics.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace engine {
namespace {
struct AnalyticsState {
  std::mutex mutex;
  std::vector<AnalyticsRecord> records;
  bool sdk_collection = true;
  bool engine_enabled = true;
  bool limit_tracking = false;
  bool device_stats = true;
  // These two flags limit each file warning to one until AnalyticsLog::Reset clears them, so a
  // lasting problem does not add a warning to every event.
  bool warned_no_folder = false;
  bool warned_write = false;
};
AnalyticsState& A() {
  static AnalyticsState a;
  return a;
}

// Texts from the game may not be valid UTF-8; a broken byte must not lose the event.
std::string Dump(const nlohmann::ordered_json& j) {
  // An indent of -1 keeps the text on one line, which the one-value-per-line file depends on. The
  // default error handler would throw on invalid UTF-8; this one writes a replacement character.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Memory and file are updated under one lock, so both hold events in the same order even when
// several threads send them.
void Record(const char* source, const std::string& log_prefix, const std::string& name, nlohmann::ordered_json params) {
  if (!params.is_object()) params = nlohmann::ordered_json::object();
  const std::string params_text = Dump(params);
  Log::Info(log_prefix + name + " " + params_text);
  nlohmann::ordered_json line;
  line["source"] = source;
  line["event"] = name;
  line["params"] = std::move(params);
  const std::string text = Dump(line);

  std::string warning;
  {
    auto& a = A();
    std::lock_guard lock(a.mutex);
    // params has been moved into line by now, so it is read back from there.
    a.records.push_back({source, name, line["params"]});
    const std::string& folder = Application::persistent_data_path();
    if (folder.empty()) {
      if (!a.warned_no_folder) warning = "Analytics: no persistent-data folder; events are not written to a file";
      a.warned_no_folder = true;
    } else {
      const auto path = std::filesystem::path(folder) / "analytics.jsonl";
      // The file is opened and closed for each event, so ReadFile sees the line as soon as the
      // lock is free. Binary mode keeps the line end a single byte on Windows too.
      std::ofstream out(path, std::ios::app | std::ios::binary);
      out << text << '\n';
      // A buffered write can fail as late as this flush, so the stream is tested only afterwards.
      out.flush();
      if (!out && !a.warned_write) {
        a.warned_write = true;
        warning = "Analytics: cannot append to " + path.string();
      }
    }
  }
  // Logged outside the lock: a log listener may itself send analytics.
  if (!warning.empty()) Log::Warning(warning);
}

nlohmann::ordered_json ToJson(const AnalyticsParameterValue& v) {
  return std::visit([](auto&& x) { return nlohmann::ordered_json(x); }, v);
}

nlohmann::ordered_json ToJson(const EngineAnalyticsValue& v) {
  // Each alternative keeps its JSON type: true stays true, not 1. A float is widened to double, so
  // 0.1f is written as 0.10000000149011612.
  return std::visit([](auto&& x) { return nlohmann::ordered_json(x); }, v);
}

// Lets go of the lock before returning, because Record takes the same mutex.
bool SdkOn() {
  std::lock_guard lock(A().mutex);
  return A().sdk_collection;
}
}  // namespace

void AnalyticsSdk::LogEvent(const std::string& name) { LogEvent(name, std::vector<AnalyticsParameter>{}); }

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
  if (!SdkOn()) return;
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // A repeated name keeps its first position but takes the last value: a=1, b=2, a=3 gives
  // {"a":3,"b":2}.
  for (auto& p : parameters) params[p.name] = ToJson(p.value);
  Record("sdk", "Analytics SDK event ", name, std::move(params));
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::string& parameter, int64_t value) {
  LogEvent(name, {AnalyticsParameter(parameter, value)});
}
void AnalyticsSdk::LogEvent(const std::string& name, const std::string& parameter, double value) {
  LogEvent(name, {AnalyticsParameter(parameter, value)});
}
void AnalyticsSdk::LogEvent(const std::string& name, const std::string& parameter, const std::string& value) {
  LogEvent(name, {AnalyticsParameter(parameter, value)});
}

void AnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
  if (!SdkOn()) return;
  // The nested braces build an object with the single field "value".
  Record("sdk_user_property", "Analytics SDK user property ", name, {{"value", value}});
}

void AnalyticsSdk::SetUserId(const std::string& id) {
  if (!SdkOn()) return;
  // The id is stored as a property named user_id, so RecordsOf("sdk_user_property") returns ids
  // and properties together.
  Record("sdk_user_property", "Analytics SDK user property ", "user_id", {{"value", id}});
}

void AnalyticsSdk::SetAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(A().mutex);
  A().sdk_collection = enabled;
}

bool AnalyticsSdk::analytics_collection_enabled() { return SdkOn(); }

AnalyticsResult EngineAnalytics::CustomEvent(const std::string& name) { return CustomEvent(name, {}); }

AnalyticsResult EngineAnalytics::CustomEvent(const std::string& name, const EngineAnalyticsData& data) {
  {
    // The switch is tested before the name, so an empty name sent while the service is off returns
    // AnalyticsDisabled without a warning. The inner scope frees the mutex before Record needs it.
    std::lock_guard lock(A().mutex);
    if (!A().engine_enabled) return AnalyticsResult::AnalyticsDisabled;
  }
  if (name.empty()) {
    Log::Warning("Analytics: custom event without a name dropped");
    return AnalyticsResult::InvalidData;
  }
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  for (auto& [key, value] : data) params[key] = ToJson(value);
  Record("engine", "Analytics event ", name, std::move(params));
  return AnalyticsResult::Ok;
}

bool EngineAnalytics::limit_user_tracking() {
  std::lock_guard l(A().mutex);
  return A().limit_tracking;
}
void EngineAnalytics::set_limit_user_tracking(bool on) {
  std::lock_guard l(A().mutex);
  A().limit_tracking = on;
}
bool EngineAnalytics::device_stats_enabled() {
  std::lock_guard l(A().mutex);
  return A().device_stats;
}
void EngineAnalytics::set_device_stats_enabled(bool on) {
  std::lock_guard l(A().mutex);
  A().device_stats = on;
}
bool EngineAnalytics::enabled() {
  std::lock_guard l(A().mutex);
  return A().engine_enabled;
}
void EngineAnalytics::set_enabled(bool on) {
  std::lock_guard l(A().mutex);
  A().engine_enabled = on;
}

std::vector<AnalyticsRecord> AnalyticsLog::Records() {
  std::lock_guard lock(A().mutex);
  // Returns a copy, which the caller can walk while other threads add events.
  return A().records;
}

std::vector<AnalyticsRecord> AnalyticsLog::RecordsOf(const std::string& source) {
  std::lock_guard lock(A().mutex);
  std::vector<AnalyticsRecord> out;
  for (auto& r : A().records)
    if (r.source == source) out.push_back(r);
  return out;
}

void AnalyticsLog::Clear() {
  std::lock_guard lock(A().mutex);
  A().records.clear();
}

std::string AnalyticsLog::file_path() {
  const std::string& folder = Application::persistent_data_path();
  return folder.empty() ? std::string() : (std::filesystem::path(folder) / "analytics.jsonl").string();
}

std::vector<nlohmann::json> AnalyticsLog::ReadFile() {
  std::vector<nlohmann::json> out;
  std::string path = file_path();
  if (path.empty()) return out;
  // Record writes under the same mutex, so no half-written line from this process is read. A file
  // that does not exist yields an empty list.
  std::lock_guard lock(A().mutex);
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    // The false turns off exceptions: a line that does not parse comes back as a discarded value.
    auto j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_discarded()) out.push_back(std::move(j));
  }
  return out;
}

// The file is left alone, so ReadFile still returns earlier events afterwards.
void AnalyticsLog::Reset() {
  std::lock_guard lock(A().mutex);
  auto& a = A();
  a.records.clear();
  a.sdk_collection = true;
  a.engine_enabled = true;
  a.limit_tracking = false;
  a.device_stats = true;
  a.warned_no_folder = false;
  a.warned_write = false;
}

}  // namespace engine
