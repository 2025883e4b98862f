#pragma once
// Where the store pages live and what the house ad shows by default: the
// settings asset "StoreSettings" (content/Resources/StoreSettings.asset.json).
// Every address cut from a store page or read back from the cache must be on
// one of these hosts.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"

namespace Vexo::AppStore {

class StoreSettingsData : public engine::DataAsset {
 public:
  // Origins (scheme and host, optional port, no path).
  std::string android_store_host = "https://play.google.com";
  std::string ios_store_host = "https://apps.apple.com";
  std::string ios_lookup_host = "https://itunes.apple.com";
  // Hosts the store's pictures come from (icons, screenshots).
  std::vector<std::string> image_hosts = {"https://play-lh.googleusercontent.com", "https://is1-ssl.mzstatic.com"};
  // The deferred deep link's host is prefix + track id + suffix.
  std::string link_service_prefix = "https://vexo";
  std::string link_service_suffix = ".page.link";
  // The house ad's default content.
  std::string publisher_name = "Vexo Games";
  std::string android_developer_page = "https://play.google.com/store/apps/dev?id=5700313618786177705";
  std::string ios_developer_page = "https://apps.apple.com/us/developer/id1068466364";
  std::string default_image_url = "https://vexo.games/promo/wide.png";
  std::string default_icon_url = "https://vexo.games/promo/icon144.png";
  // A store request gives up after this many seconds (total), or this long without data.
  float request_timeout = 30;
  float request_stall_timeout = 15;

  // Where pictures may come from: the image hosts and the store web hosts.
  std::vector<std::string> image_origins() const;
};

class StoreSettings {
 public:
  static constexpr const char* settings_path = "StoreSettings";
  // The asset, else a record with the defaults.
  static const StoreSettingsData& settings();
  // Replaces the loaded record (tests); null returns to the asset.
  static void Use(std::unique_ptr<StoreSettingsData> data);
  static void Reset();
};

}  // namespace Vexo::AppStore
