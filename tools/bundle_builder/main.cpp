// Builds content bundles from folders:
//   bundle_builder <out_dir> <platform_folder_name> <bundle_name>=<source_folder> ...
// Each folder becomes <out_dir>/<bundle_name>; then the manifest bundle
// <out_dir>/<platform_folder_name> lists them all with their hashes.
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/bundles/bundle_writer.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: bundle_builder <out_dir> <platform_folder_name> <bundle_name>=<source_folder> ...\n");
    return 2;
  }
  std::vector<std::pair<std::string, std::filesystem::path>> bundles;
  for (int i = 3; i < argc; ++i) {
    std::string arg = argv[i];
    auto eq = arg.find('=');
    if (eq == std::string::npos || eq == 0 || eq + 1 == arg.size()) {
      std::fprintf(stderr, "bundle_builder: expected <bundle_name>=<source_folder>, got '%s'\n", argv[i]);
      return 2;
    }
    bundles.emplace_back(arg.substr(0, eq), arg.substr(eq + 1));
  }
  auto manifest = engine::BuildBundles(argv[1], argv[2], bundles);
  if (!manifest) {
    std::fprintf(stderr, "bundle_builder: failed\n");
    return 1;
  }
  for (auto& name : manifest->GetAllAssetBundles())
    std::printf("bundle %s %s\n", name.c_str(), manifest->GetAssetBundleHash(name).ToString().c_str());
  std::printf("manifest %s (%zu bundles) in %s\n", argv[2], manifest->size(), argv[1]);
  return 0;
}
