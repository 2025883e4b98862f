/*
 * Opens zip archives held in memory as asset bundles and hands out their contents as bytes, text
 * or engine objects. Loading reads the JSON index, keeps a sorted table from asset names to zip
 * entries, and refuses a bundle whose assets would unpack past a process-wide limit. Each later
 * request resolves a name through that table and unpacks the entry anew; objects come from one
 * installed factory and are tracked so Unload can destroy them. The asynchronous half only queues
 * work, which AssetBundleAsync::Update runs on the calling thread.
 */
#include "engine/bundles/asset_bundle.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {

// A single asset larger than this is refused: the size comes from the archive itself.
constexpr uint64_t kMaxAssetSize = 512ull << 20;
// Deflate cannot expand more than about 1032 to 1; an entry that claims more
// lies about its size (or is a bomb), and is refused before any allocation.
constexpr uint64_t kMaxRatio = 1100;

// tolower is undefined for negative values other than EOF, hence the cast to unsigned char for
// bytes above 0x7f.
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool IEquals(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// Only the last extension goes: "ui/menu.tar.gz" gives "menu.tar". A leading dot is part of the
// name, so ".cfg" stays whole.
std::string_view Stem(std::string_view path) {
  if (auto slash = path.rfind('/'); slash != std::string_view::npos) path.remove_prefix(slash + 1);
  if (auto dot = path.rfind('.'); dot != std::string_view::npos && dot > 0) path = path.substr(0, dot);
  return path;
}

uint64_t g_max_unpacked = AssetBundle::kDefaultMaxUnpackedBytes;

// Empty until SetAssetFactory fills it, and emptied again by Shutdown; LoadAsset checks for that.
AssetBundle::AssetFactory& Factory() {
  static AssetBundle::AssetFactory f;
  return f;
}

}  // namespace

