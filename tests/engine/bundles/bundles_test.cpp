/*
 * Tests asset bundles from building to download: zip archives with an index.json that maps asset
 * names to entries. Bundles are made by BundleWriter, or written straight through libzip when a
 * test needs contents the writer would refuse, and then opened from memory, from a file, through
 * the cache or from a loopback HTTP server. The base fixture gives each test its own temporary
 * folder and cache, and gathers logged errors, so tests can check how many errors a failure logs.
 * Asynchronous work finishes only when the test pumps the update calls, which keeps callbacks at
 * known points.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/bundle_cache.h"
#include "engine/bundles/bundle_download.h"
#include "engine/bundles/bundle_manifest.h"
#include "engine/bundles/bundle_writer.h"
#include "engine/bundles/hash128.h"
#include "engine/core/log.h"
#include "tests/engine/net/loopback_server.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

// A file that can't be opened gives an empty vector, not an error.
Bytes ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// A zip with exactly these entries, stored uncompressed, bypassing every name check.
Bytes RawZip(const fs::path& dir, const std::vector<std::pair<std::string, std::string>>& entries,
             zip_int32_t method = ZIP_CM_STORE) {
  // Each call truncates and rewrites the same file, which is fine because the caller gets the
  // bytes and not the path.
  fs::path file = dir / "raw.zip";
  int err = 0;
  zip_t* z = zip_open(file.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  EXPECT_NE(z, nullptr);
  for (auto& [name, content] : entries) {
    // The last argument 0 leaves ownership of the buffer with the caller. libzip reads it only in
    // zip_close, so the entries must stay alive until then.
    zip_source_t* s = zip_source_buffer(z, content.data(), content.size(), 0);
    zip_int64_t idx = zip_file_add(z, name.c_str(), s, ZIP_FL_ENC_UTF_8);
    EXPECT_GE(idx, 0) << name;
    zip_set_file_compression(z, static_cast<zip_uint64_t>(idx), method, 0);
  }
  // Closing is what compresses and writes the archive, so it has to come before the file is read
  // back.
  EXPECT_EQ(zip_close(z), 0);
  return ReadAll(file);
}

// Rewrites the unpacked size that the local and central headers of `name` declare.
void SetDeclaredSize(Bytes& zip, const std::string& name, uint32_t size) {
  // Zip header fields are little-endian: the low byte comes first.
  auto u16 = [&](size_t at) { return static_cast<size_t>(zip[at] | zip[at + 1] << 8); };
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) zip[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  // Scans byte by byte for header signatures instead of following the directory. A central header
  // has 46 fixed bytes, so this bound keeps all the fixed fields read below inside the buffer.
  for (size_t i = 0; i + 46 < zip.size(); ++i) {
    bool local = zip[i] == 'P' && zip[i + 1] == 'K' && zip[i + 2] == 3 && zip[i + 3] == 4;
    bool central = zip[i] == 'P' && zip[i + 1] == 'K' && zip[i + 2] == 1 && zip[i + 3] == 2;
    size_t name_at = local ? i + 30 : i + 46;
    // The name length is at offset 26 of a local header and 28 of a central one, and the name
    // follows the fixed part, at 30 or 46.
    size_t name_len = local ? u16(i + 26) : central ? u16(i + 28) : 0;
    if ((!local && !central) || name_at + name_len > zip.size() ||
        std::string(zip.begin() + static_cast<long>(name_at), zip.begin() + static_cast<long>(name_at + name_len)) !=
            name)
      continue;
    // The unpacked size is at offset 22 of a local header and 24 of a central one. Both copies are
    // changed so that they agree; the packed data and its CRC stay as they were.
    put32(local ? i + 22 : i + 24, size);
  }
}

// Temporary folder, cache location and error log shared by the bundle tests.
class BundlesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    static int counter = 0;
    // Process id and counter together keep tests apart, whether they run in one process or in
    // several at once.
    dir_ = fs::temp_directory_path() / ("vexo_bundles_" + std::to_string(::getpid()) + "_" + std::to_string(++counter));
    fs::create_directories(dir_);
    Log::SetEcho(false);
    // Only errors and exceptions are kept, so warnings don't disturb the counts that tests check.
    listener_ = Log::Subscribe([this](const std::string& m, const std::string&, LogType t) {
      if (t == LogType::Error || t == LogType::Exception) errors_.push_back(m);
    });
    BundleCache::SetFolder(dir_ / "cache");
  }
  // Network and asynchronous work stop before the cache is reset and the folder removed. The log
  // listener captures this fixture, so it has to be unsubscribed before the fixture is gone.
  void TearDown() override {
    Http::Shutdown();
    AssetBundleAsync::Shutdown();
    BundleCache::Reset();
    Log::Unsubscribe(listener_);
    Log::SetEcho(true);
    // With an error code remove_all reports failure instead of throwing, so cleanup can't fail the
    // test.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // One asset in each of two folders and an empty one at the root. A different `extra` changes the
  // text asset, which stands for a new version of the same bundle.
  Bytes TownBundle(const std::string& extra = "") {
    BundleWriter w("town");
    w.Add("sprites/House.png", std::string("PNGDATA"));
    w.Add("texts/hello.txt", "hello" + extra);
    w.Add("empty.bytes", std::string());
    auto bytes = w.Build();
    EXPECT_TRUE(bytes);
    return bytes.value_or(Bytes{});
  }

  fs::path dir_;
  int listener_ = 0;
  std::vector<std::string> errors_;
};

// The text form is the four 32-bit words in order, eight lowercase hex digits each; parsing
// accepts uppercase too. Text of the wrong length or with a non-hex digit parses to an invalid
// hash instead of raising an error.
TEST(Hash128Test, TextFormAndCompute) {
  EXPECT_EQ(Hash128(0, 0, 0, 5).ToString(), "00000000000000000000000000000005");
  EXPECT_EQ(Hash128(0xdeadbeef, 1, 0x10, 0xffffffff).ToString(), "deadbeef0000000100000010ffffffff");
  EXPECT_EQ(Hash128::Parse("DEADBEEF0000000100000010FFFFFFFF"), Hash128(0xdeadbeef, 1, 0x10, 0xffffffff));
  EXPECT_FALSE(Hash128().is_valid());
  EXPECT_TRUE(Hash128(0, 0, 0, 1).is_valid());
  for (const char* bad : {"", "123", "0000000000000000000000000000000g", "000000000000000000000000000000050"})
    EXPECT_FALSE(Hash128::Parse(bad).is_valid()) << bad;
  Hash128 h = Hash128::Compute(std::string_view("bundle bytes"));
  EXPECT_TRUE(h.is_valid());
  EXPECT_EQ(h, Hash128::Compute(std::string_view("bundle bytes")));
  EXPECT_NE(h, Hash128::Compute(std::string_view("bundle bytez")));
  EXPECT_EQ(Hash128::Parse(h.ToString()), h);
}

TEST_F(BundlesTest, BuildThenLoadAssetsByName) {
  Bytes bytes = TownBundle();
  WriteAll(dir_ / "town", std::string(bytes.begin(), bytes.end()));
  auto b = AssetBundle::LoadFromFile(dir_ / "town");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->name(), "town");
  EXPECT_EQ(b->GetAllAssetNames(), (std::vector<std::string>{"empty.bytes", "sprites/House.png", "texts/hello.txt"}));

  // An asset can be found by its full path or by its bare file name without folder and extension,
  // ignoring case in both.
  for (const char* name : {"sprites/House.png", "SPRITES/house.PNG", "house", "House"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(b->Contains(name));
    EXPECT_EQ(b->LoadAssetBytes(name), ToBytes("PNGDATA"));
  }
  EXPECT_EQ(b->LoadAssetText("texts/hello.txt"), "hello");
  // An empty asset is a present value of zero bytes, which callers can tell from a missing asset.
  auto empty = b->LoadAssetBytes("empty.bytes");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
  EXPECT_TRUE(errors_.empty());

  EXPECT_FALSE(b->Contains("missing"));
  EXPECT_FALSE(b->LoadAssetBytes("missing"));
  EXPECT_FALSE(b->Contains("index.json"));  // the index is not an asset
  // Only the failed load logs an error; asking with Contains is silent.
  EXPECT_EQ(errors_.size(), 1u);
  EXPECT_FALSE(fs::exists(dir_ / "cache"));  // reading never writes anything
}

TEST_F(BundlesTest, CorruptOrTruncatedBundleGivesNullAndError) {
  Bytes good = TownBundle();
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // The cases fail at different stages: no readable archive, then no index, then an index that
  // doesn't parse or lacks a name. A zip is located through the record at its very end, so losing
  // 10 bytes there is enough to make it unreadable.
  const std::vector<Case> cases = {
      {"empty", {}},
      {"garbage", ToBytes("this is not a zip archive at all")},
      {"first half", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2))},
      {"last bytes missing", Bytes(good.begin(), good.end() - 10)},
      {"no index", RawZip(dir_, {{"assets/a.txt", "a"}})},
      {"index not JSON", RawZip(dir_, {{"index.json", "{nope"}})},
      {"index without name", RawZip(dir_, {{"index.json", R"({"assets": {}})"}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors_.clear();
    EXPECT_EQ(AssetBundle::LoadFromMemory(c.bytes), nullptr);
    // Exactly one error for each failure, so one cause isn't reported again at another level.
    EXPECT_EQ(errors_.size(), 1u);
  }
  errors_.clear();
  EXPECT_EQ(AssetBundle::LoadFromFile(dir_ / "no such bundle"), nullptr);
  EXPECT_EQ(errors_.size(), 1u);
}

// A damaged or lying entry is refused with the reason, never "No error".
TEST_F(BundlesTest, DamagedEntryIsNotReturned) {
  // Damage to an asset's data doesn't stop the bundle from opening; it is found when that asset is
  // loaded, and the load then returns nothing.
  const std::string index = R"({"name": "d", "assets": {"p": "assets/p"}})";
  const std::string payload = "PAYLOAD-PAYLOAD-PAYLOAD";
  const std::string big(4000, 'p');
  Bytes flipped = RawZip(dir_, {{"index.json", index}, {"assets/p", payload}});
  // The entry is stored uncompressed, so its text can be found literally in the archive and
  // altered without touching any header.
  auto at = std::search(flipped.begin(), flipped.end(), payload.begin(), payload.end());
  ASSERT_NE(at, flipped.end());
  *(at + 3) ^= 0x20;  // the stored CRC no longer matches
  // Deflated entries, because their true length shows only while unpacking: 4000 bytes come out,
  // against a declared 1000 here and 5000 below.
  Bytes shorter = RawZip(dir_, {{"index.json", index}, {"assets/p", big}}, ZIP_CM_DEFLATE);
  SetDeclaredSize(shorter, "assets/p", 1000);
  Bytes longer = RawZip(dir_, {{"index.json", index}, {"assets/p", big}}, ZIP_CM_DEFLATE);
  SetDeclaredSize(longer, "assets/p", 5000);
  struct Row {
    const char* name;
    const Bytes& zip;
    std::string why;
  } rows[] = {
      {"CRC", flipped, "CRC error"},
      {"recorded size too small", shorter, "entry 'assets/p' holds more than its recorded 1000 bytes"},
      {"recorded size too large", longer, "entry 'assets/p' ends after 4000 of its recorded 5000 bytes"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    errors_.clear();
    auto b = AssetBundle::LoadFromMemory(row.zip);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->LoadAssetBytes("p"));
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_TRUE(errors_[0].ends_with(": " + row.why)) << errors_[0];
  }
}

// The declared size is checked against the packed size before a buffer of that size is made. A
// stored entry can't unpack to more than its 4000 bytes, and deflate reaches about 1032 to 1 at
// best, so even 4000 packed bytes could give only some 4 MB, far from 500 MiB.
TEST_F(BundlesTest, EntriesClaimingMoreThanTheyCanHoldAreRefusedBeforeAllocating) {
  const std::string index = R"({"name": "d", "assets": {"p": "assets/p"}})";
  const std::string payload(4000, 'p');
  struct Case {
    const char* name;
    zip_int32_t method;
    uint32_t declared;
  } cases[] = {
      {"stored, declared larger than stored", ZIP_CM_STORE, 400u << 20},
      {"deflated, beyond any real ratio", ZIP_CM_DEFLATE, 500u << 20},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    errors_.clear();
    Bytes zip = RawZip(dir_, {{"index.json", index}, {"assets/p", payload}}, c.method);
    SetDeclaredSize(zip, "assets/p", c.declared);
    auto b = AssetBundle::LoadFromMemory(zip);
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->LoadAssetBytes("p"));
    ASSERT_EQ(errors_.size(), 1u);
    // Matches the message only up to "bytes from", since the packed size after it depends on the
    // compressor.
    EXPECT_NE(errors_[0].find("entry 'assets/p' declares " + std::to_string(c.declared) + " bytes from"),
              std::string::npos)
        << errors_[0];
  }
  // The index itself is read the same way.
  errors_.clear();
  // An unreadable index means there is no bundle at all, whereas a refused asset above left the
  // bundle open.
  Bytes zip = RawZip(dir_, {{"index.json", index}}, ZIP_CM_DEFLATE);
  SetDeclaredSize(zip, "index.json", 300u << 20);
  EXPECT_FALSE(AssetBundle::LoadFromMemory(zip));
  EXPECT_EQ(errors_.size(), 1u);
}

// Every entry within its own limits, the whole past the bundle's: refused when
// opened, from memory and from a cached file alike, before any asset is read.
TEST_F(BundlesTest, BundlesUnpackingPastTheTotalLimitAreRefused) {
  // The limit is 1048576 bytes. Four assets of 307200 make 1228800 and are refused; three make
  // 921600 and load. The setting is static, so it is put back at the end for the tests that
  // follow.
  AssetBundle::SetMaxUnpackedBytes(1 << 20);
  const std::string big(300 << 10, 'z');  // deflates to almost nothing
  // Builds an index of assets a0, a1 and so on, each with its own entry or all naming e0. In the
  // shared case the entry counts once for each asset that names it, so four names reach 1228800
  // bytes too.
  auto index = [](int assets, bool one_entry) {
    std::string j = R"({"name": "bomb", "assets": {)";
    for (int i = 0; i < assets; ++i)
      j += (i ? ", " : "") + std::string("\"a") + std::to_string(i) + "\": \"e" + std::to_string(one_entry ? 0 : i) +
           '"';
    return j + "}}";
  };
  struct Row {
    const char* name;
    int assets;
    int entries;
    bool loads;
  } rows[] = {
      {"four entries of 300 KiB", 4, 4, false},
      {"one entry named by four assets", 4, 1, false},
      {"three entries of 300 KiB", 3, 3, true},
  };
  const std::string refusal = "its assets unpack to more than the limit of 1048576 bytes";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    errors_.clear();
    std::vector<std::pair<std::string, std::string>> entries{{"index.json", index(row.assets, row.entries == 1)}};
    for (int i = 0; i < row.entries; ++i) entries.emplace_back("e" + std::to_string(i), big);
    Bytes zip = RawZip(dir_, entries, ZIP_CM_DEFLATE);
    // Shows that the archive itself is tiny, so the refusal must come from the unpacked total and
    // not from the file size.
    ASSERT_LT(zip.size(), 20000u);
    std::string why;
    // The reason is also handed back through `why`, which stays empty on success.
    auto b = AssetBundle::LoadFromMemory(zip, "memory", &why);
    EXPECT_EQ(static_cast<bool>(b), row.loads);
    EXPECT_EQ(why, row.loads ? "" : refusal);
    WriteAll(dir_ / "cached", std::string(zip.begin(), zip.end()));
    EXPECT_EQ(static_cast<bool>(AssetBundle::LoadFromFile(dir_ / "cached")), row.loads);
    if (!row.loads) {
      // One error from the load from memory and one from the load from file.
      ASSERT_EQ(errors_.size(), 2u);
      EXPECT_EQ(errors_[1], "AssetBundle: " + (dir_ / "cached").string() + " is not a valid bundle: " + refusal);
    }
  }
  AssetBundle::SetMaxUnpackedBytes(0);  // back to the default
  EXPECT_EQ(AssetBundle::max_unpacked_bytes(), AssetBundle::kDefaultMaxUnpackedBytes);
}

TEST_F(BundlesTest, ManifestsOfManyBundlesKeepOrderAndLastHash) {
  // The benchmark holds the time of this size; here the result.
  std::string json = R"({"bundles": [)";
  // Every name occurs twice, 50000 entries apart. b7 comes at i = 7 and i = 50007 with hash i + 1,
  // so the later entry leaves 50008, while its place in the order is that of the first.
  for (int i = 0; i < 100000; ++i)
    json += std::string(i ? "," : "") + R"({"name": "b)" + std::to_string(i % 50000) + R"(", "hash": ")" +
            Hash128(0, 0, 0, static_cast<uint32_t>(i + 1)).ToString() + "\"}";
  auto m = BundleManifest::FromJson(json + "]}");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->size(), 50000u);
  EXPECT_EQ(m->GetAllAssetBundles()[49999], "b49999");
  EXPECT_EQ(m->GetAssetBundleHash("b7"), Hash128(0, 0, 0, 50008));
  EXPECT_FALSE(m->Contains("b50000"));
}

TEST_F(BundlesTest, UnsafeNamesAreRefused) {
  // Three assets are refused for the entry they point to, and "../sneaky" for its own name
  // although its entry is fine. Each logs an error, and the rest of the bundle stays usable.
  Bytes zip = RawZip(dir_, {{"index.json", R"({"name": "evil", "assets": {
                                 "up": "../outside.txt", "abs": "/etc/hostname", "back": "a\\b.txt",
                                 "../sneaky": "assets/ok.txt", "good": "assets/ok.txt"}})"},
                            {"../outside.txt", "outside"},
                            {"assets/ok.txt", "ok"}});
  auto b = AssetBundle::LoadFromMemory(zip);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->GetAllAssetNames(), std::vector<std::string>{"good"});
  EXPECT_EQ(errors_.size(), 4u);
  EXPECT_EQ(b->LoadAssetText("good"), "ok");
  for (const char* name : {"up", "../outside.txt", "../sneaky", "/etc/hostname"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(b->Contains(name));
    EXPECT_FALSE(b->LoadAssetBytes(name));
  }
  EXPECT_FALSE(fs::exists(dir_.parent_path() / "outside.txt"));

  // The writer refuses the same names as the reader's path check, so a bundle built here can't
  // contain an asset that would be dropped on loading.
  for (const char* bad : {"../x", "a/../b", "/abs", "a\\b", "C:/x", "", "a//b", "./a", "a\nb"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(IsSafeAssetPath(bad));
    BundleWriter w("w");
    EXPECT_FALSE(w.Add(bad, std::string("x")));
  }
  EXPECT_TRUE(IsSafeAssetPath("sprites/a.b.png"));
  // A file name is stricter than an asset path: it may not contain a folder.
  EXPECT_FALSE(IsSafeFileName("sprites/a.png"));
}

// A request does not report completion until AssetBundleAsync::Update runs. That is why
// on_complete can still be set after the request was returned without missing the call.
TEST_F(BundlesTest, AsyncLoadsCompleteOnNextUpdate) {
  Bytes bytes = TownBundle();
  WriteAll(dir_ / "town", std::string(bytes.begin(), bytes.end()));
  auto create = AssetBundleAsync::LoadFromFile(dir_ / "town");
  auto broken = AssetBundleAsync::LoadFromMemory(ToBytes("junk"));
  int calls = 0;
  create->on_complete = [&](AssetBundleCreateRequest& r) {
    ++calls;
    EXPECT_TRUE(r.bundle());
  };
  EXPECT_FALSE(create->is_done());
  EXPECT_EQ(create->progress(), 0.0f);
  AssetBundleAsync::Update();
  EXPECT_TRUE(create->is_done());
  EXPECT_EQ(create->progress(), 1.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(broken->is_done());
  // A failed load is done as well; the null bundle is what marks the failure.
  EXPECT_EQ(broken->bundle(), nullptr);

  auto asset = AssetBundleAsync::LoadAsset(create->bundle(), "hello");
  EXPECT_TRUE(asset->keep_waiting());
  AssetBundleAsync::Update();
  EXPECT_FALSE(asset->keep_waiting());
  EXPECT_EQ(asset->bytes(), ToBytes("hello"));
  // Another update must not call the callback of a finished request again.
  AssetBundleAsync::Update();
  EXPECT_EQ(calls, 1);
}

// A minimal Object for the factory below to return, so that the effect of Unload on loaded objects
// can be seen.
struct TextAsset : Object {
  std::string text;
};

TEST_F(BundlesTest, UnloadDestroysLoadedObjectsOnlyWhenAsked) {
  // Turns any asset into a TextAsset, ignoring its name and the requested type.
  AssetBundle::SetAssetFactory([](const std::string&, const std::vector<uint8_t>& bytes, std::type_index) -> Object* {
    auto* t = new TextAsset();
    t->text.assign(bytes.begin(), bytes.end());
    return t;
  });
  for (bool all : {true, false}) {
    SCOPED_TRACE(all);
    auto b = AssetBundle::LoadFromMemory(TownBundle());
    ASSERT_TRUE(b);
    Ref<TextAsset> t = b->LoadAsset<TextAsset>("hello");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->text, "hello");
    b->Unload(all);
    EXPECT_FALSE(b->is_loaded());
    // The Ref turns false once its object has been destroyed, so no dangling pointer is read here.
    EXPECT_EQ(static_cast<bool>(t), !all);
    // After Unload(false) the object outlives its bundle, and the caller has to destroy it.
    if (t) DestroyImmediate(t.get());
    errors_.clear();
    EXPECT_FALSE(b->LoadAssetBytes("hello"));
    EXPECT_EQ(errors_.size(), 1u);
  }
}

// An entry is identified by name and hash together: the same bytes under another name or another
// hash are a separate copy, and clearing works within one name.
TEST_F(BundlesTest, CacheKeepsVersionsByNameAndHash) {
  const Hash128 a(0, 0, 0, 1), b(0, 0, 0, 2);
  Bytes town = TownBundle();
  EXPECT_FALSE(BundleCache::IsCached("town", a));
  ASSERT_TRUE(BundleCache::Store("town", a, town));
  EXPECT_TRUE(BundleCache::IsCached("town", a));
  EXPECT_FALSE(BundleCache::IsCached("town", b));
  EXPECT_FALSE(BundleCache::IsCached("other", a));
  ASSERT_TRUE(BundleCache::Store("town", b, town));
  ASSERT_TRUE(BundleCache::Store("other", a, town));
  EXPECT_EQ(BundleCache::GetCachedVersions("town"), (std::vector<Hash128>{a, b}));
  auto loaded = BundleCache::Load("town", a);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->name(), "town");

  EXPECT_TRUE(BundleCache::ClearOtherVersions("town", b));
  EXPECT_EQ(BundleCache::GetCachedVersions("town"), std::vector<Hash128>{b});
  EXPECT_TRUE(BundleCache::IsCached("other", a));  // other names untouched
  EXPECT_TRUE(BundleCache::ClearAllVersions("town"));
  EXPECT_TRUE(BundleCache::GetCachedVersions("town").empty());
  EXPECT_TRUE(BundleCache::IsCached("other", a));
  EXPECT_TRUE(errors_.empty());

  // Nothing is stored without a version.
  EXPECT_FALSE(BundleCache::Store("town", Hash128(), town));
  // Unsafe names are refused and nothing lands outside the cache.
  for (const char* bad : {"../escape", "a/b", "a\\b", "..", ".", "", "/abs"}) {
    SCOPED_TRACE(bad);
    errors_.clear();
    EXPECT_FALSE(BundleCache::Store(bad, a, town));
    EXPECT_FALSE(BundleCache::IsCached(bad, a));
    EXPECT_FALSE(BundleCache::ClearAllVersions(bad));
    // The three calls on a bad name log two errors between them.
    EXPECT_EQ(errors_.size(), 2u);
  }
  EXPECT_FALSE(fs::exists(dir_ / "escape"));
  // Names such as "." or "" could resolve to the cache folder itself, so this checks that the
  // refused clears removed nothing.
  EXPECT_TRUE(fs::exists(dir_ / "cache" / "bundles" / "other"));

  // A damaged cached copy is dropped instead of counting as cached for ever.
  WriteAll(BundleCache::folder() / "other" / a.ToString(), "damaged");
  errors_.clear();
  // The file is there but can't be opened as a bundle. Load deletes it, so IsCached turns false
  // and a later request would download it again instead of failing on the same copy each time.
  EXPECT_EQ(BundleCache::Load("other", a), nullptr);
  EXPECT_FALSE(BundleCache::IsCached("other", a));
  EXPECT_EQ(errors_.size(), 2u);
}

// The name is the last path segment after the query and fragment are cut off. A host without a
// path, or a path that ends in a slash, has no such segment and gives an empty name.
TEST(BundleCacheNames, NameFromUrl) {
  EXPECT_EQ(BundleCache::NameFromUrl("https://cdn.example/LinuxBundles/5/town"), "town");
  EXPECT_EQ(BundleCache::NameFromUrl("https://cdn.example/a/town?v=2#x"), "town");
  EXPECT_EQ(BundleCache::NameFromUrl("https://cdn.example"), "");
  EXPECT_EQ(BundleCache::NameFromUrl("https://cdn.example/a/"), "");
  EXPECT_EQ(BundleCache::NameFromUrl("/local/path/voices"), "voices");
}

// Adds a local HTTP server with a good bundle, an invalid one and a response that is held back,
// plus counters for requests served and downloads completed.
class BundleDownloadTest : public BundlesTest {
 protected:
  void SetUp() override {
    // The base goes first: it points the cache at the temporary folder before any download can
    // store something.
    BundlesTest::SetUp();
    body_ = TownBundle();
    srv_.server.Get("/LinuxBundles/5/town", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      res.set_content(std::string(body_.begin(), body_.end()), "application/octet-stream");
    });
    srv_.server.Get("/LinuxBundles/5/junk", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      res.set_content("not a bundle", "application/octet-stream");
    });
    srv_.server.Get("/LinuxBundles/5/stall", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      // Holds the response back, so that a test can act while the transfer is still open.
      srv_.WaitAtGate();
      res.set_content("late", "text/plain");
    });
    srv_.Start();
    ASSERT_GT(srv_.port(), 0);
  }
  void TearDown() override {
    // The client stops before the server it talks to. The base class calls Http::Shutdown again,
    // so a second call must be harmless.
    Http::Shutdown();
    srv_.Stop();
    BundlesTest::TearDown();
  }
  // Sends one download and pumps it to the end. The order within a round matters: the response
  // arrives first, then its bytes go to the bundle work. After 1000 rounds it gives up and returns
  // the unfinished download, so a hang shows up as failed checks in the caller.
  std::shared_ptr<BundleDownload> Fetch(const std::string& name, Hash128 hash) {
    auto d = BundleDownload::Create(srv_.Url("/LinuxBundles/5/" + name), hash);
    d->on_complete = [this](BundleDownload&) { ++completions_; };
    d->Send();
    EXPECT_FALSE(d->is_done());                        // never completes inside Send
    for (int i = 0; i < 1000 && !d->is_done(); ++i) {  // a frame: network, then bundle work
      Http::Poll(10);
      Http::Update();
      AssetBundleAsync::Update();
    }
    return d;
  }

  test::LoopbackServer srv_;
  Bytes body_;
  // Atomic because the server's handlers raise it on their own threads while the test reads it.
  std::atomic<int> hits_{0};
  int completions_ = 0;
};

TEST_F(BundleDownloadTest, CachedVersionSkipsTheNetwork) {
  // The hashes are plain version labels chosen by the test, not computed from the body: the cache
  // looks up what the caller asks for.
  const Hash128 v1(0, 0, 0, 1), v2(0, 0, 0, 2);
  auto first = Fetch("town", v1);
  ASSERT_TRUE(first->bundle());
  EXPECT_FALSE(first->from_cache());
  EXPECT_EQ(first->result(), HttpResult::Success);
  EXPECT_EQ(first->progress(), 1.0f);
  EXPECT_EQ(first->response_code(), 200);
  EXPECT_EQ(first->GetResponseHeader("content-length"), std::to_string(body_.size()));
  EXPECT_EQ(first->bundle()->LoadAssetText("hello"), "hello");
  EXPECT_EQ(hits_, 1);
  EXPECT_TRUE(BundleCache::IsCached("town", v1));

  auto again = Fetch("town", v1);
  ASSERT_TRUE(again->bundle());
  EXPECT_TRUE(again->from_cache());
  EXPECT_EQ(again->progress(), 1.0f);
  // Still 1: the second fetch never reached the server.
  EXPECT_EQ(hits_, 1);

  // A new version on the server: fetched again, both versions cached until the caller clears.
  body_ = TownBundle(" again");
  // The cache is keyed by hash, so only asking for v2 brings in the new body; v1 would still give
  // the old one.
  auto second = Fetch("town", v2);
  ASSERT_TRUE(second->bundle());
  EXPECT_FALSE(second->from_cache());
  EXPECT_EQ(second->bundle()->LoadAssetText("hello"), "hello again");
  EXPECT_EQ(hits_, 2);
  EXPECT_EQ(BundleCache::GetCachedVersions("town"), (std::vector<Hash128>{v1, v2}));
  // The fetch served from the cache calls on_complete too.
  EXPECT_EQ(completions_, 3);
  EXPECT_TRUE(errors_.empty());
}

TEST_F(BundleDownloadTest, FailuresAreNotCached) {
  const Hash128 v(0, 0, 0, 7);
  auto missing = Fetch("nothing-here", v);
  EXPECT_EQ(missing->result(), HttpResult::ProtocolError);
  EXPECT_EQ(missing->response_code(), 404);
  EXPECT_EQ(missing->bundle(), nullptr);
  EXPECT_LT(missing->progress(), 1.0f);
  EXPECT_FALSE(BundleCache::IsCached("nothing-here", v));

  auto junk = Fetch("junk", v);
  // The server answered with success, but a body that isn't a bundle still turns the result into a
  // failure, and nothing is cached.
  EXPECT_EQ(junk->result(), HttpResult::ProtocolError);
  EXPECT_EQ(junk->bundle(), nullptr);
  EXPECT_EQ(junk->error(), "invalid bundle data: Not a zip archive");

  // The body limit reaches the transfer.
  auto capped = BundleDownload::Create(srv_.Url("/LinuxBundles/5/town"), v);
  capped->set_max_bytes(16);
  capped->Send();
  // No bundle update in this loop: the transfer itself fails at 16 bytes, so the download is done
  // without any bundle work.
  for (int i = 0; i < 1000 && !capped->is_done(); ++i) {
    Http::Poll(10);
    Http::Update();
  }
  EXPECT_EQ(capped->result(), HttpResult::ProtocolError);
  EXPECT_EQ(capped->error(), "Response body larger than the limit of 16 bytes");
  EXPECT_FALSE(BundleCache::IsCached("junk", v));
  // Three failures so far but one logged error; otherwise the caller learns of them through
  // result() and error().
  EXPECT_EQ(errors_.size(), 1u);

  auto stalled = BundleDownload::Create(srv_.Url("/LinuxBundles/5/stall"), v);
  int calls = 0;
  stalled->on_complete = [&](BundleDownload&) { ++calls; };
  stalled->Send();
  // Waits until the server holds the request, so the abort hits a transfer in progress and not one
  // that hasn't started.
  ASSERT_TRUE(test::PumpUntil([&] { return srv_.stalled(); }));
  stalled->Abort();
  EXPECT_TRUE(stalled->is_done());
  EXPECT_EQ(stalled->result(), HttpResult::Aborted);
  // Abort sets the state at once but leaves the callback to the next update, so the callback
  // doesn't run inside the caller's own call to Abort.
  EXPECT_EQ(calls, 0);
  AssetBundleAsync::Update();
  Http::Update();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(BundleCache::IsCached("stall", v));
  // Only the two downloads made through Fetch count here; the others were created directly,
  // without its callback.
  EXPECT_EQ(completions_, 2);
}

TEST_F(BundlesTest, BuilderWritesBundlesAndManifest) {
  WriteAll(dir_ / "content/voices/en/hello.ogg", "OGG");
  WriteAll(dir_ / "content/voices/.hidden", "x");
  WriteAll(dir_ / "content/town/house.png", "PNG");
  // Each source folder becomes one bundle file in the output folder, and a further bundle, named
  // by the second argument, holds the manifest. The manifest keeps the order in which the bundles
  // were given.
  auto manifest = BuildBundles(dir_ / "out", "LinuxBundles",
                               {{"voices", dir_ / "content/voices"}, {"town", dir_ / "content/town"}});
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"voices", "town"}));
  // The manifest hash is taken over the finished bundle file, so any change in its bytes gives a
  // new version.
  for (const char* name : {"voices", "town"})
    EXPECT_EQ(manifest->GetAssetBundleHash(name), Hash128::Compute(ReadAll(dir_ / "out" / name))) << name;
  EXPECT_FALSE(manifest->GetAssetBundleHash("absent").is_valid());

  auto voices = AssetBundle::LoadFromFile(dir_ / "out/voices");
  ASSERT_TRUE(voices);
  // Asset names are relative to the bundle's folder, and the hidden file is left out.
  EXPECT_EQ(voices->GetAllAssetNames(), std::vector<std::string>{"en/hello.ogg"});

  auto mb = AssetBundle::LoadFromFile(dir_ / "out/LinuxBundles");
  ASSERT_TRUE(mb);
  EXPECT_EQ(mb->name(), "LinuxBundles");
  EXPECT_TRUE(mb->Contains("AssetBundleManifest"));
  auto read = BundleManifest::LoadFrom(*mb);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->GetAllAssetBundles(), manifest->GetAllAssetBundles());
  EXPECT_EQ(read->GetAssetBundleHash("town"), manifest->GetAssetBundleHash("town"));

  // Rebuilding the same content gives the same bytes, so caches stay valid.
  ASSERT_TRUE(BuildBundles(dir_ / "out2", "LinuxBundles", {{"town", dir_ / "content/town"}}));
  // Equal bytes give equal hashes, so a rebuild without changes doesn't make clients download
  // again.
  EXPECT_EQ(ReadAll(dir_ / "out2/town"), ReadAll(dir_ / "out/town"));
  EXPECT_TRUE(errors_.empty());

  // A bad bundle name or a missing source folder fails the whole build, and no manifest is left
  // behind that would list bundles which were never built.
  EXPECT_FALSE(BuildBundles(dir_ / "out3", "LinuxBundles", {{"../town", dir_ / "content/town"}}));
  EXPECT_FALSE(BuildBundles(dir_ / "out3", "LinuxBundles", {{"town", dir_ / "content/none"}}));
  EXPECT_FALSE(fs::exists(dir_ / "town"));
  EXPECT_FALSE(fs::exists(dir_ / "out3/LinuxBundles"));
}

// Adding a name again replaces its hash but keeps its position, and the order survives the round
// trip through JSON.
TEST_F(BundlesTest, ManifestJson) {
  BundleManifest m;
  m.Add("zeta", Hash128(0, 0, 0, 1));
  m.Add("alpha", Hash128(0, 0, 0, 2));
  m.Add("zeta", Hash128(0, 0, 0, 3));  // new hash, same place
  auto back = BundleManifest::FromJson(m.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetAllAssetBundles(), (std::vector<std::string>{"zeta", "alpha"}));
  EXPECT_EQ(back->GetAssetBundleHash("zeta"), Hash128(0, 0, 0, 3));
  // Fixes the written layout as well: name before hash, one field per line.
  EXPECT_NE(m.ToJson().find("\"name\": \"zeta\",\n      \"hash\""), std::string::npos) << m.ToJson();

  // Broken entries are skipped with one error each, here an unreadable hash and a plain number,
  // and the good entry is kept. Text whose overall shape is wrong gives no manifest at all.
  auto partial = BundleManifest::FromJson(
      R"({"bundles": [{"name": "a", "hash": "00000000000000000000000000000001"}, {"name": "b", "hash": "xyz"}, 5]})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->GetAllAssetBundles(), std::vector<std::string>{"a"});
  EXPECT_EQ(errors_.size(), 2u);
  for (const char* bad : {"", "[]", "{\"bundles\": 3}", "{"}) EXPECT_FALSE(BundleManifest::FromJson(bad)) << bad;
}

}  // namespace
