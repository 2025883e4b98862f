/*
 * Builds store addresses, fetches one app page and turns the body into an ApplicationInfo.
 * LoadAppInfo starts the request, OnAppPageLoaded checks the outcome, repairs the text and picks
 * the parser by platform, and onLoaded then receives the record or null. The Android parser walks
 * the HTML with a forward cursor from marker to marker, while the iOS parser reads JSON. Addresses
 * are checked against the configured hosts, both before a request and when cut from a page. One
 * loader serves one load, because its callback is given up when it is called.
 */
#include "services/store/application_info_loader.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/net/http.h"
#include "framework/core/utils.h"
#include "services/store/store_cache.h"
#include "services/store/store_settings.h"
#include "services/store/store_text.h"

namespace Vexo::AppStore {
namespace {
using engine::RuntimePlatform;
using engine::SystemLanguage;

// A page over the first size is searched from about the second one onwards. A page of 410000 bytes
// leaves some 60000 to search, while one of 360000 is searched whole.
constexpr size_t kLongPage = 400000;
constexpr size_t kLongPageFrom = 350000;

// One forward search over the page; a step runs only when its marker is found past the start.
class Cursor {
 public:
  // Holds a view, so the page text must outlive the cursor and the pieces cut from it.
  explicit Cursor(std::string_view page) : page_(page) {}
  // The position after `marker`, searching from the cursor; npos when missing.
  size_t After(std::string_view marker, size_t from) const {
    size_t at = page_.find(marker, from);
    if (at == std::string_view::npos || at == 0) return std::string_view::npos;
    return at + marker.size();
  }
  // The text from `from` up to the first of `stops`; npos end when missing.
  bool Until(size_t from, std::string_view stops, std::string_view& out, size_t& end) const {
    // On failure end is npos and out is untouched, so callers copy end into pos just after a
    // success.
    end = page_.find_first_of(stops, from);
    if (end == std::string_view::npos) return false;
    out = page_.substr(from, end - from);
    return true;
  }
  bool UntilText(size_t from, std::string_view stop, std::string_view& out, size_t& end) const {
    end = page_.find(stop, from);
    if (end == std::string_view::npos) return false;
    out = page_.substr(from, end - from);
    return true;
  }
  std::string_view page() const { return page_; }
  // Moved by the parser, not by the methods above; a step that finds nothing leaves it, and the
  // next step searches from the same place.
  size_t pos = 0;

