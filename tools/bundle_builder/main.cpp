// Builds content bundles.
//
//   bundle_builder <out_dir> <platform_folder_name> <bundle_name>=<source_folder> ...
//     Each folder becomes <out_dir>/<bundle_name>; then the manifest bundle
//     <out_dir>/<platform_folder_name> lists them all with their hashes.
//
//   bundle_builder --voices <sounds_dir> <storage_root> [<platform_folder_name> [<version_folder>]]
//     The voice bundles of a content folder's Sounds/: one bundle per folder
//     of MultiLanguage/ (<language in lower case>.locale) and the shared
//     bundle nonlanguage.locale of NonLanguage/, with the manifest, laid out
//     as the game looks for them: <storage_root>/<platform>/<version>/...
//     The platform folder defaults to LinuxPlayerBundles, the version to 1.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundles/bundle_writer.h"

namespace fs = std::filesystem;

namespace {
int Usage() {
  std::fprintf(stderr,
               "usage: bundle_builder <out_dir> <platform_folder_name> <bundle_name>=<source_folder> ...\n"
               "       bundle_builder --voices <sounds_dir> <storage_root> [<platform_folder_name> "
               "[<version_folder>]]\n");
  return 2;
}

int Build(const fs::path& out, const std::string& platform,
          const std::vector<std::pair<std::string, fs::path>>& bundles) {
  std::error_code ec;
  fs::create_directories(out, ec);
  auto manifest = engine::BuildBundles(out, platform, bundles);
  if (!manifest) {
    std::fprintf(stderr, "bundle_builder: failed\n");
    return 1;
  }
  for (auto& name : manifest->GetAllAssetBundles())
    std::printf("bundle %s %s\n", name.c_str(), manifest->GetAssetBundleHash(name).ToString().c_str());
  std::printf("manifest %s (%zu bundles) in %s\n", platform.c_str(), manifest->size(), out.string().c_str());
  return 0;
}

int Voices(int argc, char** argv) {
  if (argc < 4) return Usage();
  fs::path sounds = argv[2];
  fs::path root = argv[3];
  std::string platform = argc > 4 ? argv[4] : "LinuxPlayerBundles";
  std::string version = argc > 5 ? argv[5] : "1";
  std::vector<std::pair<std::string, fs::path>> bundles;
  std::error_code ec;
  std::vector<fs::path> languages;
  for (auto& e : fs::directory_iterator(sounds / "MultiLanguage", ec))
    if (e.is_directory()) languages.push_back(e.path());
  std::sort(languages.begin(), languages.end());
  for (auto& dir : languages) {
    std::string name = dir.filename().string();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    bundles.emplace_back(name + ".locale", dir);
  }
  if (fs::is_directory(sounds / "NonLanguage")) bundles.emplace_back("nonlanguage.locale", sounds / "NonLanguage");
  if (bundles.empty()) {
    std::fprintf(stderr, "bundle_builder: no voice folders under %s\n", sounds.string().c_str());
    return 1;
  }
  return Build(root / platform / version, platform, bundles);
}
}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "--voices") return Voices(argc, argv);
  if (argc < 4) return Usage();
  std::vector<std::pair<std::string, fs::path>> bundles;
  for (int i = 3; i < argc; ++i) {
    std::string arg = argv[i];
    auto eq = arg.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size()) {
      std::fprintf(stderr, "bundle_builder: expected <bundle_name>=<source_folder>, got '%s'\n", argv[i]);
      return 2;
    }
    bundles.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
  }
  return Build(argv[1], argv[2], bundles);
}
