/*
 * Keeps one record of the running app's store listing and refreshes it from the store. A read
 * tries memory, the cache file and then a shipped resource; stored text goes through FromJson and
 * Clean before it is kept. A refresh hands the work to a loader, whose callback replaces the
 * record, stamps the time, writes the cache file and lets the loader go. The record and the
 * running loader share one State without a lock, so calls and callbacks must stay on one thread.
 */
#include "services/store/application_info.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/net/http.h"
#include "engine/runtime/startup.h"
#include "framework/core/service_hooks.h"
#include "framework/core/utils.h"
#include "services/store/application_info_loader.h"
#include "services/store/store_cache.h"
#include "services/store/store_settings.h"
#include "services/store/store_text.h"

namespace Vexo::AppStore {
namespace {
struct State {
  InfoPtr current;
  // Set just while a refresh runs; UpdateCurrent takes a non-null value as a request to join.
  std::shared_ptr<ApplicationInfoLoader> loader;
};
State& S() {
  static State s;
  return s;
}
void ResetInfo() { ApplicationInfo::Reset(); }
VEXO_ON_SHUTDOWN(ResetInfo);

// The comma expression installs the hook during static initialisation and then yields true for the
// constant. When the hook returns false, the caller's two strings are left as they were.
[[maybe_unused]] const bool g_store_entry_hooked = (
    ServiceHooks::store_entry =
        [](std::string& bundle_id, std::string& track_id) {
          InfoPtr info = ApplicationInfo::GetCurrent();
          if (!info) return false;
          bundle_id = info->bundleId;
          track_id = info->trackId;
          return true;
        },
    true);

// Text members as they stand; numbers (the lookup service's ids) as their digits.
// Anything else is named, so "not found" later has its reason in the log.
std::string Member(const nlohmann::json& j, const char* name, std::string_view source) {
  // A missing or null member gives empty text without a warning. The unsigned test comes first
  // because the library counts unsigned numbers as integers too, and an id beyond int64_t would
  // come out wrong there. 12345 becomes "12345"; 1.5 is logged and taken as empty.
  auto it = j.find(name);
  if (it == j.end() || it->is_null()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_unsigned()) return std::to_string(it->get<uint64_t>());
  if (it->is_number_integer()) return std::to_string(it->get<int64_t>());
  engine::Log::Warning(std::string(source) + ": \"" + name + "\" is " +
                       (it->is_number() ? "a fraction" : it->type_name()) +
                       ", not text or a whole number; taken as empty");
  return {};
}

bool CleanUrl(std::string& url) {
  if (url.empty()) return true;
  if (IsOnAnyOrigin(url, StoreSettings::settings().image_origins())) return true;
  url.clear();
  return false;
}

// Stricter than the iOS parser's use of Clean: one refused member throws the whole record away,
// and GetCurrent catches that and goes on. Malformed JSON throws from parse in the same way.
InfoPtr ParseRecord(const std::string& text, const std::string& source) {
  auto info = std::make_shared<ApplicationInfo>(ApplicationInfo::FromJson(nlohmann::json::parse(text), source));
  std::vector<std::string> refused;
  if (!info->Clean(&refused)) {
    std::string names;
    for (auto& n : refused) names += (names.empty() ? "" : ", ") + n;
    throw std::runtime_error(source + ": members that fail their checks: " + names);
  }
  return info;
}
}  // namespace

// The key names must match those FromJson reads, or the member is lost when the cache file is read
// back.
nlohmann::ordered_json ApplicationInfo::ToJson() const {
  nlohmann::ordered_json j;
  j["artworkUrl100"] = artworkUrl100;
  j["ipadScreenshotUrls"] = ipadScreenshotUrls;
  j["trackName"] = trackName;
  j["description"] = description;
  j["trackId"] = trackId;
  j["artistId"] = artistId;
  j["version"] = version;
  j["bundleId"] = bundleId;
  return j;
}

ApplicationInfo ApplicationInfo::FromJson(const nlohmann::json& j, std::string_view source) {
  if (!j.is_object()) throw std::runtime_error(std::string(source) + ": a store record must be a JSON object");
  ApplicationInfo info;
  info.artworkUrl100 = Member(j, "artworkUrl100", source);
  if (auto it = j.find("ipadScreenshotUrls"); it != j.end() && !it->is_null()) {
    // Starts false for a value that is not a list, so that case is warned about too. A list such
    // as ["a", 5] keeps "a", drops 5 and logs one warning.
    bool all_text = it->is_array();
    if (it->is_array()) {
      for (auto& u : *it) {
        if (u.is_string())
          info.ipadScreenshotUrls.push_back(u.get<std::string>());
        else
          all_text = false;
      }
    }
    if (!all_text)
      engine::Log::Warning(std::string(source) +
                           ": \"ipadScreenshotUrls\" is not a list of addresses; what is not text is left out");
  }
  info.trackName = Member(j, "trackName", source);
  info.description = Member(j, "description", source);
  info.trackId = Member(j, "trackId", source);
  info.artistId = Member(j, "artistId", source);
  info.version = Member(j, "version", source);
  info.bundleId = Member(j, "bundleId", source);
  return info;
}

// Checks the addresses and ids; name, description and version pass as they are. Empty members are
// accepted, since a record may lack them.
bool ApplicationInfo::Clean(std::vector<std::string>* refused) {
  bool ok = true;
  auto refuse = [&](const char* name) {
    if (refused && std::find(refused->begin(), refused->end(), name) == refused->end()) refused->push_back(name);
    ok = false;
  };
  if (!CleanUrl(artworkUrl100)) refuse("artworkUrl100");
  std::vector<std::string> shots;
  for (auto& u : ipadScreenshotUrls) {
    std::string v = u;
    if (CleanUrl(v))
      shots.push_back(v);
    else
      refuse("ipadScreenshotUrls");
  }
  ipadScreenshotUrls = std::move(shots);
  auto check = [&](std::string& field, bool valid, const char* name) {
    if (!field.empty() && !valid) {
      field.clear();
      refuse(name);
    }
  };
  check(trackId, IsStoreDigits(trackId), "trackId");
  // Either form passes whatever the platform: plain digits, or the account path that the Android
  // page parser builds.
  check(artistId, IsStoreDigits(artistId) || IsAndroidAccountId(artistId), "artistId");
  check(bundleId, IsBundleId(bundleId), "bundleId");
  return ok;
}

std::string ApplicationInfo::CachePath() { return CacheFilePath(std::string(fileName) + ".json"); }

// A null result is not remembered, so a later call tries the cache and the resource again.
InfoPtr ApplicationInfo::GetCurrent() {
  auto& s = S();
  if (s.current) return s.current;
  try {
    std::string text;
    if (engine::ReadFile(CachePath(), text)) s.current = ParseRecord(text, CachePath());
  } catch (const std::exception& e) {
    Utils::LogException(e, "Read AppStore Info from Cache");
  }
  if (s.current) return s.current;
  const auto platform = engine::Application::platform();
  const char* resource = platform == engine::RuntimePlatform::Android        ? "AndroidAppStoreInfo"
                         : platform == engine::RuntimePlatform::IPhonePlayer ? "iOSAppStoreInfo"
                                                                             : nullptr;
  if (!resource || !engine::Resources::Exists<engine::TextAsset>(resource)) return nullptr;
  auto* asset = engine::Resources::Load<engine::TextAsset>(resource);
  if (!asset || asset->text.empty()) return nullptr;
  try {
    s.current = ParseRecord(asset->text, std::string("resource ") + resource);
  } catch (const std::exception& e) {
    Utils::LogException(e, "Read AppStore Info from Resources");
  }
  return s.current;
}

std::shared_ptr<engine::HttpRequest> ApplicationInfo::UpdateCurrent(InfoAction action, bool force) {
  auto& s = S();
  if (!force && !s.loader && !RefreshDue(updateTimeStampPref, kTwoDays)) {
    if (action) action(GetCurrent());
    return nullptr;
  }
  // Joins the running refresh instead of starting a second one, even with force. The callbacks are
  // chained, older first, so the joined action runs after the first caller's action and store.
  if (s.loader) {
    auto previous = std::move(s.loader->onLoaded);
    s.loader->onLoaded = [previous, action](InfoPtr info) {
      if (previous) previous(info);
      if (action) action(info);
    };
    return s.loader->operation;
  }
  const auto platform = engine::Application::platform();
  // A null record leaves the current one and the stamp alone, so the next call tries the store
  // again. After a failed cache write the new record still serves from memory.
  auto store = [](InfoPtr info) {
    if (info) {
      S().current = info;
      Utils::SetCurrentTimeToPref(updateTimeStampPref);
      try {
        WriteCacheFile(std::string(fileName) + ".json", info->ToJson().dump());
      } catch (const std::exception& e) {
        Utils::LogException(e, "Save Curren Application info to cache");
      }
    }
    // Needed on failure too: later calls would otherwise join a finished loader, and their actions
    // would not run.
    S().loader.reset();
  };
  auto loader = ApplicationInfoLoader::Create(platform, [action, store](InfoPtr info) {
    if (action) action(info);
    store(info);
  });
  // The Android page parser sets no bundleId, so it is preset here; the iOS parser builds its own
  // record and ignores this one.
  loader->info = std::make_shared<ApplicationInfo>();
  loader->info->bundleId = engine::Application::identifier();
  // Set before LoadAppInfo, which calls back at once when the address is refused. store then
  // clears this pointer; if set afterwards, it would keep a loader that has already finished.
  s.loader = loader;
  const std::string url =
      platform == engine::RuntimePlatform::Android
          ? ApplicationInfoLoader::GetAndroidAppInfoURL(engine::Application::identifier(),
                                                        engine::SystemLanguage::English)
          : ApplicationInfoLoader::GetiOSAppInfoURL(engine::Application::identifier(), engine::SystemLanguage::English);
  auto request = loader->LoadAppInfo(url);
  return request;
}

// Drops what is in memory; the cache file and the refresh stamp stay.
void ApplicationInfo::Reset() {
  auto& s = S();
  s.current.reset();
  s.loader.reset();
}

}  // namespace Vexo::AppStore