 private:
  std::string_view page_;
};

// A failed write is logged and goes no further, so the parser can still return null to its caller.
// The fixed name means a later page replaces the earlier one.
void SaveDiagnosticPage(std::string_view page) {
  try {
    WriteCacheFile("LastPageAdContent.data", std::string(page));
  } catch (const std::exception& e) {
    Utils::LogException(e, "Save wrong Application page");
  }
}
}  // namespace

std::shared_ptr<ApplicationInfoLoader> ApplicationInfoLoader::Create(RuntimePlatform platform, InfoAction on_loaded) {
  // The constructor is private, so make_shared cannot reach it. The object must be owned by a
  // shared_ptr, because LoadAppInfo calls shared_from_this.
  std::shared_ptr<ApplicationInfoLoader> l(new ApplicationInfoLoader());
  l->platform = platform;
  l->onLoaded = std::move(on_loaded);
  return l;
}

// The Android column holds language codes and the iOS column country codes, so Japanese gives "ja"
// or "jp". English has no row and gets the fallback, "en" or "us", as does a language not listed.
std::string ApplicationInfoLoader::GetLanguageISO2(SystemLanguage language, RuntimePlatform platform) {
  struct Row {
    SystemLanguage language;
    const char* android;
    const char* ios;
  };
  static const Row rows[] = {
      {SystemLanguage::Arabic, "ar", "bh"},     {SystemLanguage::Chinese, "zh", "hk"},
      {SystemLanguage::Czech, "cs", "cz"},      {SystemLanguage::Danish, "da", "dk"},
      {SystemLanguage::Dutch, "nl", "nl"},      {SystemLanguage::Finnish, "fi", "fi"},
      {SystemLanguage::French, "fr", "fr"},     {SystemLanguage::German, "de", "de"},
      {SystemLanguage::Greek, "el", "gr"},      {SystemLanguage::Italian, "it", "it"},
      {SystemLanguage::Japanese, "ja", "jp"},   {SystemLanguage::Korean, "ko", "kr"},
      {SystemLanguage::Norwegian, "no", "no"},  {SystemLanguage::Polish, "pl", "pl"},
      {SystemLanguage::Portuguese, "pt", "pt"}, {SystemLanguage::Romanian, "ro", "ro"},
      {SystemLanguage::Russian, "ru", "ru"},    {SystemLanguage::Spanish, "es", "es"},
      {SystemLanguage::Swedish, "sv", "se"},    {SystemLanguage::Thai, "th", "th"},
      {SystemLanguage::Turkish, "tr", "tr"},
  };
  const bool android = platform == RuntimePlatform::Android;
  for (const Row& r : rows)
    if (r.language == language) return android ? r.android : r.ios;
  return android ? "en" : "us";
}

std::string ApplicationInfoLoader::GetAndroidAppInfoURL(const std::string& app_id, SystemLanguage language) {
  return StoreSettings::settings().android_store_host + "/store/apps/details?id=" + PercentEncode(app_id) +
         "&hl=" + GetLanguageISO2(language, RuntimePlatform::Android);
}

// For English and the id "com.a.b" the part after the host is "/us/lookup?bundleId=com.a.b".
std::string ApplicationInfoLoader::GetiOSAppInfoURL(const std::string& bundle_id, SystemLanguage language) {
  return StoreSettings::settings().ios_lookup_host + "/" + GetLanguageISO2(language, RuntimePlatform::IPhonePlayer) +
         "/lookup?bundleId=" + PercentEncode(bundle_id);
}

std::string ApplicationInfoLoader::GetiOSAppInfoURLById(const std::string& track_id, SystemLanguage language) {
  return StoreSettings::settings().ios_lookup_host + "/" + GetLanguageISO2(language, RuntimePlatform::IPhonePlayer) +
         "/lookup?id=" + PercentEncode(track_id);
}

// The request is returned unsent: the caller sets on_complete and then calls Send.
std::shared_ptr<engine::HttpRequest> ApplicationInfoLoader::StartStoreRequest(const std::string& url,
                                                                              const char* what) {
  const auto& s = StoreSettings::settings();
  if (!IsOnAnyOrigin(url, {s.android_store_host, s.ios_store_host, s.ios_lookup_host})) {
    engine::Log::Warning(std::string(what) + " refused: not on a configured store host: " + url);
    return nullptr;
  }
  auto request = engine::Http::Get(url);
  request->SetHeader("User-Agent", userAgent);
  request->set_timeout(s.request_timeout);
  request->set_stall_timeout(s.request_stall_timeout);
  return request;
}

std::string ApplicationInfoLoader::RequestError(const engine::HttpRequest& request) {
  // A completed exchange can still carry an error status. A 404 without error text gives the
  // result's name followed by " 404", so the returned text is not empty and the caller sees a
  // failure.
  if (request.result() == engine::HttpResult::Success && request.response_code() < 400) return {};
  if (!request.error().empty()) return request.error();
  return std::string(engine::HttpResultName(request.result())) + " " + std::to_string(request.response_code());
}

std::shared_ptr<engine::HttpRequest> ApplicationInfoLoader::LoadAppInfo(const std::string& url) {
  operation = StartStoreRequest(url, "Load Application Page");
  if (!operation) {
    // On a refused address the callback runs before this method returns. It is moved out and the
    // member set to null first, so it cannot run a second time.
    auto done = std::move(onLoaded);
    onLoaded = nullptr;
    if (done) done(nullptr);
    return nullptr;
  }
  // The callback's copy keeps the loader alive until the request completes, even if the caller
  // drops it. Loader and request then hold each other until OnAppPageLoaded resets operation.
  auto self = shared_from_this();
  operation->on_complete = [self](engine::HttpRequest& r) { self->OnAppPageLoaded(r); };
  operation->Send();
  return operation;
}

void ApplicationInfoLoader::OnAppPageLoaded(engine::HttpRequest& request) {
  InfoPtr result;
  const std::string error = RequestError(request);
  if (!error.empty()) {
    engine::Log::Warning("Load Application Page error:" + error);
  } else if (request.bytes().empty()) {
    engine::Log::Error("Application info loaded empty data");
  } else {
    // A page is not trusted to be UTF-8: bad sequences become U+FFFD here, so no
    // garbled title is shown and nothing later fails to write it out as JSON.
    const std::string body = ReplaceInvalidUtf8(request.text());
    result = platform == RuntimePlatform::Android ? ParseAndroidPage(body, info) : ParseiOSLookup(body);
    // A failed parse sets info to null as well; a failed or empty download leaves the preset in
    // place.
    info = result;
  }
  // The callback may release the owner's pointer to this loader, and resetting operation breaks
  // the cycle with the request. Both callback and result are therefore locals, and no member is
  // used after the reset.
  auto done = std::move(onLoaded);
  onLoaded = nullptr;
  operation.reset();
  if (done) done(result);
}

// Fills the preset in place, so members the page lacks keep their preset values. The icon alone is
// required; any later step may fail and the record is still returned. The steps follow the order
// of the markers on the page, since the cursor does not go back.
InfoPtr ApplicationInfoLoader::ParseAndroidPage(std::string_view body, InfoPtr preset) {
  // Utf8Ceil moves the cut to the start of a character, so the shortened page does not begin
  // inside one.
  if (body.size() > kLongPage) body = body.substr(Utf8Ceil(body, kLongPageFrom));
  Cursor page(body);
  InfoPtr info = preset ? preset : std::make_shared<ApplicationInfo>();
  const auto image_hosts = StoreSettings::settings().image_origins();

  // Icon: the first image whose address carries "=w240".
  std::string_view text;
  size_t at = 0, end = 0;
  bool icon = false;
  for (size_t from = page.pos; (at = page.After("<img src=\"", from)) != std::string_view::npos; from = end) {
    if (!page.Until(at, "\"", text, end)) break;
    if (text.find("=w240") != std::string_view::npos) {
      icon = true;
      page.pos = end;
      break;
    }
  }
  if (!icon) {
    engine::Log::Warning("Parse wrong Applciation page");
    SaveDiagnosticPage(body);
    return nullptr;
  }
  // Decoded before the check because an address in an attribute may hold references such as
  // "&amp;". An icon on another host is left empty, but the parse goes on.
  std::string url = DecodeHtmlReferences(text);
  info->artworkUrl100 = IsOnAnyOrigin(url, image_hosts) ? url : std::string();

  // Name: after the marker's element, up to the next tag.
  if ((at = page.After("itemprop=\"name\">", page.pos)) != std::string_view::npos) {
    // Skips one more opening tag after the marker: with a span around "Chess", this finds the end
    // of the span tag and the name is cut as "Chess".
    size_t gt = body.find('>', at);
    if (gt != std::string_view::npos && page.Until(gt + 1, "<", text, end)) {
      info->trackName = DecodeHtmlReferences(text);
      page.pos = end;
    }
  }
  // Account page path.
  if ((at = page.After("href=\"/store/apps/dev", page.pos)) != std::string_view::npos &&
      page.Until(at, "\"", text, end)) {
    // The marker has used up the start of the path, so it is put back before the check. A
    // remainder of "eloper?id=Some+Team" becomes "store/apps/developer?id=Some+Team".
    std::string id = std::string(ApplicationInfo::androidAccountIdPrefix) + DecodeHtmlReferences(text);
    info->artistId = IsAndroidAccountId(id) ? id : std::string();
    page.pos = end;
  }
  // First screenshot.
  if ((at = page.After("data-screenshot-item-index=", page.pos)) != std::string_view::npos &&
      (at = page.After("srcset=\"", at)) != std::string_view::npos && page.Until(at, " \"", text, end)) {
    // The cut ended at a space or a quote, so of a srcset like "a 2x, b 3x" just "a" is left. A
    // refused address keeps the preset's picture.
    url = DecodeHtmlReferences(text);
    if (IsOnAnyOrigin(url, image_hosts)) info->set_imageURL(url);
    page.pos = end;
  }
  // Description.
  if ((at = page.After("<meta itemprop=\"description\" ", page.pos)) != std::string_view::npos &&
      (at = page.After("content=\"", at)) != std::string_view::npos && page.UntilText(at, "\">", text, end)) {
    // Shortened after decoding, so a reference counts as one character and is not cut in half.
    info->description = ShortenText(DecodeHtmlReferences(text));
    page.pos = end;
  }
  // Version: the whole digit run before the first dot after the marker.
  if ((at = page.After(">Current Version<", page.pos)) != std::string_view::npos) {
    size_t dot = body.find('.', at);
    if (dot != std::string_view::npos) {
      // Steps back from the dot over the digits, no further than the marker: for "12.3.4" it goes
      // from the first dot to the "1", and the cut up to the next tag gives "12.3.4". The limit of
      // 64 bytes turns away a dot found in some longer text.
      size_t from = dot;
      while (from > at && std::isdigit(static_cast<unsigned char>(body[from - 1]))) --from;
      if (page.Until(from, "<", text, end) && text.size() <= 64) {
        info->version = DecodeHtmlReferences(text);
        page.pos = end;
      }
    }
  }
  return info;
}

InfoPtr ApplicationInfoLoader::ParseiOSLookup(std::string_view body) {
  try {
    auto j = nlohmann::json::parse(body);
    auto it = j.find("results");
    if (it == j.end() || !it->is_array()) throw std::runtime_error("no \"results\" array");
    // A valid answer without a match is not an exception; it is logged under its own message and
    // gives null.
    if (it->empty()) {
      engine::Log::Error("AppiOSLookup is empty");
      return nullptr;
    }
    // Just the first result is used. FromJson throws if it is not an object, and the catch below
    // turns that into null.
    auto info = std::make_shared<ApplicationInfo>(ApplicationInfo::FromJson((*it)[0], "AppiOSLookup"));
    // The list of refused names is not asked for: bad members are emptied and the rest of the
    // record is kept.
    info->Clean();
    return info;
  } catch (const std::exception& e) {
    Utils::LogException(e, "Parse AppiOSLookup");
    return nullptr;
  }
}

}  // namespace Vexo::AppStore
