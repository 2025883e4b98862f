/*
 * Chooses the content of the house ad and hands it to the ads manager. Init uses the cache while
 * it is fresh or the device is offline; otherwise it sets the default and starts a chain of
 * callbacks. That chain goes from the current app's account to its most important app, then to
 * that app's store information, which becomes the new content and the new cache. A failure in the
 * callbacks falls back to the cache, and if that fails too, the content already set stays.
 */
#include "services/house_ad/last_page_ad.h"

#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/platform/ads_sdk.h"
#include "framework/core/utils.h"
#include "framework/core/vexo_debug.h"
#include "services/store/account_info.h"
#include "services/store/application_info_loader.h"
#include "services/store/store_cache.h"
#include "services/store/store_settings.h"
#include "services/store/store_text.h"

namespace Vexo::ADS {
namespace {
using AppStore::StoreSettings;
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

void Warn(const std::string& text) { VexoDebugExtensions::Warning(VexoDebug::ADS, text); }

void SetContent(const engine::LastPageAdContent& content) {
  // Without a main manager the content is dropped, not kept for later, so Init has to run after
  // the manager exists.
  if (auto m = engine::AdsSdk::main_manager()) m->SetLastPageAdContent(content);
}

bool Android() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

// The link service host for a track id: prefix, digits, suffix.
bool IsLinkServiceUrl(const std::string& url) {
  const auto& s = StoreSettings::settings();
  if (url.compare(0, s.link_service_prefix.size(), s.link_service_prefix) != 0) return false;
  size_t at = s.link_service_prefix.size(), digits = at;
  while (digits < url.size() && std::isdigit(static_cast<unsigned char>(url[digits]))) ++digits;
  // At least one digit must follow the prefix. For prefix + "123" + suffix + "/?link=x", the
  // origin to match is prefix + "123" + suffix.
  if (digits == at) return false;
  const std::string origin = url.substr(0, digits) + s.link_service_suffix;
  return AppStore::IsOnOrigin(url, origin);
}

void Cut(std::string& text) { text = AppStore::ShortenText(text); }
}  // namespace

engine::LastPageAdContent LastPageAd::DefaultContent() {
  const auto& s = StoreSettings::settings();
  engine::LastPageAdContent c;
  c.headline = s.publisher_name;
  c.ad_text = defaultAdText;
  c.destination_url = Android() ? s.android_developer_page : s.ios_developer_page;
  c.image_url = s.default_image_url;
  c.icon_url = s.default_icon_url;
  return c;
}

// TryInitFromCache reads these same member names, so change both together. dump() throws on text
// that is not valid UTF-8, so callers need to be ready for an exception.
std::string LastPageAd::ToCacheText(const engine::LastPageAdContent& c) {
  nlohmann::ordered_json j;
  j["headline"] = c.headline;
  j["adText"] = c.ad_text;
  j["destinationURL"] = c.destination_url;
  j["imageURL"] = c.image_url;
  j["iconURL"] = c.icon_url;
  return j.dump();
}

bool LastPageAd::IsAllowedDestination(const std::string& url) {
  const auto& s = StoreSettings::settings();
  return AppStore::IsOnAnyOrigin(url, {s.android_store_host, s.ios_store_host}) || IsLinkServiceUrl(url);
}

void LastPageAd::Init() {
  // The cache is tried first when no refresh is due or there is no network. If it can't be used,
  // the code goes on to the lookup, so a lost cache file is rebuilt before the two days are over.
  if (!AppStore::RefreshDue(updateTimePref, AppStore::kTwoDays) ||
      engine::Application::internet_reachability() == engine::NetworkReachability::NotReachable) {
    if (TryInitFromCache()) return;
  }
  // Set before the lookup starts, so there is content to show while it runs and if it fails.
  SetContent(DefaultContent());
  AppStore::InfoPtr current = AppStore::ApplicationInfo::GetCurrent();
  if (!current) {
    Warn("Last Page Ad init failed: AppStore info of current Application not found");
    return;
  }
  if (current->artistId.empty()) {
    Warn("Last Page Ad init failed: Acount ID for current Application not found");
    return;
  }
  // The result arrives in OnMostImportantAppLoaded, which starts the second lookup.
  auto account = AppStore::AccountInfo::Create(engine::Application::platform(), &LastPageAd::OnMostImportantAppLoaded);
  account->LoadMostImportantApp(current->artistId);
}

void LastPageAd::OnMostImportantAppLoaded(const std::string& app_id) {
  if (app_id.empty()) {
    Warn("Last Page Ad init failed: Target Application ID not found");
    TryInitFromCache();
    return;
  }
  auto info = std::make_shared<AppStore::ApplicationInfo>();
  const auto language = engine::Application::system_language();
  std::string url;
  // Android identifies the app by bundle id and iOS by track id; only the matching field is filled
  // in before loading.
  if (Android()) {
    info->bundleId = app_id;
    url = AppStore::ApplicationInfoLoader::GetAndroidAppInfoURL(app_id, language);
  } else {
    info->trackId = app_id;
    url = AppStore::ApplicationInfoLoader::GetiOSAppInfoURLById(app_id, language);
  }
  // The loader gets the partly filled info and reports to OnApplicationInfoLoaded, where a null
  // info means failure.
  auto loader =
      AppStore::ApplicationInfoLoader::Create(engine::Application::platform(), &LastPageAd::OnApplicationInfoLoaded);
  loader->info = info;
  loader->LoadAppInfo(url);
}

void LastPageAd::OnApplicationInfoLoaded(AppStore::InfoPtr info) {
  if (!info) {
    Warn("Last Page Ad init failed: Target Application Info not loaded");
    TryInitFromCache();
    return;
  }
  const auto& s = StoreSettings::settings();
  engine::LastPageAdContent c;
  // Ids went through their checks when they were cut; encode them all the same.
  if (Android()) {
    if (info->bundleId.empty()) {
      Warn("Last Page Ad init failed: Target Application bundle ID is empty");
      TryInitFromCache();
      return;
    }
    // The referrer is a single query value, so its inner = and & are written as %3D and %26.
    // Unescaped, the & would end the value and split the campaign data into separate parameters.
    c.destination_url = s.android_store_host + "/store/apps/details?id=" + AppStore::PercentEncode(info->bundleId) +
                        "&referrer=utm_source%3DVexoTargetAd%26utm_medium%3Dvexo_lastpage%26utm_campaign%3D" +
                        AppStore::PercentEncode(engine::Application::identifier());
  } else {
    if (info->trackId.empty()) {
      Warn("Last Page Ad init failed: Target Application iTunes ID is empty");
      TryInitFromCache();
      return;
    }
    const std::string track = AppStore::PercentEncode(info->trackId);
    const std::string page = s.ios_store_host + "/us/app/id" + track;
    // The longer link needs the bundle id for its ibi parameter; without one the plain store page
    // is used.
    if (info->bundleId.empty()) {
      c.destination_url = page;
    } else {
      AppStore::InfoPtr own = AppStore::ApplicationInfo::GetCurrent();
      c.destination_url = s.link_service_prefix + track + s.link_service_suffix + "/?link=" + page +
                          "&ibi=" + AppStore::PercentEncode(info->bundleId) + "&isi=" + track +
                          "&utm_source=VexoTargetAd&utm_medium=vexo_lastpage&utm_campaign=" +
                          (own ? AppStore::PercentEncode(own->trackId) : std::string()) + "&efr=1";
    }
  }
  // Shortens the description in place, so other holders of this info object see the short text
  // too.
  Cut(info->description);
  c.ad_text = info->description;
  c.headline = info->trackName;
  c.image_url = info->imageURL();
  c.icon_url = info->artworkUrl100;
  // Stamped only after a successful lookup, so a failed refresh is due again at the next Init.
  Utils::SetCurrentTimeToPref(updateTimePref);
  SetContent(c);
  engine::Log::Info(VexoDebugExtensions::GetTag(VexoDebug::ADS) + "Last Page Ad content: " + c.headline);
  // The content is already in use here, so a failed write costs only the cached copy and is just
  // logged.
  try {
    AppStore::WriteCacheFile(cacheFileName, ToCacheText(c));
  } catch (const std::exception& e) {
    Utils::LogException(e, "Save Last Page Ad Content to cache");
  }
}

// Returns true only after handing the content over. A missing file returns false quietly; broken
// JSON throws inside the try and is logged.
bool LastPageAd::TryInitFromCache() {
  std::string text;
  if (!engine::ReadFile(AppStore::CacheFilePath(cacheFileName), text)) return false;
  try {
    auto j = nlohmann::json::parse(text);
    if (!j.is_object()) throw std::runtime_error("the cache is not a JSON object");
    const std::string file = AppStore::CacheFilePath(cacheFileName);
    // A missing member or one of the wrong type becomes empty text, so one bad field does not
    // reject the whole cache.
    auto member = [&j, &file](const char* name) {
      auto it = j.find(name);
      if (it == j.end()) return std::string();
      if (it->is_string()) return it->get<std::string>();
      engine::Log::Warning(VexoDebugExtensions::GetTag(VexoDebug::ADS) + "Last Page Ad cache " + file + ": field '" +
                           name + "' is not a text; left empty");
      return std::string();
    };
    engine::LastPageAdContent c;
    c.headline = member("headline");
    c.ad_text = member("adText");
    c.destination_url = member("destinationURL");
    c.image_url = member("imageURL");
    c.icon_url = member("iconURL");
    // The destination is the one field the ad can't do without; the other fields may be empty.
    if (c.destination_url.empty()) {
      engine::Log::Warning(VexoDebugExtensions::GetTag(VexoDebug::ADS) + "Last Page Ad cache " + file +
                           " has no destination; not used");
      return false;
    }
    // The file may differ from what was written, so its link is checked again before use. The
    // throw ends in the catch below and counts as no cache.
    if (!IsAllowedDestination(c.destination_url))
      throw std::runtime_error("the cached destination is not a store link: " + c.destination_url);
    const std::vector<std::string> image_hosts = StoreSettings::settings().image_origins();
    // An image address outside the permitted origins is blanked, while the rest of the ad is kept.
    for (std::string* u : {&c.image_url, &c.icon_url})
      if (!u->empty() && !AppStore::IsOnAnyOrigin(*u, image_hosts)) u->clear();
    Cut(c.ad_text);
    SetContent(c);
    engine::Log::Info(VexoDebugExtensions::GetTag(VexoDebug::ADS) + "Last Page Ad init from cache");
    return true;
  } catch (const std::exception& e) {
    Utils::LogException(e, "Read Last Page Ad Content from Cache");
    return false;
  }
}

}  // namespace Vexo::ADS
