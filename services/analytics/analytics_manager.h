#pragma once
// The analytics hub: every event of the program passes here; on mobile
// platforms it goes on to the subscribed sinks. Screen views ("LogScreen")
// are sent on every change of the active scene.
#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/delegate.h"

namespace engine {
class Scene;
}

namespace Vexo {

enum class AnalyticsEvents {
  StartApplication = 0,
  CloseApplication = 1,
  LogScreen = 2,
  Promo = 3,
  VersionApplication = 4,
  Custom = 7,
  LevelComplete = 10,
  DownloadFromServer = 11,
  Notification = 12
};
const char* AnalyticsEventName(AnalyticsEvents e);

using AnalyticsValue = std::variant<std::monostate, int, int64_t, float, double, bool, std::string>;
// Fields in insertion order; the sinks emit them in that order.
using AnalyticsFields = std::vector<std::pair<std::string, AnalyticsValue>>;
std::string AnalyticsValueText(const AnalyticsValue& v);

class AnalyticsManager {
 public:
  static constexpr char field_separator = ';';
  static constexpr char value_separator = ':';
  static constexpr int event_name_limit = 40;
  static constexpr const char* default_field_name = "message";
  static inline int game_mode = 0;

  static void Log(const std::string& event_name, const AnalyticsFields* fields);
  // Names of 1 to event_name_limit characters; Log refuses any other with an error.
  static bool IsValidEventName(const std::string& event_name) {
    return !event_name.empty() && event_name.size() <= static_cast<size_t>(event_name_limit);
  }
  static void Log(const std::string& event_name, const std::string& value);
  static void Log(AnalyticsEvents e, const std::string& value) { Log(AnalyticsEventName(e), value); }
  static void Log(const std::string& event_name, const std::string& field_name, AnalyticsValue value);
  static void Log(AnalyticsEvents e, const std::string& field_name, AnalyticsValue value) {
    Log(AnalyticsEventName(e), field_name, std::move(value));
  }
  static void LogEvent(const std::string& event_name, const std::string& message);
  static void LogStartApplication();
  // Throws ArgumentException on a repeated key.
  static AnalyticsFields ConvertStringToFieldss(const std::string& message);
  static std::string ConvertFieldsToString(const AnalyticsFields* fields);

  using LogHandler = engine::Delegate<void(const std::string&, const AnalyticsFields&)>;
  using ScreenViewHandler = engine::Delegate<void(std::string&, engine::Scene*)>;
  static engine::Event<const std::string&, const AnalyticsFields&>& OnLogEvent();
  static engine::Event<std::string&, engine::Scene*>& OnScreenViewLog();
  // Subscribes the hub to active-scene changes (its static construction; idempotent).
  static void EnsureConstructed();
  static void Reset();
};

namespace AnalyticsLog {

// Forwards to the analytics SDK: typed parameters, sampled screen views.
class AnalyticsSdkLog {
 public:
  static inline int screenViewReduceFactor = 10;
  static inline bool collectScreenView = true;
  static constexpr const char* remote_sampling_key = "\u0421uttingScreenViewEvent";
  static void Subscribe();
  static void Log(const std::string& event_name, const AnalyticsFields& fields);
  static void RefreshCollectScreenViewEvent();
};

// Forwards to the engine's own analytics service as custom events.
class AnalyticsEngineLog {
 public:
  static void Subscrbe();
  static void Log(const std::string& event_name, const AnalyticsFields& fields);
};

}  // namespace AnalyticsLog
}  // namespace Vexo
