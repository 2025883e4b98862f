/*
 * Obtains one bundle from the cache or over HTTP and reports the outcome through on_complete. Send
 * chooses the path: a cached version is loaded in a deferred call, otherwise an HttpRequest runs
 * and OnResponse opens, stores and hands over its body. Both paths end in Complete, while Abort
 * sets the outcome itself; done_ makes whatever arrives later return early.
 */
#include "engine/bundles/bundle_download.h"

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/bundle_cache.h"
#include "engine/core/log.h"

namespace engine {

std::shared_ptr<BundleDownload> BundleDownload::Create(std::string url, Hash128 hash) {
  return std::make_shared<BundleDownload>(std::move(url), hash);
}

// The name is taken from url_, not url, which has been moved from by then; this relies on url_
// being declared before cache_name_.
BundleDownload::BundleDownload(std::string url, Hash128 hash)
    : url_(std::move(url)), hash_(hash), cache_name_(BundleCache::NameFromUrl(url_)) {}

void BundleDownload::SetHeader(const std::string& name, const std::string& value) {
  headers_.emplace_back(name, value);
}

void BundleDownload::Send() {
  if (sent_ || done_) return;
  sent_ = true;
  // Held by the callbacks below, so the download survives even if the caller drops its pointer.
  auto self = shared_from_this();
  from_cache_ = BundleCache::IsCached(cache_name_, hash_);
  if (from_cache_) {
    AssetBundleAsync::Defer([self] {
      if (self->done_) return;  // aborted meanwhile
      self->bundle_ = BundleCache::Load(self->cache_name_, self->hash_);
      if (self->bundle_)
        self->Complete(HttpResult::Success, "");
      else
        self->Complete(HttpResult::ConnectionError, "cached copy is damaged");
    });
    return;
  }
  request_ = Http::Get(url_);
  request_->set_timeout(timeout_);
  request_->set_stall_timeout(stall_timeout_);
  request_->set_max_body_bytes(max_bytes_);
  for (auto& [n, v] : headers_) request_->SetHeader(n, v);
  // The request holds us only until it completes (the callback is dropped after it runs).
  request_->on_complete = [self](HttpRequest& r) { self->OnResponse(r); };
  request_->Send();
}

void BundleDownload::OnResponse(HttpRequest& r) {
  if (done_) return;
  if (r.result() != HttpResult::Success) {
    Complete(r.result(), r.error());
    return;
  }
  std::string why;
  bundle_ = AssetBundle::LoadFromMemory(r.bytes(), url_, &why);
  if (!bundle_) {
    Complete(HttpResult::ProtocolError, "invalid bundle data: " + why);
    return;
  }
  // Stored only after the bytes opened as a bundle. The result of Store is ignored: a failed write
  // still delivers the bundle.
  if (hash_.is_valid() && IsSafeFileName(cache_name_)) BundleCache::Store(cache_name_, hash_, r.bytes());
  Complete(HttpResult::Success, "");
}

void BundleDownload::Abort() {
  if (done_) return;
  done_ = true;
  result_ = HttpResult::Aborted;
  error_ = "Request aborted";
  if (request_) {
    // Cleared first so the transfer's end cannot reach OnResponse, and to release the reference to
    // this object that the callback holds.
    request_->on_complete = nullptr;
    request_->Abort();
  }
  // Like an aborted request: done at once, told in the next update.
  AssetBundleAsync::Defer([self = shared_from_this()] { self->RunCallback(); });
}

void BundleDownload::Complete(HttpResult result, std::string error) {
  done_ = true;
  result_ = result;
  error_ = std::move(error);
  RunCallback();
}

void BundleDownload::RunCallback() {
  // Moved out before the call, so it runs at most once and may itself set a new on_complete.
  auto cb = std::move(on_complete);
  on_complete = nullptr;
  if (!cb) return;
  try {
    cb(*this);
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

// A cached load has no transfer to measure, so it goes from 0 straight to 1.
float BundleDownload::progress() const {
  if (done_ && bundle_) return 1.0f;
  if (request_) return request_->progress();
  return 0.0f;
}

uint64_t BundleDownload::downloaded_bytes() const { return request_ ? request_->downloaded_bytes() : 0; }
long BundleDownload::response_code() const { return request_ ? request_->response_code() : 0; }
std::string BundleDownload::GetResponseHeader(std::string_view name) const {
  return request_ ? request_->GetResponseHeader(name) : std::string();
}

}  // namespace engine
