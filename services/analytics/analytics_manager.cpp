/*
 * Funnels the Log overloads into one method that checks the name and raises a shared event for the
 * subscribed sinks. Text messages are first parsed into typed fields; scene changes pass through a
 * screen-view event and then become ordinary LogScreen events. The scene subscription is made
 * lazily, by logging or by asking for either event, so those calls need no earlier start call.
 * Standard exceptions that come out of the handlers are logged here and do not reach the caller.
 */
#include "services/analytics/analytics_manager.h"

#include <charconv>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/runtime/startup.h"
#include "engine/scene/scene_manager.h"
#include "framework/core/exceptions.h"
#include "framework/core/service_hooks.h"
#include "framework/core/vexo_debug.h"

namespace Vexo {
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
bool g_constructed = false;

engine::Event<const std::string&, const AnalyticsFields&>& LogEvents() {
  static engine::Event<const std::string&, const AnalyticsFields&> e;
  return e;
}
engine::Event<std::string&, engine::Scene*>& ScreenViewEvents() {
  static engine::Event<std::string&, engine::Scene*> e;
  return e;
}

// Handlers get the name by reference and may rewrite it; leaving it empty suppresses the LogScreen
// event. A scene "Level" with game_mode 2 is offered to them as "Level_2", while with game_mode 0
// it stays "Level".
void OnActiveSceneChanged(engine::Scene*, engine::Scene* next) {
  if (!next) return;
  std::string name = next->name();
  if (name == "None") return;
  if (AnalyticsManager::game_mode > 0) name += "_" + std::to_string(AnalyticsManager::game_mode);
  try {
    ScreenViewEvents()(name, next);
  } catch (const std::exception& e) {
    // A failing handler does not cancel the screen event: it is still logged with the name as it
    // stands at that point.
    VexoDebugExtensions::Exception(VexoDebug::Analytics, "OnScreenViewLog", e);
  }
  if (name.empty()) return;
  AnalyticsManager::Log(AnalyticsEventName(AnalyticsEvents::LogScreen), name);
}

// The flag and the scene subscription are cleared together, so the next use of the hub can
// subscribe again. Sinks are dropped too and must add themselves anew.
void ResetHub() {
  g_constructed = false;
  AnalyticsManager::game_mode = 0;
  LogEvents().Clear();
  ScreenViewEvents().Clear();
  engine::SceneManager::active_scene_changed().Remove(
      engine::Delegate<void(engine::Scene*, engine::Scene*)>(&OnActiveSceneChanged));
  AnalyticsLog::AnalyticsSdkLog::collectScreenView = true;
}
VEXO_ON_SHUTDOWN(ResetHub);

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r\n\f\v");
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(" \t\r\n\f\v");
  return s.substr(a, b - a + 1);
}

const AnalyticsValue* Find(const AnalyticsFields& f, const std::string& key) {
  for (auto& [k, v] : f)
    if (k == key) return &v;
  return nullptr;
}

// Simulated transitions in the framework report their screens here.
[[maybe_unused]] const bool g_screen_log_hooked = (
    ServiceHooks::log_screen =
        [](const std::string& screen) { AnalyticsManager::Log(AnalyticsEvents::LogScreen, screen); },
    true);
// Bundle downloads report their progress here.
[[maybe_unused]] const bool g_event_log_hooked = (
    ServiceHooks::log_event = [](const std::string& event_name, const std::string& field,
                                 const std::string& value) { AnalyticsManager::Log(event_name, field, value); },
    true);
}  // namespace

const char* AnalyticsEventName(AnalyticsEvents e) {
  switch (e) {
    case AnalyticsEvents::StartApplication:
      return "StartApplication";
    case AnalyticsEvents::CloseApplication:
      return "CloseApplication";
    case AnalyticsEvents::LogScreen:
      return "LogScreen";
    case AnalyticsEvents::Promo:
      return "Promo";
    case AnalyticsEvents::VersionApplication:
      return "VersionApplication";
    case AnalyticsEvents::Custom:
      return "Custom";
    case AnalyticsEvents::LevelComplete:
      return "LevelComplete";
    case AnalyticsEvents::DownloadFromServer:
      return "DownloadFromServer";
    case AnalyticsEvents::Notification:
      return "Notification";
  }
  // Reached only by a number cast to the enum that matches none of its members.
  return "Custom";
}

std::string AnalyticsValueText(const AnalyticsValue& v) {
  struct V {
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(int i) const { return std::to_string(i); }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(float f) const { return Short(f); }
    std::string operator()(double d) const { return Short(d); }
    std::string operator()(bool b) const { return b ? "True" : "False"; }
    std::string operator()(const std::string& s) const { return s; }
    static std::string Short(double d) {
      char buf[64];
      // Without a format argument to_chars writes the shortest text that reads back as the same
      // double, so 0.5 gives "0.5". It ignores the locale, and 64 bytes are ample for it.
      auto r = std::to_chars(buf, buf + sizeof buf, d);
      return std::string(buf, r.ptr);
    }
  };
  return std::visit(V{}, v);
}

void AnalyticsManager::EnsureConstructed() {
  if (g_constructed) return;
  g_constructed = true;
  engine::Delegate<void(engine::Scene*, engine::Scene*)> d(&OnActiveSceneChanged);
  auto& ev = engine::SceneManager::active_scene_changed();
  // The flag already stops repeated calls; this check also covers a delegate that is still on the
  // event when the flag is down.
  if (!ev.Contains(d)) ev.Add(d);
}

