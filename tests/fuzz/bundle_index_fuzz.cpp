// A downloaded bundle: its index is read, then every asset it lists.
#include <cstdint>
#include <vector>

#include "engine/bundles/asset_bundle.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEcho(false);
    return true;
  }();
  (void)quiet;
  auto bundle = engine::AssetBundle::LoadFromMemory(std::vector<uint8_t>(data, data + size), "fuzz");
  if (!bundle) return 0;
  for (const auto& name : bundle->GetAllAssetNames()) bundle->LoadAssetBytes(name);
  return 0;
}
