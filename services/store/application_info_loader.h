#pragma once
// One download of one store app page (Android: the web page cut at its
// markers; iOS: the lookup service's JSON), and the addresses of those pages.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/application.h"
#include "services/store/application_info.h"

namespace Vexo::AppStore {

class ApplicationInfoLoader : public std::enable_shared_from_this<ApplicationInfoLoader> {
 public:
  static constexpr const char* userAgent =
      "Mozilla/5.0 (Windows; U; WindowsNT 5.1; en-US; rv1.8.1.6) Gecko/20070725 Firefox/2.0.0.6";

  static std::shared_ptr<ApplicationInfoLoader> Create(engine::RuntimePlatform platform, InfoAction on_loaded);

  engine::RuntimePlatform platform;
  InfoAction onLoaded;
  InfoPtr info;  // may be preset by the caller
  std::shared_ptr<engine::HttpRequest> operation;

  // Starts the GET; completion parses the page and calls onLoaded (null on failure).
  std::shared_ptr<engine::HttpRequest> LoadAppInfo(const std::string& url);

  static std::string GetAndroidAppInfoURL(const std::string& app_id, engine::SystemLanguage language);
  static std::string GetiOSAppInfoURL(const std::string& bundle_id, engine::SystemLanguage language);
  static std::string GetiOSAppInfoURLById(const std::string& track_id, engine::SystemLanguage language);
  static std::string GetLanguageISO2(engine::SystemLanguage language, engine::RuntimePlatform platform);

  // The page parsers, on the raw body. `preset` may be null.
  static InfoPtr ParseAndroidPage(std::string_view body, InfoPtr preset);
  static InfoPtr ParseiOSLookup(std::string_view body);

  // A GET with the store's user agent and time-outs, on a configured store host only
  // (null and a warning otherwise).
  static std::shared_ptr<engine::HttpRequest> StartStoreRequest(const std::string& url, const char* what);
  // A request that ended without a body: its error text, else empty.
  static std::string RequestError(const engine::HttpRequest& request);

 private:
  ApplicationInfoLoader() = default;
  void OnAppPageLoaded(engine::HttpRequest& request);
};

}  // namespace Vexo::AppStore