// Applied both to names in the index and to names callers ask for. The ".." test looks at the
// whole string, so "a..b.png" is refused as well as "../x".
bool IsSafeAssetPath(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  if (name.find("..") != std::string_view::npos || name.find('\\') != std::string_view::npos) return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive letter
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  // Splitting on '/' also catches a trailing slash: "a/" yields "a" and then an empty segment,
  // which fails.
  for (size_t start = 0;;) {  // no empty or "." segments either
    size_t end = name.find('/', start);
    std::string_view seg = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (seg.empty() || seg == ".") return false;
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return true;
}

bool IsSafeFileName(std::string_view name) { return IsSafeAssetPath(name) && name.find('/') == std::string_view::npos; }

namespace {
// The entry's stat when its sizes are ones we would read, else why not.
std::optional<zip_stat_t> StatEntry(zip_t* z, const std::string& entry, std::string& why) {
  // Flags of 0 ask for an exact, case-sensitive match on the full entry name; the looser matching
  // happens earlier, in Resolve.
  zip_int64_t index = zip_name_locate(z, entry.c_str(), 0);
  if (index < 0) {
    why = "missing entry '" + entry + "'";
    return std::nullopt;
  }
  zip_stat_t st;
  zip_stat_init(&st);
  // libzip marks the fields it could fill in st.valid, so a size is read only after its bit is
  // checked.
  if (zip_stat_index(z, static_cast<zip_uint64_t>(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    why = zip_strerror(z);
    return std::nullopt;
  }
  if (st.size > kMaxAssetSize) {
    why = "entry too large";
    return std::nullopt;
  }
  if (!(st.valid & ZIP_STAT_COMP_SIZE) || !(st.valid & ZIP_STAT_COMP_METHOD)) {
    why = "entry sizes unknown";
    return std::nullopt;
  }
  bool stored = st.comp_method == ZIP_CM_STORE;
  // Stored data must have equal sizes. For compressed data, 100 packed bytes allow up to 101 *
  // 1100 = 111100 unpacked; the + 1 leaves room for very small entries.
  if ((stored && st.size != st.comp_size) || (!stored && st.size > (st.comp_size + 1) * kMaxRatio)) {
    why = "entry '" + entry + "' declares " + std::to_string(st.size) + " bytes from " + std::to_string(st.comp_size) +
          " packed";
    return std::nullopt;
  }
  return st;
}
}  // namespace

// Keeps the buffer and the zip handle together because libzip reads from the buffer without
// copying it. The destructor body discards the handle first, and only then is bytes freed.
struct AssetBundle::Archive {
  std::vector<uint8_t> bytes;  // the zip source reads from here
  zip_t* zip = nullptr;
  ~Archive() {
    if (zip) zip_discard(zip);
  }
};

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("AssetBundle: cannot open " + path.string());
    return nullptr;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    Log::Error("AssetBundle: cannot read " + path.string());
    return nullptr;
  }
  return LoadFromMemory(std::move(bytes), path.string());
}

// Any failure before the return logs the reason, copies it to why_out when given, and yields null,
// so a caller never gets a half-built bundle.
std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::vector<uint8_t> bytes, std::string_view origin,
                                                         std::string* why_out) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AssetBundle> {
    if (why_out) *why_out = why;
    Log::Error("AssetBundle: " + std::string(origin) + " is not a valid bundle: " + why);
    return nullptr;
  };
  if (bytes.empty()) return fail("empty");

  auto archive = std::make_unique<Archive>();
  // The bytes must be in their final place before the source is created, since the source keeps
  // this pointer. Moving the unique_ptr later does not move the buffer.
  archive->bytes = std::move(bytes);
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* src = zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &err);
  if (!src) {
    std::string why = zip_error_strerror(&err);
    zip_error_fini(&err);
    return fail(why);
  }
  // On success the archive owns src, so it is freed by hand only on the failure path.
  // ZIP_CHECKCONS adds libzip's stricter consistency checks on open.
  archive->zip = zip_open_from_source(src, ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!archive->zip) {
    std::string why = zip_error_strerror(&err);
    zip_error_fini(&err);
    zip_source_free(src);
    return fail(why);
  }
  zip_error_fini(&err);

  std::shared_ptr<AssetBundle> bundle(new AssetBundle());
  bundle->origin_ = origin;
  bundle->archive_ = std::move(archive);

  std::string why;
  auto index_bytes = bundle->ReadEntry(kIndexEntry, why);
  if (!index_bytes) return fail("index.json: " + why);
  // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
  // test catches.
  auto index = nlohmann::json::parse(index_bytes->begin(), index_bytes->end(), nullptr, false);
  if (index.is_discarded() || !index.is_object() || !index.contains("name") || !index["name"].is_string() ||
      !index.contains("assets") || !index["assets"].is_object())
    return fail("index.json must hold a \"name\" and an \"assets\" object");
  bundle->name_ = index["name"].get<std::string>();
  for (auto& [asset, entry] : index["assets"].items()) {
    // A bad name costs only that asset: it is logged and left out, and the rest of the bundle
    // still loads.
    if (!entry.is_string() || !IsSafeAssetPath(asset) || !IsSafeAssetPath(entry.get<std::string>())) {
      Log::Error("AssetBundle: '" + bundle->name_ + "' refuses asset '" + asset + "' (unsafe or invalid entry name)");
      continue;
    }
    bundle->assets_.emplace_back(asset, entry.get<std::string>());
  }
  // Sorting by asset name makes Resolve's choice among several loose matches repeatable.
  std::sort(bundle->assets_.begin(), bundle->assets_.end());
  // Entry sizes were checked against their packed sizes one by one; the sum is
  // what reading every asset costs.
  uint64_t total = index_bytes->size();
  // Two assets that share an entry count it twice, as loading both unpacks it twice. With a limit
  // of 1000, a 100-byte index and assets of 600 and 400 reach 1100, and the bundle is refused.
  for (auto& [asset, entry] : bundle->assets_) {
    std::string ignored;  // an entry we would not read costs nothing; asking for it fails then
    if (auto st = StatEntry(bundle->archive_->zip, entry, ignored)) total += st->size;
    if (total > g_max_unpacked)
      return fail("its assets unpack to more than the limit of " + std::to_string(g_max_unpacked) + " bytes");
  }
  return bundle;
}

// Tries an exact match, then one ignoring case, then the bare file name ignoring case. "Hero"
// finds "chars/hero.png" in the last pass, but "chars/hero" does not, because only the stored name
// is stripped. Of "a/icon.png" and "b/icon.png", "icon" gives the first. The result points into
// assets_.
const std::string* AssetBundle::Resolve(std::string_view asset_name) const {
  for (auto& [a, e] : assets_)
    if (a == asset_name) return &e;
  for (auto& [a, e] : assets_)
    if (IEquals(a, asset_name)) return &e;
  for (auto& [a, e] : assets_)
    if (IEquals(Stem(a), asset_name)) return &e;
  return nullptr;
}

// Consults only the index, so a true result does not promise that the entry exists in the archive
// or can be read.
bool AssetBundle::Contains(std::string_view asset_name) const {
  return is_loaded() && IsSafeAssetPath(asset_name) && Resolve(asset_name) != nullptr;
}

