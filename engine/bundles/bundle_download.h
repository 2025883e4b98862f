#pragma once
// Fetches a bundle through the versioned cache:
//
//   auto d = engine::BundleDownload::Create(url, hash);
//   d->set_timeout(30);
//   d->on_complete = [](engine::BundleDownload& d) { ... d.bundle() ... };
//   d->Send();
//
// With `hash` cached under the address's file name, the cached copy is
// opened without the network (in the next AssetBundleAsync::Update). Else
// the address is fetched with engine/net; a body that loads as a bundle is
// stored under (file name, hash), then handed over. Completion always
// happens inside a frame update, never inside Send.
//
// An all-zero hash downloads without caching. A download that arrived but
// is not a bundle is a ProtocolError with the error "invalid bundle data: "
// and the reason; it is not cached. Downloads are bounded by stalls and size
// (defaults sized for bundles) but by default not in total time, so a slow
// line that keeps delivering is never cut. Other cached versions are left
// alone (the caller decides when to ClearOtherVersions).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/bundles/hash128.h"
#include "engine/net/http.h"

namespace engine {

class AssetBundle;

class BundleDownload : public std::enable_shared_from_this<BundleDownload> {
 public:
  static std::shared_ptr<BundleDownload> Create(std::string url, Hash128 hash);
  BundleDownload(std::string url, Hash128 hash);  // use Create: Send needs shared ownership

  static constexpr float kDefaultTimeout = 0;                 // seconds; 0: no total limit
  static constexpr uint64_t kDefaultMaxBytes = 256ull << 20;  // 256 MiB

  // As HttpRequest's; set before Send().
  void set_timeout(float seconds) { timeout_ = seconds; }
  void set_stall_timeout(float seconds) { stall_timeout_ = seconds; }
  void set_max_bytes(uint64_t bytes) { max_bytes_ = bytes; }
  void SetHeader(const std::string& name, const std::string& value);
  void Send();
  void Abort();

  const std::string& url() const { return url_; }
  const Hash128& hash() const { return hash_; }
  // The cache file name (last segment of the address).
  const std::string& cache_name() const { return cache_name_; }
  // Whether the wanted version was in the cache when sent.
  bool from_cache() const { return from_cache_; }

  bool is_done() const { return done_; }
  bool keep_waiting() const { return !done_; }
  // 0..1; exactly 1 only when done with a bundle, or after a successful transfer.
  float progress() const;
  uint64_t downloaded_bytes() const;
  long response_code() const;
  std::string GetResponseHeader(std::string_view name) const;
  HttpResult result() const { return result_; }
  const std::string& error() const { return error_; }
  const std::shared_ptr<AssetBundle>& bundle() const { return bundle_; }
  // The transfer, when one was made.
  const std::shared_ptr<HttpRequest>& request() const { return request_; }

  std::function<void(BundleDownload&)> on_complete;

 private:
  void OnResponse(HttpRequest& r);
  void Complete(HttpResult result, std::string error);
  void RunCallback();

  std::string url_;
  Hash128 hash_;
  std::string cache_name_;
  float timeout_ = kDefaultTimeout;
  float stall_timeout_ = HttpRequest::kDefaultStallTimeout;
  uint64_t max_bytes_ = kDefaultMaxBytes;
  std::vector<std::pair<std::string, std::string>> headers_;
  std::shared_ptr<HttpRequest> request_;
  std::shared_ptr<AssetBundle> bundle_;
  HttpResult result_ = HttpResult::InProgress;
  std::string error_;
  bool sent_ = false;
  bool from_cache_ = false;
  bool done_ = false;
};

}  // namespace engine
