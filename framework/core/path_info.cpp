/*
 * Turns a path record and a language into a bundle or resource location. GetRoot decides between
 * remote and local storage, Path builds the matching folder layout, and the shorter Path overloads
 * fill in the platform, version and local root before calling the longest one. Resource paths
 * follow their own rule in GetRootForResource, which can shorten the root to its last two parts.
 */
#include "framework/core/path_info.h"

#include <algorithm>
#include <cctype>

#include "engine/bundles/bundle_cache.h"
#include "engine/bundles/hash128.h"

namespace Vexo {
namespace {
// The language's content ships inside the application.
bool IsLocalStorage(LanguageId language) {
  // None has no folder of its own and never counts as local, even if the settings list contained
  // it.
  if (language == LanguageId::None) return false;
  auto& list = VexoSettings::settings().localized_local_storage;
  return std::find(list.begin(), list.end(), language) != list.end();
}
}  // namespace

std::string PathInfoExtensions::LanguageFolder(Language language) {
  if (language == Language::None) return {};
  std::string n = LanguageNames::NameOf(language);
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return n;
}

// Three results matter to callers: no value for a local language, the configured storage path for
// the main project, otherwise the prefix itself, which may be empty.
std::optional<std::string> PathInfoExtensions::GetRoot(const PathInfo& p, Language language, bool allow_local_lang) {
  if (allow_local_lang && IsLocalStorage(language)) return std::nullopt;
  if (p.prefix == main_project_folder) return VexoSettings::settings().global_bundle_storage_path;
  return p.prefix;
}

bool PathInfoExtensions::IsHttps(const PathInfo& p, Language language, bool allow_local_lang) {
  auto root = GetRoot(p, language, allow_local_lang);
  // rfind from position 0 can match only at the start, so this is a case-sensitive prefix test; a
  // missing or empty root gives false.
  return root && root->rfind("https://", 0) == 0;
}

std::string PathInfoExtensions::Path(const PathInfo& p, Language language, const std::string& local_root,
                                     const std::string& platform, const std::string& version,
                                     bool /*allow_editor_redirect: there is no editor*/, bool allow_local_lang) {
  std::string out;
  auto root = GetRoot(p, language, allow_local_lang);
  // An empty root is handled like a missing one. The root is joined without a separator, so it
  // must bring its own slash: "r/", "AndroidBundles", "5", English and postfix "_ui" give
  // "r/AndroidBundles/5/english_ui".
  if (root && !root->empty()) {
    out += *root;
    if (!platform.empty()) out += platform + separator;
    if (!version.empty()) out += version + separator;
  } else {
    // The local layout leaves the version out: local root "s" with the same values gives
    // "s/AndroidBundles/english_ui".
    if (!local_root.empty()) out += local_root + separator;
    if (!platform.empty()) out += platform + separator;
  }
  out += LanguageFolder(language);
  out += p.postfix;
  return out;
}

std::string PathInfoExtensions::Path(const PathInfo& p, Language language, const std::string& platform,
                                     const std::string& version, bool allow_editor_redirect) {
  return Path(p, language, engine::Application::streaming_assets_path(), platform, version, allow_editor_redirect,
              true);
}

std::string PathInfoExtensions::Path(const PathInfo& p, Language language) {
  return Path(p, language, GetPlatformFolderName(), VexoSettings::settings().global_assets_version_folder(), true);
}

std::optional<std::string> PathInfoExtensions::GetRootForResource(const PathInfo& p, Language language,
                                                                  bool allow_local_lang, bool force_local) {
  std::optional<std::string> base;
  if (p.prefix == main_project_folder)
    base = VexoSettings::settings().global_bundle_storage_path;
  else if (!p.prefix.empty())
    base = p.prefix;
  // An empty prefix has no root at all; PathResource then starts directly with the language
  // folder.
  if (!base) return base;
  if (!force_local && !(allow_local_lang && IsLocalStorage(language))) return base;
  // Keep the last folder and what follows it: ".../dir/Text" gives "dir/Text".
  size_t last = base->rfind('/');
  // Testing for 0 also keeps last - 1 from wrapping round. A base with fewer than two slashes
  // comes back whole; for "a/b/dir/Text" the slashes found are at 7 and 3, and the result starts
  // at 4.
  if (last == std::string::npos || last == 0) return base;
  size_t prev = base->rfind('/', last - 1);
  if (prev == std::string::npos) return base;
  return base->substr(prev + 1);
}

std::string PathInfoExtensions::PathResource(const PathInfo& p, Language language, bool allow_local_lang,
                                             bool force_local) {
  return GetRootForResource(p, language, allow_local_lang, force_local).value_or("") + LanguageFolder(language) +
         p.postfix;
}

std::string PathInfoExtensions::GetPlatformFolderName(engine::RuntimePlatform platform) {
  using engine::RuntimePlatform;
  switch (platform) {
    case RuntimePlatform::OSXPlayer:
      return std::string(osx_standalone_unified) + postfix_bundles;
    case RuntimePlatform::WindowsPlayer:
      return std::string(windows_standalone_unified) + postfix_bundles;
    case RuntimePlatform::IPhonePlayer:
      return std::string(ios_unified) + postfix_bundles;
    case RuntimePlatform::Android:
      return std::string(android_unified) + postfix_bundles;
    case RuntimePlatform::LinuxPlayer:
      return std::string("LinuxPlayer") + postfix_bundles;
    case RuntimePlatform::WebGL:
      return std::string("WebGLPlayer") + postfix_bundles;
  }
  // Platforms not listed above share the bare "Bundles" folder.
  return postfix_bundles;
}

void PathInfoExtensions::ClearOtherCachedVersions(const std::string& bundle, const std::string& version) {
  // The cache is addressed by file name alone, so "a/ui" and "b/ui" both clear the versions kept
  // under "ui".
  size_t slash = bundle.find_last_of('/');
  std::string name = slash == std::string::npos ? bundle : bundle.substr(slash + 1);
  engine::BundleCache::ClearOtherVersions(name, engine::Hash128::Parse(version));
}

}  // namespace Vexo
