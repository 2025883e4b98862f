/*
 * Turns remote thresholds into one-off analytics events. A configuration update rebuilds a shared
 * in-memory list; an ad impression then takes at most one level out of it, checks a stored flag
 * and logs. The list is only a working set: a later update can bring a sent level back, and the
 * flag in prefs is what stops a second event.
 */
#include "services/ads/revenue_level_analytics.h"

#include <algorithm>

#include "engine/core/application.h"
#include "engine/prefs/prefs.h"
#include "engine/runtime/startup.h"
#include "framework/scene_management/remote_config.h"
#include "services/analytics/analytics_manager.h"

namespace Vexo::ADS {
namespace {
std::vector<std::pair<std::string, double>>& Levels() {
  static std::vector<std::pair<std::string, double>> levels;
  return levels;
}
void ResetLevels() { Levels().clear(); }
VEXO_ON_SHUTDOWN(ResetLevels);
bool IsIPhone() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }
}  // namespace

void RevenueLevelAnalytics::Init() {
  Services::RemoteConfig::Update(Services::RemoteConfig::Callback(&RevenueLevelAnalytics::OnRemoteConfigUpdated));
}

std::string RevenueLevelAnalytics::GetRevenueLevelKey() { return IsIPhone() ? "Revenue" : "Depth"; }

// An absent table leaves the current levels in place, while a present one replaces them whole,
// even with an empty list. Values that are neither integer nor real are skipped.
void RevenueLevelAnalytics::OnRemoteConfigUpdated() {
  auto table = Services::RemoteConfig::GetDictionary(RemoteKey(), std::nullopt, false);
  if (!table) return;
  std::vector<std::pair<std::string, double>> levels;
  for (auto& [name, value] : *table) {
    if (auto* i = std::get_if<int64_t>(&value))
      levels.emplace_back(name, static_cast<double>(*i));
    else if (auto* d = std::get_if<double>(&value))
      levels.emplace_back(name, *d);
  }
  std::stable_sort(levels.begin(), levels.end(), [](auto& a, auto& b) { return a.second > b.second; });
  Levels() = std::move(levels);
}

void RevenueLevelAnalytics::Collect(const engine::AdImpression& impression) {
  auto& levels = Levels();
  if (levels.empty()) return;
  const double v = IsIPhone() ? impression.lifetime_revenue : static_cast<double>(impression.depth);
  // The first match is the highest level reached. With levels 20, 10 and 5 and a depth of 12 this
  // call takes 10, and 5 waits for a later impression.
  auto it = std::find_if(levels.begin(), levels.end(), [v](auto& l) { return l.second <= v; });
  if (it == levels.end()) return;
  const std::string name = it->first;
  // Erased before the flag is checked, so a level sent in an earlier run does not block the lower
  // ones.
  levels.erase(it);
  const std::string key = prefs_prefix + name;
  if (engine::Prefs::GetInt(key, 0) != 0) return;
  // A name the hub refuses is never sent, so it is not marked as sent either.
  if (!AnalyticsManager::IsValidEventName(name)) {
    AnalyticsManager::Log(name, nullptr);  // the hub's own error line
    return;
  }
  AnalyticsFields fields{{"value", impression.lifetime_revenue}, {"currency", std::string("USD")}};
  AnalyticsManager::Log(name, &fields);
  // Saved at once: a kill before the next save would send it again.
  engine::Prefs::SetInt(key, 1);
  engine::Prefs::Save();
}

const std::vector<std::pair<std::string, double>>& RevenueLevelAnalytics::config() { return Levels(); }
void RevenueLevelAnalytics::Reset() { ResetLevels(); }

}  // namespace Vexo::ADS
