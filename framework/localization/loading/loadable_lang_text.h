#pragma once
// Loads one language's text table as loadable work: from the resource folder,
// or over HTTPS with a cache file in the temporary-cache folder that lives
// until the application's version changes or the copy fails to parse.
#include <functional>
#include <memory>
#include <string>

#include "framework/core/vexo_settings.h"
#include "framework/localization/localization_text.h"
#include "framework/scene_management/loadable.h"

namespace Vexo::Localization {

class LoadableLangText : public LoadableObject {
 public:
  using Language = Languages::Language;
  using LoadResult =
      std::function<void(std::unique_ptr<LocalizationText> result, bool successfully, Language language)>;
  static constexpr const char* cacheFolder = "/CachedText/";

  LoadableLangText(const PathInfo& path, TextFormat format, LoadResult onDone, Language targetLang);

  TextFormat format = TextFormat::none;
  Language targetLang = Language::None;
  LoadResult onDone;
  // Why a table that was there could not be read ("... is not a JsonSingleRoot table");
  // empty when it loaded or was missing.
  std::string unreadable;

  // Runs 0..1 once per second of game time: the size is not known in advance.
  float progress() const override;
  engine::Routine GetInstruction() override;

  // Temporary-cache folder + "/CachedText/" + file name + version + ".t"; empty when the folder cannot be made.
  static std::string CachePath(const std::string& identifier, const std::string& version);
  static std::string FormatName(TextFormat format);
  // Tests serve tables from a plain-http loopback server; the shipped rule is HTTPS only.
  static inline bool allow_plain_http = false;

 private:
  bool IsRemote() const;
  void Report(std::unique_ptr<LocalizationText> table, bool ok);
  std::string NotATable() const;
  engine::Routine ReadResources();
};

}  // namespace Vexo::Localization
