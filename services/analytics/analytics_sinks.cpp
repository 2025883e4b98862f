// The two analytics sinks and their start-up hooks.
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/analytics.h"
#include "engine/platform/remote_settings.h"
#include "engine/runtime/startup.h"
#include "framework/core/awake_static.h"
#include "framework/core/vexo_debug.h"
#include "services/analytics/analytics_manager.h"

namespace Vexo::AnalyticsLog {
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n\f\v");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n\f\v");
  return s.substr(a, b - a + 1);
}

// Keeps the first n characters without cutting one in half. Bytes of the form 10xxxxxx continue a
// character and are not counted; the cut falls on the first byte of character n + 1. With n 2,
// "aéb" gives its first three bytes, "aé".
std::string Utf8Prefix(const std::string& s, size_t n) {
  size_t chars = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (chars == n) return s.substr(0, i);
      ++chars;
    }
  return s;
}

// A message field without a value counts as missing. The exception is caught in the calling sink's
// Log, which then drops the event.
std::string Message(const AnalyticsFields& fields) {
  for (auto& [k, v] : fields)
    if (k == AnalyticsManager::default_field_name && !std::holds_alternative<std::monostate>(v))
      return AnalyticsValueText(v);
  throw std::out_of_range("The given key 'message' was not present in the dictionary.");
}

// Integers go as 32-bit values (a 64-bit one outside that range throws, so the
// whole event is dropped); reals go as reals; anything else as trimmed text.
engine::AnalyticsParameter GetParameter(const std::string& key, const AnalyticsValue& value) {
  // A field without a value is sent as the number 0, so its key still arrives.
  if (std::holds_alternative<std::monostate>(value)) return {key, int64_t{0}};
  if (auto* i = std::get_if<int>(&value)) return {key, int64_t{*i}};
  if (auto* l = std::get_if<int64_t>(&value)) {
    if (*l < std::numeric_limits<int32_t>::min() || *l > std::numeric_limits<int32_t>::max())
      throw std::overflow_error("Value was either too large or too small for an Int32.");
    return {key, *l};
  }
  if (auto* f = std::get_if<float>(&value)) return {key, static_cast<double>(*f)};
  if (auto* d = std::get_if<double>(&value)) return {key, *d};
  // Booleans come this way too, as "True" or "False". Trimming comes before the cut, so outer
  // blanks do not use up the 100 characters.
  return {key, Utf8Prefix(Trim(AnalyticsValueText(value)), 100)};
}

// Plain functions give the delegates a fixed address, which is how a later Remove or Contains can
// recognise the same handler.
void SdkLog(const std::string& n, const AnalyticsFields& f) { AnalyticsSdkLog::Log(n, f); }
void EngineLog(const std::string& n, const AnalyticsFields& f) { AnalyticsEngineLog::Log(n, f); }
void Refresh() { AnalyticsSdkLog::RefreshCollectScreenViewEvent(); }

void AnalyticsSdkLogSubscribe() { AnalyticsSdkLog::Subscribe(); }
void AnalyticsEngineLogSubscrbe() { AnalyticsEngineLog::Subscrbe(); }
}  // namespace

VEXO_STARTUP_AFTER_SCENE(AnalyticsSdkLogSubscribe);
VEXO_STARTUP_BEFORE_SCENE(AnalyticsEngineLogSubscrbe);

void AnalyticsSdkLog::Subscribe() {
  engine::Log::Info("Analytics: remote services start");
  AnalyticsManager::LogHandler h(&SdkLog);
  // Removing first keeps a single subscription when this runs again; otherwise each event would be
  // sent twice.
  AnalyticsManager::OnLogEvent().Remove(h);
  AnalyticsManager::OnLogEvent().Add(h);
  RefreshCollectScreenViewEvent();
  engine::Delegate<void()> r(&Refresh);
  if (!engine::RemoteSettings::Updated().Contains(r)) engine::RemoteSettings::Updated().Add(r);
}

