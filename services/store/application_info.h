#pragma once
// The store-listing record of an app: name, icon, screenshot, description,
// version and ids. The app's own record comes from memory, the cache file
// "AppStoreInfo.json" (temporary cache) or the shipped text resource
// "AndroidAppStoreInfo" / "iOSAppStoreInfo".
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"

namespace engine {
class HttpRequest;
}

namespace Vexo::AppStore {

class ApplicationInfo;
using InfoPtr = std::shared_ptr<ApplicationInfo>;
using InfoAction = std::function<void(InfoPtr)>;

class ApplicationInfo {
 public:
  static constexpr const char* fileName = "AppStoreInfo";
  static constexpr const char* androidAccountIdPrefix = "store/apps/dev";
  static constexpr const char* updateTimeStampPref = "AppStoreInfoUpdateTime";

  std::string artworkUrl100;
  std::vector<std::string> ipadScreenshotUrls;
  std::string trackName;
  std::string description;
  std::string trackId;
  std::string artistId;
  std::string version;
  std::string bundleId;

  const std::string& iconURL() const { return artworkUrl100; }
  std::string imageURL() const { return ipadScreenshotUrls.empty() ? std::string() : ipadScreenshotUrls[0]; }
  void set_imageURL(const std::string& url) { ipadScreenshotUrls = {url}; }
  const std::string& name() const { return trackName; }
  const std::string& accountId() const { return artistId; }

  // The eight members in field order; ids given as numbers are read as their digits.
  nlohmann::ordered_json ToJson() const;
  // Throws on a non-object; a member of the wrong type is taken as empty with a
  // warning that names it and `source` (the file or answer it came from).
  static ApplicationInfo FromJson(const nlohmann::json& j, std::string_view source = "store record");
  // Empties every id and address that fails its check; true when none did.
  // `refused` (when given) receives the names of the members emptied.
  bool Clean(std::vector<std::string>* refused = nullptr);

  // The own record (may be null); read once per run.
  static InfoPtr GetCurrent();
  // Refreshes the own record from the store (English page); without force at
  // most every 2 days. Gives the running request, or null when none was started.
  static std::shared_ptr<engine::HttpRequest> UpdateCurrent(InfoAction action, bool force = false);
  static std::string CachePath();
  static void Reset();
};

}  // namespace Vexo::AppStore
