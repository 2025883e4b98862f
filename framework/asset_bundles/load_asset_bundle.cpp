/*
 * Runs a bundle load as a coroutine and passes the result to the OnLoadDone listeners, with a null
 * bundle meaning failure. Run chooses the route from the address: refuse it, open a local file, or
 * take an http(s) bundle from the cache and otherwise download it with restarts. BreakLoad closes
 * the panels and hands the result over. Dispose stops a run by setting isDone_, which the
 * coroutine tests around its waits; a run stopped that way calls no listener. The switch to the
 * alternative server is shared by all loaders in the process.
 */
#include "framework/asset_bundles/load_asset_bundle.h"

#include <charconv>

#include "engine/bundles/bundle_cache.h"
#include "engine/core/application.h"
#include "engine/core/time.h"
#include "engine/net/network.h"
#include "engine/runtime/startup.h"
#include "framework/asset_bundles/bundles_manager.h"
#include "framework/core/path_info.h"
#include "framework/core/service_hooks.h"
#include "framework/core/vexo_debug.h"
#include "framework/core/vexo_settings.h"
#include "framework/scene_management/scene_loader_base.h"
#include "framework/ui/service_panels.h"
#include "framework/ui/wait_allow_internet.h"

namespace Vexo::AssetBundles {

using SceneManagement::SceneLoaderBase;
using Utility::VexoDebug;
using Utility::VexoDebugExtensions;

namespace {
void Log(const std::string& m) { VexoDebugExtensions::Log(VexoDebug::AssetBundles, m); }
void Error(const std::string& m) { VexoDebugExtensions::Error(VexoDebug::AssetBundles, m); }
const char* Bool(bool b) { return b ? "True" : "False"; }

// Zero stands for an unknown length: a missing header, one that doesn't start with a number, or a
// number too large for 64 bits. Run skips its completeness check then.
int64_t ContentLength(const engine::HttpRequest& r) {
  std::string v = r.GetResponseHeader("Content-Length");
  int64_t n = 0;
  auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  return ec == std::errc() ? n : 0;
}

void ResetLoaderStatics() { LoadAssetBundle::ResetStatics(); }

// An address as analytics may see it: no user name, password or query.
std::string PublicUrl(const std::string& url) {
  // The query goes first, so an @ inside it can't be taken for the end of the user name. As an
  // example without a scheme, u:p@h/f?q is cut to u:p@h/f and then to h/f.
  std::string u = url.substr(0, url.find_first_of("?#"));
  size_t scheme = u.find("://");
  size_t host = scheme == std::string::npos ? 0 : scheme + 3;
  size_t at = u.find('@', host);
  // An @ after the first slash belongs to the path and stays. With no slash at all find returns
  // npos, which is larger than any position, so the test still works.
  if (at != std::string::npos && at < u.find('/', host)) u.erase(host, at + 1 - host);
  return u;
}
}  // namespace
VEXO_ON_SHUTDOWN(ResetLoaderStatics);

void LoadAssetBundle::ResetStatics() { usingAlternativeServer = false; }

LoadAssetBundle::LoadAssetBundle(std::string bundle_url) : LoadableObject(std::move(bundle_url)) {}

LoadAssetBundle::~LoadAssetBundle() {
  if (load_operation && !load_operation->is_done()) load_operation->Abort();
}

bool LoadAssetBundle::IsNetworkAddress(const std::string& url) {
  return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

bool LoadAssetBundle::IsDesktopPlayer() {
  using engine::RuntimePlatform;
  auto p = engine::Application::platform();
  return Utility::EditorBridge::isEditor || p == RuntimePlatform::OSXPlayer || p == RuntimePlatform::WindowsPlayer ||
         p == RuntimePlatform::LinuxPlayer;
}

// Between download attempts load_operation is null, so the value falls back to 0. Opening a cached
// copy starts no operation and reports no intermediate progress.
float LoadAssetBundle::progress() const {
  if (isDone_) return 1;
  if (load_operation) return load_operation->progress();
  if (file_operation_) return file_operation_->progress();
  return 0;
}

void LoadAssetBundle::Dispose() {
  // Set before the abort, so the coroutine sees a cancelled load and not a failed request to
  // retry.
  isDone_ = true;
  OnLoadDone.Clear();
  if (load_operation && !load_operation->is_done()) load_operation->Abort();
}

engine::Routine LoadAssetBundle::GetInstruction() {
  // The coroutine holds a shared pointer, which keeps the loader alive while it runs. The loader
  // must itself be owned by a shared_ptr, or shared_from_this throws.
  return Run(std::static_pointer_cast<LoadAssetBundle>(shared_from_this()));
}

Bundle LoadAssetBundle::Load() {
  loadPrepared = true;
  Bundle b = engine::AssetBundle::LoadFromFile(identifier_);
  // Listeners are called before Dispose, which would clear them. They get the result even if it is
  // null.
  CallLoadDoneEvent(b);
  Dispose();
  return b;
}

// Drops the listeners after the call, unlike HandOver, which leaves them subscribed.
void LoadAssetBundle::CallLoadDoneEvent(Bundle bundle) { OnLoadDone.InvokeAndClear(bundle); }

LoadAssetBundle& LoadAssetBundle::OnComplete(Handler callback) {
  OnLoadDone += std::move(callback);
  return *this;
}

LoadAssetBundle& LoadAssetBundle::SetGlobalVersion() {
  return SetVersion(VexoSettings::settings().global_assets_version());
}
LoadAssetBundle& LoadAssetBundle::SetVersion(uint32_t version) { return SetHash(HashOfVersion(version)); }
// Turns the checksum test off, because a hash made from a version number says nothing about the
// content: version 7 becomes 0, 0, 0, 7. A caller with a real content hash has to set
// verify_checksum after this call.
LoadAssetBundle& LoadAssetBundle::SetHash(const engine::Hash128& hash) {
  bundle_hash = hash;
  verify_checksum = false;
  return *this;
}
LoadAssetBundle& LoadAssetBundle::SetWaitNetworkReachable(bool wait) {
  allow_wait_connection = wait;
  return *this;
}
LoadAssetBundle& LoadAssetBundle::AllowUpdateApp(bool allow) {
  allow_update_app_dialogue = allow;
  return *this;
}
LoadAssetBundle& LoadAssetBundle::AllowRestartAfterError(bool allow) { return AllowRestartAfterError(allow ? 3 : 0); }
LoadAssetBundle& LoadAssetBundle::AllowRestartAfterError(int attempts) {
  allowed_attempts = attempts;
  return *this;
}
// Acts at once on the name taken from the current address, so set the URL first.
LoadAssetBundle& LoadAssetBundle::ClearAllCachedVersions() {
  engine::BundleCache::ClearAllVersions(CacheName());
  return *this;
}
LoadAssetBundle& LoadAssetBundle::SetURL(std::string url) {
  identifier_ = std::move(url);
  return Reset();
}
// Makes a finished loader usable again but restores no listeners; after Dispose they must be added
// anew.
LoadAssetBundle& LoadAssetBundle::Reset() {
  isDone_ = false;
  loadPrepared = false;
  return *this;
}

// Taken from the main address even when the alternative server delivers the file, so both servers
// share one cache entry.
std::string LoadAssetBundle::CacheName() const { return engine::BundleCache::NameFromUrl(identifier_); }

bool LoadAssetBundle::IsCached() const {
  return bundle_hash.is_valid() && engine::BundleCache::IsCached(CacheName(), bundle_hash);
}

// Empty means there is no fallback: none is configured, the root doesn't occur in the address, or
// the result isn't an http(s) address.
std::string LoadAssetBundle::AlternativeUrl() const {
  const BundlesSettingsData* s = BundlesManager::settings();
  if (!s || s->global_bundle_storage_alernativePath.empty()) return {};
  const std::string& root = VexoSettings::settings().global_bundle_storage_path;
  std::string url = identifier_;
  // The search resumes behind the inserted text. Otherwise a replacement that contains the root
  // would be matched again without end.
  if (!root.empty())
    for (size_t at = url.find(root); at != std::string::npos;
         at = url.find(root, at + s->global_bundle_storage_alernativePath.size()))
      url.replace(at, root.size(), s->global_bundle_storage_alernativePath);
  // Only another network address may stand in for the server.
  return IsNetworkAddress(url) && url != identifier_ ? url : std::string();
}

void LoadAssetBundle::SendAnalytics(const std::string& text) const {
  if (ServiceHooks::log_event) ServiceHooks::log_event("DownloadFromServer", analyticsTable, text);
}

// Missing bytes, a wrong checksum and a bundle that won't open all end the same way: the cached
// versions are cleared and null tells Run to download.
Bundle LoadAssetBundle::OpenCached() {
  std::string name = CacheName();
  auto bytes = engine::BundleCache::LoadBytes(name, bundle_hash);
  Bundle b;
  if (bytes && (!verify_checksum || engine::Hash128::Compute(*bytes) == bundle_hash))
    b = engine::AssetBundle::LoadFromMemory(std::move(*bytes), name);
  if (!b) {
    // Never load a damaged copy half: drop it and fetch it again.
    Error("Damaged cached bundle dropped: " + name);
    engine::BundleCache::ClearAllVersions(name);
  }
  return b;
}

// True means the load is over and the listeners have been given null; false means one attempt was
// used up. Starting from 3, three calls return false (leaving 2, 1, 0) and the fourth returns
// true.
bool LoadAssetBundle::IsBreakOnError(std::string text) {
  if (text.empty()) text = "Skip on lost connection";
  Error("Load error: " + text + ". URL: " + identifier_);
  // Repeats of the same error are reported once; this needs the old last_error, so it runs before
  // the update below.
  if (text != last_error) SendAnalytics(text);
  if (attempts_left <= 0) {
    BreakLoad(nullptr);
    return true;
  }
  --attempts_left;
  Log("Attempts left:" + std::to_string(attempts_left));
  last_error = text;
  return false;
}

// The flag is static, so later requests of other loaders with an alternative address go there
// directly.
void LoadAssetBundle::UseAlternativeServer() {
  usingAlternativeServer = true;
  const BundlesSettingsData* s = BundlesManager::settings();
  Error("Change server from: " + VexoSettings::settings().global_bundle_storage_path +
        " to: " + (s ? s->global_bundle_storage_alernativePath : std::string()));
  SendAnalytics("Change server");
}

// Ends successful loads as well as failed ones. The panels are closed before the listeners run.
void LoadAssetBundle::BreakLoad(const Bundle& bundle) {
  ServiceMessage::Hide(0);
  HideNetworkPanel();
  loaddedBundle = bundle;
  HandOver(bundle);
}

void LoadAssetBundle::HandOver(const Bundle& bundle) {
  if (!OnLoadDone) {
    Error("Load '" + (bundle ? bundle->name() : std::string()) +
          "' bundle has no receiver for OnComplete callback. Is left in memory permanently. It is strongly "
          "recommended to manage the downloaded AssetBundles for free resources.");
    return;
  }
  OnLoadDone.Invoke(bundle);
}

void LoadAssetBundle::HideNetworkPanel() {
  if (network_panel) network_panel->Close();
  network_panel = nullptr;
}

void LoadAssetBundle::UpdateNetworkPanel() {
  // After the first failure of a run the panel is left as it is, until BreakLoad closes it.
  if (!last_error.empty()) return;
  bool transition = SceneLoaderBase::IsLoadingLevel();
  bool reachable = engine::Network::reachability() != engine::NetworkReachability::NotReachable;
  if (network_panel) {
    // The panel belongs to a scene transition without a network; it closes as soon as either
    // condition ends.
    if (!transition || reachable) HideNetworkPanel();
  } else if (transition && !reachable) {
    if (WarningPanel* p = WarningPanel::Show(WaitAllowInternet::LangTextWaitNetworcConnection(), true, true))
      network_panel = p;
  }
}

engine::Routine LoadAssetBundle::Run(std::shared_ptr<LoadAssetBundle> self) {
  // Without a hash there would be no cache key, so the global version supplies one.
  if (!self->bundle_hash.is_valid()) self->SetGlobalVersion();
  const std::string& id = self->identifier_;

  if (!IsNetworkAddress(id) && id.find("://") != std::string::npos) {
    // Only http and https are fetched; no other scheme is taken for a file.
    Error("Refused bundle address: " + PublicUrl(id));
    self->BreakLoad(nullptr);
    co_return;
  }
  if (!IsNetworkAddress(id)) {
    Log("Start Local load: " + id);
    auto op = engine::AssetBundleAsync::LoadFromFile(id);
    // Stored so that progress() can report on the file.
    self->file_operation_ = op;
    while (!op->is_done()) {
      if (self->isDone_) co_return;
      co_yield nullptr;
    }
    self->file_operation_.reset();
    self->loaddedBundle = op->bundle();
    self->HandOver(op->bundle());
    co_return;
  }

  // Set on each run, so a reused loader starts with its full number of attempts.
  self->attempts_left = self->allowed_attempts;
  self->last_error.clear();
  self->cached_version = self->IsCached();
  Log(std::string("Start Load: ") + id + " Cached: " + Bool(self->cached_version));
  if (!self->cached_version) {
    Log(std::string("Is Cached: ") + id + " Cached: " + Bool(self->cached_version));
    if (!self->allow_wait_connection) {
      if (engine::Network::reachability() == engine::NetworkReachability::NotReachable) {
        Log("Skip Load: " + id + " Not Reachable network");
        self->BreakLoad(nullptr);
        co_return;
      }
    } else {
      // The wait object holds weak pointers and so doesn't prolong the loader's life; the first
      // callback turns false once the loader is disposed or gone.
      std::weak_ptr<LoadAssetBundle> weak = self;
      auto wait = std::make_shared<WaitAllowInternet>(
          [weak] {
            auto s = weak.lock();
            return s && s->allow_wait_connection && !s->isDone_;
          },
          [weak] {
            auto s = weak.lock();
            return s && s->loadMode == modeLoadForNextScene && SceneLoaderBase::IsLoadingLevel();
          });
      while (wait->MoveNext()) co_yield nullptr;
      if (self->isDone_) co_return;
    }
    self->SendAnalytics("Started");
  }

  const std::string alternative = self->AlternativeUrl();
  while (true) {
    if (self->isDone_) co_return;
    // Chosen anew on each pass, because this loop or another loader may have switched servers in
    // the meantime.
    const std::string url = usingAlternativeServer && !alternative.empty() ? alternative : id;

    if (self->cached_version) {
      if (Bundle b = self->OpenCached()) {
        Log(std::string("Complete: ") + url + " Cached: True");
        self->BreakLoad(b);
        co_return;
      }
      // A damaged copy leads straight to the download below, in the same pass and without costing
      // an attempt.
      self->cached_version = false;
      self->SendAnalytics("Started");
    }

    auto req = engine::Http::Get(url);
    // The time-outs below are the whole policy: no total limit that would cut
    // a body still arriving, and no second stall check beside ours.
    req->set_timeout(0);
    req->set_stall_timeout(0);
    req->Send();
    // Published so that progress() can read the request and Dispose can abort it.
    self->load_operation = req;
    // Stall detector: the body must move at least once every stall_timeout.
    uint64_t last_bytes = 0;
    float last_progress = 0;
    // Wall-clock deadlines (Http's clock): a deterministic run's game clock
    // says nothing about how long the server has had.
    double abort_at = -1;
    const double response_deadline = engine::Http::Now() + request_timeout;
    std::string error;
    while (!req->is_done()) {
      co_yield nullptr;
      if (self->isDone_) {
        req->Abort();
        self->load_operation.reset();
        co_return;
      }
      // The request may have finished during the yield; without this test a completed download
      // could still be marked as timed out.
      if (req->is_done()) break;
      const double now = engine::Http::Now();
      uint64_t bytes = req->downloaded_bytes();
      float p = req->progress();
      // Both time-outs are tested only while nothing moves. With the defaults, a body that stops
      // at second 100 is aborted at 135, but if data arrives at 120 the timer is cleared and
      // starts over at the next standstill. A server that sends neither headers nor body is cut at
      // second 30 of the attempt, before the 35-second stall limit.
      if (bytes == last_bytes && p == last_progress) {
        if (abort_at < 0) abort_at = now + stall_timeout;
        bool no_response = bytes == 0 && req->response_headers().empty();
        if (now >= abort_at || (no_response && now >= response_deadline)) {
          req->Abort();
          error = "Timeout";
          break;
        }
      } else {
        abort_at = -1;
        last_bytes = bytes;
        last_progress = p;
      }
      if (self->content_length == 0) self->content_length = ContentLength(*req);
      self->UpdateNetworkPanel();
    }
    // The local req keeps the request alive for the checks below.
    self->load_operation.reset();

    if (error.empty()) {
      long code = req->response_code();
      int64_t expected = ContentLength(*req);
      if (code == 404) {
        // Switching servers restarts at once, with no delay and no attempt used. It can happen
        // once, since the flag then stays on.
        if (!alternative.empty() && !usingAlternativeServer) {
          self->UseAlternativeServer();
          continue;
        }
        if (self->allow_update_app_dialogue && !IsDesktopPlayer()) {
          ServiceMessage::Hide(0);
          self->SendAnalytics("Not found " + PublicUrl(url));
          WarningPanel::ShowUpdateApplication();
          // The forced-update wall: the transition waiting for this stays behind the dialogue.
          while (!self->isDone_) co_yield nullptr;
          co_return;
        }
        self->BreakLoad(nullptr);
        co_return;
      }
      // Tested before the general result, so a 2xx reply cut short costs an attempt and doesn't
      // cause a server switch. With 1000 bytes announced and 600 received it fails; with no
      // announced length the test is skipped.
      if (code >= 200 && code < 300 && expected > 0 && static_cast<int64_t>(req->downloaded_bytes()) < expected) {
        // Cut short: counts as an attempt like any other failure.
        Log("Bundle was loaded not fully: " + url + ":" + std::to_string(req->downloaded_bytes()) + "/" +
            std::to_string(expected));
        engine::BundleCache::ClearAllVersions(self->CacheName());
        error = "Not fully downloaded";
      } else if (req->result() != engine::HttpResult::Success) {
        if (!alternative.empty() && !usingAlternativeServer) {
          self->UseAlternativeServer();
          continue;
        }
        error = req->error() + "|Code:" + std::to_string(code);
      } else {
        Log(std::string("Complete: ") + url + " Cached: " + Bool(self->cached_version));
        const auto& body = req->bytes();
        Bundle b;
        // The checksum is compared before the bytes are opened as a bundle, so a mismatched body
        // is not parsed.
        if (self->verify_checksum && engine::Hash128::Compute(body) != self->bundle_hash)
          error = "Checksum mismatch|Code:" + std::to_string(code);
        else if (!(b = engine::AssetBundle::LoadFromMemory(body, url)))
          error = "Bundle is Null|Code:" + std::to_string(code);
        if (b) {
          // Stored only once the bundle has opened, which keeps unusable bodies out of the cache.
          // The clean-up of other versions follows, so it isn't reached when a download fails.
          if (self->bundle_hash.is_valid()) engine::BundleCache::Store(self->CacheName(), self->bundle_hash, body);
          self->SendAnalytics("Done");
          PathInfoExtensions::ClearOtherCachedVersions(id, self->bundle_hash.ToString());
          self->BreakLoad(b);
          co_return;
        }
      }
    }

    // A failure: give up, or wait and restart.
    if (self->IsBreakOnError(error)) co_return;
    // Desktop players, and loaders that may not wait for a connection, pay a second attempt for
    // each failure. With 3 attempts they make two requests: the first failure leaves 1, and the
    // second uses that up and gives up here. Other players make four. The repeated text equals
    // last_error, so no second analytics event is sent.
    if (!(self->allow_wait_connection && !IsDesktopPlayer()) && self->IsBreakOnError(self->last_error)) co_return;
    // A Dispose during this delay is noticed at the top of the loop, before another request is
    // made.
    co_yield engine::WaitSeconds{restart_delay};
  }
}

}  // namespace Vexo::AssetBundles