engine::Event<const std::string&, const AnalyticsFields&>& AnalyticsManager::OnLogEvent() {
  EnsureConstructed();
  return LogEvents();
}
engine::Event<std::string&, engine::Scene*>& AnalyticsManager::OnScreenViewLog() {
  EnsureConstructed();
  return ScreenViewEvents();
}

// The other overloads end here. The name is checked before the platform, so a bad name is reported
// on desktop as well, where no event is sent. The limit counts bytes, so a non-ASCII letter uses
// up more than one.
void AnalyticsManager::Log(const std::string& event_name, const AnalyticsFields* fields) {
  EnsureConstructed();
  if (!IsValidEventName(event_name)) {
    VexoDebugExtensions::Error(VexoDebug::Analytics, "Invalid parameter name: Param names can be 1.." +
                                                         std::to_string(event_name_limit) + " characters long!");
    return;
  }
  if (!engine::Application::is_mobile_platform()) return;
  // Stands in for null, so handlers can take the fields by reference without a check.
  static const AnalyticsFields empty;
  try {
    LogEvents()(event_name, fields ? *fields : empty);
  } catch (const std::exception& e) {
    VexoDebugExtensions::Exception(VexoDebug::Analytics, "Log Event", e);
  }
}

void AnalyticsManager::Log(const std::string& event_name, const std::string& value) {
  // An empty value sends the event without fields rather than with an empty message field.
  if (value.empty()) return Log(event_name, nullptr);
  AnalyticsFields f{{default_field_name, value}};
  Log(event_name, &f);
}

void AnalyticsManager::Log(const std::string& event_name, const std::string& field_name, AnalyticsValue value) {
  AnalyticsFields f{{field_name, std::move(value)}};
  Log(event_name, &f);
}

// Parses the message into fields first; if that throws, the error is logged and the event is
// dropped whole.
void AnalyticsManager::LogEvent(const std::string& event_name, const std::string& message) {
  if (message.empty()) return Log(event_name, nullptr);
  AnalyticsFields f;
  try {
    f = ConvertStringToFieldss(message);
  } catch (const std::exception& e) {
    VexoDebugExtensions::Exception(VexoDebug::Analytics, "LogEvent " + event_name, e);
    return;
  }
  Log(event_name, &f);
}

void AnalyticsManager::LogStartApplication() { Log(AnalyticsEventName(AnalyticsEvents::StartApplication), nullptr); }

// Splits into items and then into key and value. "level:3;time:1.5;done" becomes level as int 3,
// time as double 1.5 and message as the text "done". Pieces after the second in an item are
// ignored, and keys are kept untrimmed.
AnalyticsFields AnalyticsManager::ConvertStringToFieldss(const std::string& message) {
  auto split = [](const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= s.size()) {
      size_t p = s.find(sep, start);
      if (p == std::string::npos) p = s.size();
      // Empty pieces are left out, so a doubled or trailing separator adds no item, and "a:"
      // counts as a lone value "a".
      if (p > start) out.push_back(s.substr(start, p - start));
      start = p + 1;
    }
    return out;
  };
  AnalyticsFields out;
  for (const std::string& item : split(message, field_separator)) {
    auto parts = split(item, value_separator);
    if (parts.empty()) continue;
    std::string key;
    AnalyticsValue value;
    if (parts.size() == 1) {
      key = default_field_name;
      value = parts[0];
    } else {
      key = parts[0];
      std::string text = Trim(parts[1]);
      int dots = 0;
      bool digits_only = true;
      for (char c : text) {
        if (c == '.')
          ++dots;
        else if (c < '0' || c > '9')
          digits_only = false;
      }
      // Text is the fallback, replaced only when the whole string parses as a number. A sign
      // counts as a non-digit, so "-5" stays text, as does "1.2.3" with its two dots.
      value = text;
      if (digits_only && dots == 1) {
        double d = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), d);
        if (r.ec == std::errc() && r.ptr == text.data() + text.size()) value = d;
      } else if (digits_only && dots == 0 && !text.empty()) {
        int i = 0;
        auto r = std::from_chars(text.data(), text.data() + text.size(), i);
        // Digits too large for an int, such as "3000000000", fail to parse and remain text.
        if (r.ec == std::errc() && r.ptr == text.data() + text.size()) value = i;
      }
    }
    // Items without a key share the default one, so "a;b" also ends here.
    if (Find(out, key)) throw ArgumentException("An item with the same key has already been added. Key: " + key, "key");
    out.emplace_back(key, std::move(value));
  }
  return out;
}

// Writes fields in their stored order, for example "level:3;message:done". Null gives an empty
// string, and a field without a value leaves just its key and the separator.
std::string AnalyticsManager::ConvertFieldsToString(const AnalyticsFields* fields) {
  if (!fields) return {};
  std::string s;
  for (size_t i = 0; i < fields->size(); ++i) {
    if (i) s += field_separator;
    s += (*fields)[i].first + value_separator + AnalyticsValueText((*fields)[i].second);
  }
  return s;
}

void AnalyticsManager::Reset() { ResetHub(); }

}  // namespace Vexo
