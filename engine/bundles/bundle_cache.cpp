/*
 * Keeps bundle bytes on disk, one file per bundle name and version hash, under a root folder held
 * in a static State. Store writes a temporary file and renames it into place; the read side asks
 * IsCached before opening anything. Load passes the bytes to AssetBundle and deletes the file when
 * they do not open as a bundle, so the next request counts as not cached. Until SetFolder gets a
 * non-empty path, lookups find nothing and Store and the Clear calls return false.
 */
#include "engine/bundles/bundle_cache.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>

#include "engine/bundles/asset_bundle.h"
#include "engine/core/log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// The mutex covers only the folder path; file operations run outside it, on a copy of the path.
struct State {
  std::mutex mutex;
  fs::path folder;
};
State& S() {
  static State s;
  return s;
}

// The folder of a name's versions; empty (and an error line) when unusable.
fs::path NameFolder(const std::string& name) {
  fs::path root = BundleCache::folder();
  if (root.empty()) {
    Log::Error("BundleCache: no cache folder set");
    return {};
  }
  if (!IsSafeFileName(name)) {
    Log::Error("BundleCache: refused unsafe bundle name '" + name + "'");
    return {};
  }
  return root / name;
}

// Returns true only once all bytes are written, synced and the descriptor closed, so the caller
// may rename the file. write() may take fewer bytes than asked, hence the loop, and a call
// interrupted by a signal is repeated.
bool WriteFileSynced(const fs::path& path, std::span<const uint8_t> bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const uint8_t* p = bytes.data();
  size_t left = bytes.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  // close() stands first so that it also runs after a failed write or sync.
  return ::close(fd) == 0 && ok;
}
}  // namespace

// An empty folder must stay empty, since the other methods read that as "not set"; appending would
// give the relative path "bundles".
void BundleCache::SetFolder(const fs::path& folder) {
  std::lock_guard lock(S().mutex);
  S().folder = folder.empty() ? fs::path() : folder / "bundles";
}

fs::path BundleCache::folder() {
  std::lock_guard lock(S().mutex);
  return S().folder;
}

void BundleCache::Reset() { SetFolder({}); }

bool BundleCache::IsCached(const std::string& name, const Hash128& hash) {
  if (!hash.is_valid() || !IsSafeFileName(name) || folder().empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(folder() / name / hash.ToString(), ec);
}

bool BundleCache::Store(const std::string& name, const Hash128& hash, std::span<const uint8_t> bytes) {
  fs::path dir = NameFolder(name);
  if (dir.empty()) return false;
  if (!hash.is_valid()) {
    Log::Error("BundleCache: refused to cache '" + name + "' without a version hash");
    return false;
  }
  // A failure here is not tested by itself: it shows up as the failed open of the temporary file
  // below.
  std::error_code ec;
  fs::create_directories(dir, ec);
  fs::path file = dir / hash.ToString();
  fs::path tmp = dir / (hash.ToString() + ".tmp");
  if (!WriteFileSynced(tmp, bytes)) {
    Log::Error("BundleCache: cannot write " + tmp.string() + ": " + std::strerror(errno));
    fs::remove(tmp, ec);
    return false;
  }
  // Both paths are in one folder, so the rename stays within a file system and replaces an earlier
  // copy in one step.
  fs::rename(tmp, file, ec);
  if (ec) {
    Log::Error("BundleCache: cannot store " + file.string() + ": " + ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}

std::optional<std::vector<uint8_t>> BundleCache::LoadBytes(const std::string& name, const Hash128& hash) {
  if (!IsCached(name, hash)) return std::nullopt;
  std::ifstream in(folder() / name / hash.ToString(), std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::shared_ptr<AssetBundle> BundleCache::Load(const std::string& name, const Hash128& hash) {
  auto bytes = LoadBytes(name, hash);
  if (!bytes) return nullptr;
  fs::path file = folder() / name / hash.ToString();
  auto bundle = AssetBundle::LoadFromMemory(std::move(*bytes), file.string());
  if (!bundle) {
    // A damaged copy would otherwise count as cached for ever.
    std::error_code ec;
    fs::remove(file, ec);
    Log::Error("BundleCache: dropped the damaged cached copy " + file.string());
  }
  return bundle;
}

std::vector<Hash128> BundleCache::GetCachedVersions(const std::string& name) {
  std::vector<Hash128> out;
  if (!IsSafeFileName(name) || folder().empty()) return out;
  std::error_code ec;
  // With the error_code overload a missing folder gives an end iterator, so the result is empty
  // and nothing is thrown.
  for (auto& e : fs::directory_iterator(folder() / name, ec)) {
    Hash128 h = Hash128::Parse(e.path().filename().string());
    if (h.is_valid() && e.is_regular_file(ec)) out.push_back(h);
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(out.begin(), out.end(), [](auto& a, auto& b) { return a.ToString() < b.ToString(); });
  return out;
}

bool BundleCache::ClearAllVersions(const std::string& name) {
  fs::path dir = NameFolder(name);
  if (dir.empty()) return false;
  std::error_code ec;
  fs::remove_all(dir, ec);
  return !ec;
}

bool BundleCache::ClearOtherVersions(const std::string& name, const Hash128& keep) {
  fs::path dir = NameFolder(name);
  if (dir.empty()) return false;
  std::error_code ec;
  const std::string kept = keep.ToString();
  bool ok = true;
  // Removes whatever is not named exactly like the kept hash, leftover temporary files included.
  // One failed removal makes the result false but does not stop the rest.
  for (auto& e : fs::directory_iterator(dir, ec)) {
    if (e.path().filename() == kept) continue;
    std::error_code rm;
    fs::remove_all(e.path(), rm);
    ok = ok && !rm;
  }
  return ok;
}

bool BundleCache::ClearCache() {
  fs::path root = folder();
  if (root.empty()) return false;
  std::error_code ec;
  fs::remove_all(root, ec);
  return !ec;
}

std::string BundleCache::NameFromUrl(const std::string& url) {
  std::string_view u = url;
  u = u.substr(0, u.find_first_of("?#"));
  if (auto scheme = u.find("://"); scheme != std::string_view::npos) {
    u.remove_prefix(scheme + 3);
    auto slash = u.find('/');
    u = slash == std::string_view::npos ? std::string_view() : u.substr(slash);  // drop the host
  }
  auto last = u.rfind('/');
  return std::string(last == std::string_view::npos ? u : u.substr(last + 1));
}

}  // namespace engine
