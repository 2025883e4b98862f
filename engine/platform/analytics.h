#pragma once
// Stand-ins for the analytics SDK (events with typed parameters, screen views,
// user properties) and the engine's own analytics service (custom events with
// a table of values). Both write every event they receive to the log, one
// line each ("Analytics event LogScreen {"screen":"MainMenu"}" for the engine
// service, "Analytics SDK event ..." for the SDK), append a JSON line to
// "analytics.jsonl" in the persistent-data folder, and keep it in memory for
// tests. Thread-safe.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsParameterValue = std::variant<int64_t, double, std::string>;

struct AnalyticsParameter {
  std::string name;
  AnalyticsParameterValue value;
  AnalyticsParameter(std::string n, int64_t v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, int v) : name(std::move(n)), value(int64_t{v}) {}
  AnalyticsParameter(std::string n, double v) : name(std::move(n)), value(v) {}
  AnalyticsParameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
  AnalyticsParameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
};

class AnalyticsSdk {
 public:
  // The SDK's standard screen-view event and its parameters.
  static constexpr const char* kEventScreenView = "screen_view";
  static constexpr const char* kParameterScreenClass = "screen_class";
  static constexpr const char* kParameterScreenName = "screen_name";

  static void LogEvent(const std::string& name);
  static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
  static void LogEvent(const std::string& name, const std::string& parameter, int64_t value);
  static void LogEvent(const std::string& name, const std::string& parameter, double value);
  static void LogEvent(const std::string& name, const std::string& parameter, const std::string& value);
  static void SetUserProperty(const std::string& name, const std::string& value);
  static void SetUserId(const std::string& id);
  static void SetAnalyticsCollectionEnabled(bool enabled);  // off: events are dropped
  static bool analytics_collection_enabled();
};

using EngineAnalyticsValue = std::variant<bool, int, int64_t, float, double, std::string>;
using EngineAnalyticsData = std::vector<std::pair<std::string, EngineAnalyticsValue>>;  // insertion order kept

enum class AnalyticsResult { Ok, NotInitialized, AnalyticsDisabled, InvalidData };

class EngineAnalytics {
 public:
  static AnalyticsResult CustomEvent(const std::string& name);
  static AnalyticsResult CustomEvent(const std::string& name, const EngineAnalyticsData& data);
  static bool limit_user_tracking();
  static void set_limit_user_tracking(bool on);
  static bool device_stats_enabled();
  static void set_device_stats_enabled(bool on);
  static bool enabled();
  static void set_enabled(bool on);
};

// One event as received by either stand-in.
struct AnalyticsRecord {
  std::string source;  // "sdk", "sdk_user_property", "engine"
  std::string name;
  nlohmann::ordered_json params;  // an object, fields in the order given
};

class AnalyticsLog {
 public:
  static std::vector<AnalyticsRecord> Records();
  static std::vector<AnalyticsRecord> RecordsOf(const std::string& source);
  static void Clear();  // the in-memory list only
  // The JSON-lines file in the persistent folder; empty when that folder is not set.
  static std::string file_path();
  // The file read back, one JSON value per line; bad lines are skipped.
  static std::vector<nlohmann::json> ReadFile();
  static void Reset();  // clears the list and the SDK/service switches
};

}  // namespace engine
