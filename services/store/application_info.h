#pragma once
// The store-listing record of this application (bundle id and store track id),
// from memory, the cache file "AppStoreInfo.json", or the shipped resource.
#include <memory>
#include <string>

namespace Vexo {

class ApplicationInfo {
 public:
  std::string bundleId;
  std::string trackId;

  static const ApplicationInfo* GetCurrent();
  static void Reset();
};

}  // namespace Vexo
