/*
 * Finds an app id on a developer account's store page and passes it to the caller's result.
 * LoadMostImportantApp builds the address and sends the request, OnAccountPageLoaded sorts errors
 * from a page, and ParseAccountPage cuts the id out of the text. Each failure path ends in the
 * same result call with an empty id.
 */
#include "services/store/account_info.h"

#include "engine/core/log.h"
#include "engine/net/http.h"
#include "services/store/application_info_loader.h"
#include "services/store/store_settings.h"
#include "services/store/store_text.h"

namespace Vexo::AppStore {
namespace {
// The part of the page the app list sits in: [from, size - back). A page
// shorter than the window is searched whole; both ends fall on character starts.
std::string_view Window(std::string_view body, size_t from, size_t back) {
  // With 190000 and 20000, a body of 300000 bytes is searched from 190000 to 280000, and one of up
  // to 210000 bytes is searched whole.
  if (body.size() <= from + back) return body;
  const size_t a = Utf8Ceil(body, from);
  const size_t b = Utf8Floor(body, body.size() - back);
  // In a body barely longer than both cuts, rounding to character starts can make the ends meet or
  // cross; the window is then empty.
  return b > a ? body.substr(a, b - a) : std::string_view();
}
}  // namespace

std::shared_ptr<AccountInfo> AccountInfo::Create(engine::RuntimePlatform platform, Result result) {
  std::shared_ptr<AccountInfo> a(new AccountInfo());
  a->platform = platform;
  a->result = std::move(result);
  return a;
}

std::shared_ptr<engine::HttpRequest> AccountInfo::LoadMostImportantApp(const std::string& account_id) {
  const auto& s = StoreSettings::settings();
  std::string url;
  if (platform == engine::RuntimePlatform::Android) {
    // The account id carries its own path and query; it is checked, not encoded.
    if (IsAndroidAccountId(account_id)) url = s.android_store_host + "/" + account_id + "&hl=en";
  } else if (IsStoreDigits(account_id)) {
    url = s.ios_store_host + "/us/developer/id" + account_id;
  }
  auto request = url.empty() ? nullptr : ApplicationInfoLoader::StartStoreRequest(url, "Load Account page");
  if (!request) {
    if (url.empty()) engine::Log::Warning("Load Account page refused: the account id fails its check");
    // The result runs before this method returns, so a caller that gets nullptr has already had
    // its empty answer.
    OnAccountPageLoaded(nullptr);
    return nullptr;
  }
  auto self = shared_from_this();
  // The captured pointer keeps this object alive until the answer; the handler is set before Send
  // so that no completion is missed.
  request->on_complete = [self](engine::HttpRequest& r) { self->OnAccountPageLoaded(&r); };
  request->Send();
  return request;
}

void AccountInfo::OnAccountPageLoaded(engine::HttpRequest* request) {
  std::string app_id;
  if (!request) {
    engine::Log::Warning("Load Account page with NULL operation");
  } else if (std::string error = ApplicationInfoLoader::RequestError(*request); !error.empty()) {
    engine::Log::Warning("Load Account page error:" + error);
  } else {
    app_id = ParseAccountPage(request->text(), platform);
  }
  // The result is moved out and cleared before it runs, so it fires at most once even if it calls
  // back into this object.
  auto done = std::move(result);
  result = nullptr;
  if (done) done(app_id);
}

std::string AccountInfo::ParseAccountPage(std::string_view body, engine::RuntimePlatform platform) {
  if (platform == engine::RuntimePlatform::Android) {
    std::string_view page = Window(body, 190000, 20000);
    constexpr std::string_view marker = "<a href=\"/store/apps/details?id=";
    size_t at = page.find(marker);
    if (at == std::string_view::npos) return {};
    at += marker.size();
    size_t end = page.find('"', at);
    if (end == std::string_view::npos) return {};
    // HTML references are decoded before the check, so the id is tested in the form it is
    // returned.
    std::string id = DecodeHtmlReferences(page.substr(at, end - at));
    return IsBundleId(id) ? id : std::string();
  }
  std::string_view page = Window(body, 15000, 85000);
  // The first app link only sets where the search starts; the id comes from the first targetId
  // after it.
  size_t at = page.find(StoreSettings::settings().ios_store_host + "/us/app/");
  if (at == std::string_view::npos) return {};
  constexpr std::string_view marker = "&quot;targetId&quot;:&quot;";
  at = page.find(marker, at);
  if (at == std::string_view::npos) return {};
  at += marker.size();
  // The page's embedded data writes quotes as &quot;, so that also ends the value:
  // targetId&quot;:&quot;12345&quot; gives 12345.
  size_t end = page.find("&quot;", at);
  if (end == std::string_view::npos) return {};
  std::string id(page.substr(at, end - at));
  return IsStoreDigits(id) ? id : std::string();
}

}  // namespace Vexo::AppStore
