#pragma once
// Locations formed from a PathInfo (a storage-root prefix and a file postfix)
// and a language: remote bundle addresses, local bundle files and resource
// paths of text tables. The record itself lives with the settings.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/application.h"
#include "framework/core/language_id.h"
#include "framework/core/vexo_settings.h"

namespace Vexo {

class PathInfoExtensions {
 public:
  static constexpr const char* postfix_bundles = "Bundles";
  static constexpr const char* osx_standalone_unified = "StandaloneOSX";
  static constexpr const char* windows_standalone_unified = "StandaloneWindows";
  static constexpr const char* android_unified = "Android";
  static constexpr const char* ios_unified = "iOS";
  static constexpr const char* separator = "/";
  static constexpr const char* main_project_folder = "main";
  static constexpr uint32_t without_version_folder = 0xFFFFFFFFu;

  using Language = LanguageId;

  static PathInfo Make(const std::string& postfix, bool unique) { return {unique ? "" : main_project_folder, postfix}; }
  static bool IsUnique(const PathInfo& p) { return p.prefix != main_project_folder; }
  static void SetUnique(PathInfo& p, bool unique) { p.prefix = unique ? "" : main_project_folder; }

  // No value: the language's bundles are local.
  static std::optional<std::string> GetRoot(const PathInfo& p, Language language, bool allow_local_lang);
  static bool IsHttps(const PathInfo& p, Language language, bool allow_local_lang);
  static bool IsLocal(const PathInfo& p, Language language, bool allow_local_lang) {
    return !IsHttps(p, language, allow_local_lang);
  }
  static std::string Path(const PathInfo& p, Language language, const std::string& local_root,
                          const std::string& platform, const std::string& version, bool allow_editor_redirect,
                          bool allow_local_lang);
  static std::string Path(const PathInfo& p, Language language, const std::string& platform, const std::string& version,
                          bool allow_editor_redirect);
  static std::string Path(const PathInfo& p, Language language);
  static std::optional<std::string> GetRootForResource(const PathInfo& p, Language language, bool allow_local_lang,
                                                       bool force_local);
  static std::string PathResource(const PathInfo& p, Language language, bool allow_local_lang, bool force_local);
  static std::string GetPlatformFolderName(engine::RuntimePlatform platform);
  static std::string GetPlatformFolderName() { return GetPlatformFolderName(engine::Application::platform()); }
  // Drops every cached version of the bundle's file name except `version` (hash text).
  static void ClearOtherCachedVersions(const std::string& bundle, const std::string& version);
  static std::string ToString(const PathInfo& p) { return Path(p, Language::None, "", "", "", false, true); }
  // Lower-case enumeration name; empty for None.
  static std::string LanguageFolder(Language language);
};

inline bool operator==(const PathInfo& a, const PathInfo& b) { return a.prefix == b.prefix && a.postfix == b.postfix; }

}  // namespace Vexo

template <>
struct std::hash<Vexo::PathInfo> {
  size_t operator()(const Vexo::PathInfo& p) const noexcept {
    size_t a = std::hash<std::string>{}(p.prefix), b = std::hash<std::string>{}(p.postfix);
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
  }
};
