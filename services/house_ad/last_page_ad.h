#pragma once
// The house ad the mediation SDK shows when no paid ad is available: the
// publisher's most important app, found on its store account page, refreshed
// at most every 2 days and cached in "LastPageAdTargetInfo.json" for offline
// starts. Without a refresh or a cache the default content stands.
#include <string>

#include "engine/platform/ads_types.h"
#include "services/store/application_info.h"

namespace Vexo::ADS {

class LastPageAd {
 public:
  static constexpr const char* cacheFileName = "LastPageAdTargetInfo.json";
  static constexpr const char* updateTimePref = "LastPageAdTaregetUpdaeTime";
  static constexpr const char* defaultAdText = "Educational and entertaining games for Kids";

  // Once, after the ads manager is built: restore or refresh the content.
  static void Init();
  static bool TryInitFromCache();
  static void OnMostImportantAppLoaded(const std::string& app_id);
  static void OnApplicationInfoLoaded(AppStore::InfoPtr info);

  static engine::LastPageAdContent DefaultContent();
  // The content as the cache file holds it (members in order, no white space).
  static std::string ToCacheText(const engine::LastPageAdContent& content);
  // A destination the house ad may lead to: the store pages or the link service.
  static bool IsAllowedDestination(const std::string& url);
};

}  // namespace Vexo::ADS
