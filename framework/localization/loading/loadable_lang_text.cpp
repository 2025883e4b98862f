/*
 * Loads one language's text table and hands it to a callback, from the bundled resources or over
 * HTTP with a file cache. A remote load tries the cache first, then downloads, reports, and only
 * afterwards writes the cache. Failures are reported as a null table with ok false, and text that
 * was found but could not be parsed also fills unreadable, which must be set before the report
 * because the callback reads it. At static initialization LoadTable is installed as the manager's
 * text loader.
 */
#include "framework/localization/loading/loadable_lang_text.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/assets/resources.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/net/http.h"
#include "framework/core/exceptions.h"
#include "framework/core/path_info.h"
#include "framework/core/utils.h"
#include "framework/core/vexo_debug.h"
#include "framework/localization/localization_manager.h"

namespace Vexo::Localization {

namespace fs = std::filesystem;
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

std::string LoadableLangText::FormatName(TextFormat format) {
  switch (format) {
    case TextFormat::none:
      return "none";
    case TextFormat::JsonSingleRoot:
      return "JsonSingleRoot";
    case TextFormat::XmlSingleRoot:
      return "XmlSingleRoot";
    case TextFormat::Obsolete:
      return "Obsolete";
    case TextFormat::JsonSeveralRoot:
      return "JsonSeveralRoot";
    case TextFormat::XmlSeveralRoot:
      return "XmlSeveralRoot";
  }
  return std::to_string(static_cast<int>(format));
}

LoadableLangText::LoadableLangText(const PathInfo& path, TextFormat f, LoadResult done, Language lang)
    : LoadableObject(PathInfoExtensions::PathResource(path, lang, true, false)) {
  // Returning here leaves onDone empty, and GetInstruction takes that as the sign to end at once.
  if (f == TextFormat::none || f == TextFormat::Obsolete) {
    VexoDebugExtensions::Error(VexoDebug::Localization,
                               "LoadableLangText are not supported text format " + FormatName(f));
    return;
  }
  format = f;
  targetLang = lang;
  onDone = std::move(done);
}

// Not a measure of the load: the fraction of the game clock runs from 0 to 1 every second, so
// 12.75 s gives 0.75.
float LoadableLangText::progress() const {
  float t = engine::Time::time();
  return t - std::floor(t);
}

bool LoadableLangText::IsRemote() const {
  if (IsValidURL()) return true;
  // Comparing at position 0 makes this a prefix test: plain HTTP counts as remote only for the
  // loopback address with a port, and only when allow_plain_http is set.
  return allow_plain_http && identifier_.rfind("http://127.0.0.1:", 0) == 0;
}

std::string LoadableLangText::NotATable() const {
  return identifier_ + LocalizationManager::FileExtension(format) + " is not a " + FormatName(format) + " table";
}

void LoadableLangText::Report(std::unique_ptr<LocalizationText> table, bool ok) {
  if (onDone) onDone(std::move(table), ok, targetLang);
}

// Builds the file name from the identifier's last segment and the version: "a/b/Text" with "1.2"
// ends in "Text1.2.t". A new application version therefore starts without a cached table. An empty
// result means there is no usable folder, and the caller then works without a cache.
std::string LoadableLangText::CachePath(const std::string& identifier, const std::string& version) {
  size_t slash = identifier.find_last_of('/');
  std::string file = slash == std::string::npos ? identifier : identifier.substr(slash + 1);
  std::string folder = engine::Application::temporary_cache_path() + cacheFolder;
  try {
    fs::create_directories(folder);
  } catch (const std::exception& e) {
    Utils::LogException(e, "LoadableLangText");
    return {};
  }
  return folder + file + version + ".t";
}

engine::Routine LoadableLangText::ReadResources() {
  try {
    auto* asset = engine::Resources::Load<engine::TextAsset>(identifier_);
    std::unique_ptr<LocalizationText> table;
    if (asset && LocalizationText::TryParse(asset->text, format, table, Languages::NameOf(targetLang))) {
      Report(std::move(table), true);
    } else {
      // Set only if the asset exists, so the callback can tell a malformed table from a missing
      // one.
      if (asset) unreadable = NotATable();
      Report(nullptr, false);
    }
  } catch (const std::exception& e) {
    CatchedException::Log("LoadableLangText: could not read resources " + identifier_ + "\n", e);
    unreadable = NotATable();
    Report(nullptr, false);
  }
  co_return;
}

namespace {
// Turns a parser exception into a plain false and drops whatever had been built, so bad cached or
// downloaded text can't end the routine.
bool ParseQuiet(const std::string& text, TextFormat format, const std::string& lang,
                std::unique_ptr<LocalizationText>& out) {
  try {
    return LocalizationText::TryParse(text, format, out, lang);
  } catch (const std::exception&) {
    out.reset();
    return false;
  }
}
}  // namespace

engine::Routine LoadableLangText::GetInstruction() {
  if (!onDone) co_return;  // an unsupported format reports nothing
  if (!IsRemote()) {
    co_yield ReadResources();
    co_return;
  }
  const std::string lang = Languages::NameOf(targetLang);
  std::string cache = CachePath(identifier_, engine::Application::version());
  // A cached table that parses ends the load without any request, so a table changed on the server
  // is not noticed while this file stays readable.
  if (!cache.empty() && fs::exists(cache)) {
    std::string text;
    if (!engine::ReadFile(cache, text))
      Utils::LogException(std::runtime_error("cannot open " + cache), "LoadableLangText: Read cache error:");
    std::unique_ptr<LocalizationText> table;
    if (!text.empty() && ParseQuiet(text, format, lang, table)) {
      Report(std::move(table), true);
      co_return;
    }
    // An empty or unparsable file is removed before the download, so it is not read again next
    // time if the download fails too.
    try {
      fs::remove(cache);
    } catch (const std::exception& e) {
      Utils::LogException(e, "LoadableLangText: Delete cache error:");
    }
  }

  const std::string url = identifier_ + LocalizationManager::FileExtension(format);
  const float timeout = static_cast<float>(VexoSettings::settings().asset_bundle_request_timeout);
  auto request = engine::Http::Get(url);
  if (timeout > 0) request->set_timeout(timeout);
  request->Send();
  // Our own wall-clock deadline bounds the wait too (Http's clock: the game
  // clock of a deterministic run races ahead of the server).
  const double started = engine::Http::Now();
  bool timed_out = false;
  // Each pass gives control back to the engine. A timeout of zero or less sets no deadline, and
  // the loop then waits until the request itself is done.
  while (!request->is_done()) {
    if (timeout > 0 && engine::Http::Now() - started >= timeout) {
      request->Abort();
      timed_out = true;
      break;
    }
    co_yield nullptr;
  }
  if (timed_out)
    VexoDebugExtensions::Error(VexoDebug::Localization, "LoadableLangText: the request timed out after " +
                                                            std::to_string(static_cast<int>(timeout)) + " s: " + url);
  std::unique_ptr<LocalizationText> table;
  bool success = false;
  std::string body;
  if (!timed_out && request->result() == engine::HttpResult::Success) {
    body = request->text();
    if (!body.empty()) success = ParseQuiet(body, format, lang, table);
    // Only a body that arrived and failed to parse counts as unreadable; an empty body, a failed
    // request or a timeout leaves the message unset.
    if (!body.empty() && !success) unreadable = NotATable();
  }
  Report(success ? std::move(table) : nullptr, success);
  // The table has been handed over by now; yielding once more puts off the disk write, so the
  // receiver does not wait for it.
  co_yield nullptr;
  if (success && !cache.empty()) {
    try {
      // The downloaded text is stored byte for byte, not the parsed table, so the next load parses
      // it again in the same format. A failed write is only logged, as the table has already been
      // reported.
      std::ofstream f(cache, std::ios::binary | std::ios::trunc);
      if (!f || !f.write(body.data(), static_cast<std::streamsize>(body.size())))
        throw std::runtime_error("cannot write " + cache);
    } catch (const std::exception& e) {
      Utils::LogException(e, "LoadableLangText: Write cache error:");
    }
  }
}

namespace {
void LoadTable(Languages::Language language) {
  const auto& s = VexoSettings::settings();
  // Built without a callback because the callback needs the loader's own address to read
  // unreadable. Capturing the shared pointer instead would make the loader own itself and never be
  // freed.
  auto loader = std::make_shared<LoadableLangText>(s.localized_text_path, s.locale_text_format, nullptr, language);
  // The loader reports while it runs, so the raw pointer is live in the call.
  if (loader->format != TextFormat::none)
    loader->onDone = [raw = loader.get()](std::unique_ptr<LocalizationText> r, bool ok, Languages::Language l) {
      LocalizationManager::ResultLoadTextHandler(std::move(r), ok, l, raw->unreadable);
    };
  loader->LoadOnZeroScene();
}
// The comma expression performs the assignment and then yields true; the constant exists only so
// that this runs during static initialization, with no explicit call.
[[maybe_unused]] const bool g_text_loader_installed = (LocalizationManager::text_loader = &LoadTable, true);
}  // namespace
}  // namespace Vexo::Localization
