#pragma once
// Fetches one content bundle. A local file is opened directly; an http or
// https address goes through the versioned bundle cache: a cached version
// opens without the network, otherwise it is downloaded under a policy of
// a response time-out, a stall detector, bounded restarts, a one-time switch
// to the alternative server and, on device players, a forced-update wall when
// the server no longer has the file. Each download is traced with
// "DownloadFromServer" analytics events.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/hash128.h"
#include "engine/core/object.h"
#include "engine/net/http.h"
#include "framework/core/safe_event.h"
#include "framework/scene_management/loadable.h"

namespace Vexo {
class WarningPanel;
namespace AssetBundles {

using Bundle = std::shared_ptr<engine::AssetBundle>;

class LoadAssetBundle : public LoadableObject {
 public:
  using Handler = SafeEvent<Bundle>::Handler;
  static constexpr const char* analyticsTable = "asset_bundle";

  // The download policy, in seconds. The response time-out bounds the wait for
  // the first byte only: a slow but steady body is never cut, the stall
  // detector watches it instead.
  static inline float request_timeout = 30;
  static inline float stall_timeout = 35;
  static inline float restart_delay = 3;
  // Set once, by the first switch, for every later request of the process.
  static inline bool usingAlternativeServer = false;

  explicit LoadAssetBundle(std::string bundle_url);
  ~LoadAssetBundle() override;

  engine::Hash128 bundle_hash;
  // When the hash is the content's own (from the manifest) a body that does not
  // match it is refused, and so is a cached copy.
  bool verify_checksum = false;
  SafeEvent<Bundle> OnLoadDone;
  bool allow_wait_connection = true;
  bool allow_update_app_dialogue = true;
  int allowed_attempts = 3;
  int attempts_left = 3;
  std::string last_error;
  bool cached_version = false;
  Bundle loaddedBundle;
  std::shared_ptr<engine::HttpRequest> load_operation;
  engine::Ref<WarningPanel> network_panel;

  const std::string& bundle_url() const { return identifier_; }
  float progress() const override;
  engine::Routine GetInstruction() override;
  void Dispose() override;

  // Synchronous load of a local file.
  virtual Bundle Load();
  void CallLoadDoneEvent(Bundle bundle);
  LoadAssetBundle& OnComplete(Handler callback);
  LoadAssetBundle& SetGlobalVersion();
  LoadAssetBundle& SetVersion(uint32_t version);
  LoadAssetBundle& SetHash(const engine::Hash128& hash);
  LoadAssetBundle& SetWaitNetworkReachable(bool wait);
  LoadAssetBundle& AllowUpdateApp(bool allow);
  LoadAssetBundle& AllowRestartAfterError(bool allow);
  LoadAssetBundle& AllowRestartAfterError(int attempts);
  LoadAssetBundle& ClearAllCachedVersions();
  LoadAssetBundle& SetURL(std::string url);
  LoadAssetBundle& Reset();
  bool IsCached() const;

  // The 128-bit value whose four 32-bit parts are 0, 0, 0 and v.
  static engine::Hash128 HashOfVersion(uint32_t v) { return {0, 0, 0, v}; }
  // Fetched over the network: http and https only. Anything else is a local file.
  static bool IsNetworkAddress(const std::string& url);
  // Editor and desktop players get no forced-update wall.
  static bool IsDesktopPlayer();
  static void ResetStatics();

 protected:
  // Raises OnLoadDone; an error line when nobody listens.
  void HandOver(const Bundle& bundle);

 private:
  static engine::Routine Run(std::shared_ptr<LoadAssetBundle> self);
  bool IsBreakOnError(std::string text);
  void UseAlternativeServer();
  void BreakLoad(const Bundle& bundle);
  void UpdateNetworkPanel();
  void HideNetworkPanel();
  std::string AlternativeUrl() const;
  std::string CacheName() const;
  Bundle OpenCached();
  void SendAnalytics(const std::string& text) const;

  std::shared_ptr<engine::AssetBundleCreateRequest> file_operation_;
};

}  // namespace AssetBundles
}  // namespace Vexo