// Needs no archive, so the names stay available after Unload.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
  std::vector<std::string> names;
  for (auto& [a, e] : assets_) names.push_back(a);
  return names;
}

std::optional<std::vector<uint8_t>> AssetBundle::LoadAssetBytes(std::string_view asset_name) const {
  auto fail = [&](const std::string& why) -> std::optional<std::vector<uint8_t>> {
    Log::Error("AssetBundle: cannot load '" + std::string(asset_name) + "' from '" + name_ + "': " + why);
    return std::nullopt;
  };
  if (!is_loaded()) return fail("the bundle is unloaded");
  if (!IsSafeAssetPath(asset_name)) return fail("unsafe name");
  const std::string* entry = Resolve(asset_name);
  if (!entry) return fail("no such asset");

  std::string why;
  auto bytes = ReadEntry(*entry, why);
  if (!bytes) return fail(why);
  return bytes;
}

// Needs archive_ to be set. The sizes are checked again on every read, before the buffer is
// allocated from them.
std::optional<std::vector<uint8_t>> AssetBundle::ReadEntry(const std::string& entry, std::string& why) const {
  zip_t* z = archive_->zip;
  auto stat = StatEntry(z, entry, why);
  if (!stat) return std::nullopt;
  const zip_stat_t& st = *stat;
  zip_file_t* f = zip_fopen_index(z, st.index, 0);
  if (!f) {
    why = zip_strerror(z);
    return std::nullopt;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(st.size));
  zip_uint64_t got = 0;
  zip_int64_t n = 0;
  // zip_fread may return less than asked, so reading goes on until the recorded size is reached,
  // the data ends (0) or an error occurs (negative). An empty entry skips the loop with n still 0.
  while (got < st.size && (n = zip_fread(f, bytes.data() + got, st.size - got)) > 0)
    got += static_cast<zip_uint64_t>(n);
  // One more read reaches the end, where libzip checks the entry's CRC.
  uint8_t extra;
  // For an entry recorded as 10 bytes that really holds 12, the loop takes 10 and this read
  // returns 1, which makes the load fail.
  zip_int64_t last = n >= 0 && got == st.size ? zip_fread(f, &extra, 1) : 0;
  bool ok = n >= 0 && got == st.size && last == 0;
  // libzip says "No error" for an entry whose sizes lie: name what was found.
  const std::string size = std::to_string(st.size);
  // The error text belongs to f, so it must be fetched before zip_fclose.
  if (n < 0 || last < 0)
    why = zip_file_strerror(f);
  else if (got < st.size)
    why = "entry '" + entry + "' ends after " + std::to_string(got) + " of its recorded " + size + " bytes";
  else if (last > 0)
    why = "entry '" + entry + "' holds more than its recorded " + size + " bytes";
  zip_fclose(f);
  if (!ok) return std::nullopt;
  return bytes;
}

std::optional<std::string> AssetBundle::LoadAssetText(std::string_view asset_name) const {
  auto bytes = LoadAssetBytes(asset_name);
  if (!bytes) return std::nullopt;
  return std::string(bytes->begin(), bytes->end());
}

// Nothing is cached: each successful call makes a new object. The factory gets the name as the
// caller spelled it, not the one Resolve matched, and an exception it throws is logged and becomes
// null.
Object* AssetBundle::LoadAsset(std::string_view asset_name, std::type_index type) {
  auto& factory = Factory();
  if (!factory) {
    Log::Error("AssetBundle: no asset factory installed; cannot make '" + std::string(asset_name) + "'");
    return nullptr;
  }
  auto bytes = LoadAssetBytes(asset_name);
  if (!bytes) return nullptr;
  Object* obj = nullptr;
  try {
    obj = factory(std::string(asset_name), *bytes, type);
  } catch (...) {
    Log::Exception(std::current_exception());
    return nullptr;
  }
  if (obj) {
    // Drops references to objects destroyed elsewhere, so repeated loading does not grow the list
    // without end.
    std::erase_if(loaded_objects_, [](const Ref<Object>& r) { return !r; });
    loaded_objects_.emplace_back(obj);
  }
  return obj;
}

// Objects are forgotten either way: after Unload(false), a later Unload(true) no longer destroys
// them.
void AssetBundle::Unload(bool unload_all_loaded_objects) {
  archive_.reset();
  // Taken out of the member first, so code run by DestroyImmediate finds an empty list instead of
  // one being iterated.
  auto objects = std::move(loaded_objects_);
  loaded_objects_.clear();
  if (!unload_all_loaded_objects) return;
  for (auto& r : objects)
    if (Object* o = r.get()) DestroyImmediate(o);
}