// Decides for all screen views until the next refresh, not for each one. A factor of 1 or less
// collects them all; a larger one collects only if the draw gives 1. The local factor is the
// fallback when the remote setting is absent.
void AnalyticsSdkLog::RefreshCollectScreenViewEvent() {
  int n = engine::RemoteSettings::GetInt(remote_sampling_key, screenViewReduceFactor);
  collectScreenView = n <= 1 || engine::Random::Range(1, n + 1) == 1;
}

void AnalyticsSdkLog::Log(const std::string& event_name, const AnalyticsFields& fields) {
  try {
    std::string name = event_name.substr(0, AnalyticsManager::event_name_limit);
    // Tested ahead of the screen branch, so a LogScreen without fields goes out as a plain event
    // and skips both sampling and the message lookup.
    if (fields.empty()) {
      engine::AnalyticsSdk::LogEvent(name);
      return;
    }
    if (name != "LogScreen") {
      std::vector<engine::AnalyticsParameter> params;
      // One value that cannot be converted throws and loses the whole event, never just that
      // field.
      for (auto& [k, v] : fields) params.push_back(GetParameter(k, v));
      engine::AnalyticsSdk::LogEvent(name, params);
      return;
    }
    if (!collectScreenView) return;
    std::vector<engine::AnalyticsParameter> params{{engine::AnalyticsSdk::kParameterScreenClass, "game.scene"},
                                                   {engine::AnalyticsSdk::kParameterScreenName, Message(fields)}};
    // The message already serves as the screen name, so only the other fields are added.
    for (auto& [k, v] : fields)
      if (k != AnalyticsManager::default_field_name) params.push_back(GetParameter(k, v));
    engine::AnalyticsSdk::LogEvent(engine::AnalyticsSdk::kEventScreenView, params);
  } catch (const std::exception& e) {
    engine::Log::Exception(e);
  }
}

void AnalyticsEngineLog::Subscrbe() {
  AwakeStatic::Done<AnalyticsEngineLog>();
  // Set before the handler is added, so the limits are in force before this sink forwards its
  // first event.
  if (engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer) {
    engine::EngineAnalytics::set_limit_user_tracking(true);
    engine::EngineAnalytics::set_device_stats_enabled(false);
  }
  AnalyticsManager::LogHandler h(&EngineLog);
  AnalyticsManager::OnLogEvent().Remove(h);
  AnalyticsManager::OnLogEvent().Add(h);
}

void AnalyticsEngineLog::Log(const std::string& event_name, const AnalyticsFields& fields) {
  try {
    if (fields.empty()) {
      engine::EngineAnalytics::CustomEvent(event_name);
      return;
    }
    // Only the message goes on, under the key "screen"; other fields are dropped. The sampling
    // flag of the other sink has no effect here.
    if (event_name == "LogScreen") {
      engine::EngineAnalytics::CustomEvent(event_name, {{"screen", Message(fields)}});
      return;
    }
    engine::EngineAnalyticsData data;
    // Text, float and int keep their type. The remaining kinds, 64-bit integers, doubles and
    // booleans, go as text, so a double 1.5 arrives as "1.5".
    for (auto& [k, v] : fields) {
      if (std::holds_alternative<std::monostate>(v)) throw std::invalid_argument("Value cannot be null. Key: " + k);
      if (auto* s = std::get_if<std::string>(&v))
        data.emplace_back(k, *s);
      else if (auto* f = std::get_if<float>(&v))
        data.emplace_back(k, *f);
      else if (auto* i = std::get_if<int>(&v))
        data.emplace_back(k, *i);
      else
        data.emplace_back(k, AnalyticsValueText(v));
    }
    engine::EngineAnalytics::CustomEvent(event_name, data);
  } catch (const std::exception& e) {
    VexoDebugExtensions::Exception(VexoDebug::Analytics, "AnalyticsEngineLog", e);
  }
}

}  // namespace Vexo::AnalyticsLog
