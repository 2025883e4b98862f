// Asynchronous bundle work completes in the loading phase of each frame.
#include "engine/assets/resources.h"
#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/bundle_cache.h"
#include "engine/core/application.h"
#include "engine/core/engine_options.h"
#include "engine/core/subsystem.h"

namespace engine {
namespace {
// Ties bundles to the engine's life cycle: limits, cache folder and asset factory are set at
// start, and asynchronous work advances once per loading step.
class BundlesSystem : public EngineSystem {
 public:
  void Start(const EngineOptions& options) override {
    AssetBundle::SetMaxUnpackedBytes(options.max_bundle_unpacked_bytes);
    // The path is taken from Application's config at this moment, so the config must be filled
    // before the systems start.
    BundleCache::SetFolder(Application::temporary_cache_path());
    AssetBundle::SetAssetFactory([](const std::string& name, const std::vector<uint8_t>& bytes, std::type_index type) {
      return Resources::CreateFromBytes(name, std::string(bytes.begin(), bytes.end()), type);
    });
  }
  void LoadingStep() override { AssetBundleAsync::Update(); }
  void Shutdown() override {
    AssetBundleAsync::Shutdown();
    BundleCache::Reset();
  }
};
VEXO_SYSTEM(BundlesSystem, 160);
}  // namespace
}  // namespace engine