void AssetBundle::SetAssetFactory(AssetFactory factory) { Factory() = std::move(factory); }

// Zero restores the default. The limit is read while a bundle is being loaded, so bundles already
// open are unaffected.
void AssetBundle::SetMaxUnpackedBytes(uint64_t bytes) { g_max_unpacked = bytes > 0 ? bytes : kDefaultMaxUnpackedBytes; }
uint64_t AssetBundle::max_unpacked_bytes() { return g_max_unpacked; }

// Asynchronous requests.

namespace {
// Work waiting for the next Update. No lock guards these queues, so they must be used from a
// single thread.
struct AsyncState {
  std::vector<std::shared_ptr<AssetBundleCreateRequest>> creates;
  std::vector<std::shared_ptr<AssetBundleRequest>> loads;
  std::vector<std::function<void()>> calls;
};
AsyncState& A() {
  static AsyncState a;
  return a;
}

}  // namespace

// The file is not touched until Update runs load_, so a missing file shows up as a completed
// request with a null bundle.
std::shared_ptr<AssetBundleCreateRequest> AssetBundleAsync::LoadFromFile(const std::filesystem::path& path) {
  auto r = std::make_shared<AssetBundleCreateRequest>();
  r->load_ = [path] { return AssetBundle::LoadFromFile(path); };
  A().creates.push_back(r);
  return r;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundleAsync::LoadFromMemory(std::vector<uint8_t> bytes) {
  auto r = std::make_shared<AssetBundleCreateRequest>();
  // Sharing the buffer spares copies of the bytes when the callable is copied. Running load_ moves
  // them out, so it works only once.
  auto data = std::make_shared<std::vector<uint8_t>>(std::move(bytes));
  r->load_ = [data] { return AssetBundle::LoadFromMemory(std::move(*data)); };
  A().creates.push_back(r);
  return r;
}

// A type of typeid(void) asks for raw bytes instead of an object. The request holds the bundle
// until Update has served it.
std::shared_ptr<AssetBundleRequest> AssetBundleAsync::LoadAsset(std::shared_ptr<AssetBundle> bundle, std::string name,
                                                                std::type_index type) {
  auto r = std::make_shared<AssetBundleRequest>();
  r->bundle_ = std::move(bundle);
  r->name_ = std::move(name);
  r->type_ = type;
  A().loads.push_back(r);
  return r;
}

void AssetBundleAsync::Defer(std::function<void()> call) { A().calls.push_back(std::move(call)); }

// Runs bundle loads, then asset loads, then deferred calls, blocking the caller until all are
// finished.
void AssetBundleAsync::Update() {
  auto& a = A();
  // Swap out first: requests made by callbacks complete next frame.
  auto creates = std::move(a.creates);
  auto loads = std::move(a.loads);
  auto calls = std::move(a.calls);
  a.creates.clear();
  a.loads.clear();
  a.calls.clear();
  // done_ is set before the callback so it sees a finished request. Moving the callback out makes
  // it run once and frees its captures, which could otherwise keep the request alive in a cycle. A
  // throwing callback does not stop the others.
  auto complete = [](auto& r) {
    r.done_ = true;
    auto cb = std::move(r.on_complete);
    r.on_complete = nullptr;
    if (!cb) return;
    try {
      cb(r);
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  };
  for (auto& r : creates) {
    r->bundle_ = r->load_();
    r->load_ = nullptr;
    complete(*r);
  }
  for (auto& r : loads) {
    // A null bundle is logged, yet the request still completes, with neither bytes nor asset set.
    if (!r->bundle_) {
      Log::Error("AssetBundle: cannot load '" + r->name_ + "' from a null bundle");
    } else if (r->type_ == typeid(void)) {
      r->bytes_ = r->bundle_->LoadAssetBytes(r->name_);
    } else {
      r->asset_ = r->bundle_->LoadAsset(r->name_, r->type_);
    }
    // Released before the callback, so a finished request does not keep its bundle alive.
    r->bundle_.reset();
    complete(*r);
  }
  for (auto& c : calls) {
    try {
      c();
    } catch (...) {
      Log::Exception(std::current_exception());
    }
  }
}

// Queued requests are dropped without completing: done_ stays unset and their callbacks do not
// run. The factory has to be installed again before LoadAsset can work.
void AssetBundleAsync::Shutdown() {
  auto& a = A();
  a.creates.clear();
  a.loads.clear();
  a.calls.clear();
  Factory() = nullptr;
  g_max_unpacked = AssetBundle::kDefaultMaxUnpackedBytes;
}

}  // namespace engine
