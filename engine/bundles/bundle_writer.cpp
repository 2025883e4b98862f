/*
 * Turns named byte blobs into a zip archive in memory and puts archives on disk, one for each
 * source folder plus a last one that lists their hashes. AddFolder feeds files to Add, which
 * checks names; Build serialises the collected assets with libzip, and WriteAtomic moves the bytes
 * into place. BuildBundles drives these steps and hashes the same bytes it wrote, so a manifest
 * hash covers the whole archive, index included. Failures are passed upward as false or nullopt.
 */
#include "engine/bundles/bundle_writer.h"

#include <zip.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/bundles/asset_bundle.h"
#include "engine/bundles/hash128.h"
#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// 2010-01-01 00:00 in DOS form, for every entry: builds must not depend on the clock.
constexpr zip_uint16_t kDosDate = ((2010 - 1980) << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

bool ReadFile(const fs::path& path, std::vector<uint8_t>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}
}  // namespace

bool BundleWriter::Add(const std::string& asset_name, std::vector<uint8_t> bytes) {
  if (!IsSafeAssetPath(asset_name)) {
    Log::Error("BundleWriter: refused unsafe asset name '" + asset_name + "' in '" + name_ + "'");
    return false;
  }
  // Names stay unique, so the sort in Build has no ties and the entry order does not depend on the
  // order of Add calls.
  for (auto& [n, b] : assets_)
    if (n == asset_name) {
      Log::Error("BundleWriter: asset '" + asset_name + "' added twice to '" + name_ + "'");
      return false;
    }
  assets_.emplace_back(asset_name, std::move(bytes));
  return true;
}

bool BundleWriter::AddFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    Log::Error("BundleWriter: no folder " + folder.string());
    return false;
  }
  std::vector<fs::path> files;
  // Both the constructor and increment report through ec, so a listing error ends the loop and is
  // caught after it instead of passing for a shorter folder.
  for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    if (it->path().filename().string().starts_with(".")) {
      // Skipping the entry alone would still descend into it: ".git/config" would be packed, since
      // its own file name has no leading dot.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files.push_back(it->path());
  }
  if (ec) {
    Log::Error("BundleWriter: cannot list " + folder.string() + ": " + ec.message());
    return false;
  }
  std::sort(files.begin(), files.end());
  bool ok = true;
  for (auto& f : files) {
    std::vector<uint8_t> bytes;
    if (!ReadFile(f, bytes)) {
      Log::Error("BundleWriter: cannot read " + f.string());
      ok = false;
      continue;
    }
    // Add stands left of && so that it runs even after an earlier failure, and one pass logs the
    // problems of all files.
    ok = Add(f.lexically_relative(folder).generic_string(), std::move(bytes)) && ok;
  }
  return ok;
}

std::optional<std::vector<uint8_t>> BundleWriter::Build() const {
  auto sorted = assets_;
  std::sort(sorted.begin(), sorted.end(), [](auto& a, auto& b) { return a.first < b.first; });
  nlohmann::ordered_json index;
  index["name"] = name_;
  index["assets"] = nlohmann::ordered_json::object();
  for (auto& [n, b] : sorted) index["assets"][n] = EntryName(n);
  const std::string index_text = index.dump(2) + "\n";

  auto fail = [&](const std::string& why) -> std::optional<std::vector<uint8_t>> {
    Log::Error("BundleWriter: cannot build '" + name_ + "': " + why);
    return std::nullopt;
  };
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
  if (!out) return fail(zip_error_strerror(&err));
  // On success the archive owns `out`; on failure it stays with the caller, hence the free below.
  zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
  if (!za) {
    zip_source_free(out);
    return fail(zip_error_strerror(&err));
  }
  zip_source_keep(out);  // still needed after zip_close, to read the result back

  auto add = [&](const std::string& entry, const void* data, size_t size) {
    // The last argument 0 means libzip neither copies nor frees the data, so `sorted` and
    // `index_text` must live until zip_close has read them.
    zip_source_t* s = zip_source_buffer(za, data, size, 0);
    zip_int64_t idx = s ? zip_file_add(za, entry.c_str(), s, ZIP_FL_ENC_UTF_8) : -1;
    if (idx < 0) {
      // A successful zip_file_add takes over the source; after a failed one it is still ours to
      // free.
      if (s) zip_source_free(s);
      return false;
    }
    return zip_file_set_dostime(za, static_cast<zip_uint64_t>(idx), kDosTime, kDosDate, 0) == 0;
  };
  bool ok = add(AssetBundle::kIndexEntry, index_text.data(), index_text.size());
  // Stops at the first failure, so the error text read from `za` belongs to that entry.
  for (auto& [n, b] : sorted) ok = ok && add(EntryName(n), b.data(), b.size());
  if (!ok) {
    // Copied first, because the text belongs to `za` and dies with zip_discard.
    std::string why = zip_strerror(za);
    zip_discard(za);
    zip_source_free(out);
    return fail(why);
  }
  // The entries are read and compressed here, not in zip_file_add. A failed close leaves `za`
  // open, so it must still be discarded.
  if (zip_close(za) != 0) {
    std::string why = zip_strerror(za);
    zip_discard(za);
    zip_source_free(out);
    return fail(why);
  }

  std::vector<uint8_t> bytes;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_source_stat(out, &st) == 0 && zip_source_open(out) == 0) {
    bytes.resize(static_cast<size_t>(st.size));
    zip_int64_t n = zip_source_read(out, bytes.data(), st.size);
    zip_source_close(out);
    // A short or failed read empties the buffer, so the single check below covers stat, open and
    // read failures alike.
    if (n != static_cast<zip_int64_t>(st.size)) bytes.clear();
  }
  zip_source_free(out);
  if (bytes.empty()) return fail("cannot read the archive back");
  return bytes;
}

namespace {
bool WriteAtomic(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  fs::path tmp = file;
  tmp += ".tmp";
  {
    // The inner scope closes the stream before the rename, and the flush brings buffered write
    // errors into the stream state while they can still be reported.
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      Log::Error("BundleWriter: cannot write " + tmp.string());
      fs::remove(tmp, ec);
      return false;
    }
  }
  fs::rename(tmp, file, ec);
  if (ec) {
    Log::Error("BundleWriter: cannot write " + file.string() + ": " + ec.message());
    fs::remove(tmp, ec);
    return false;
  }
  return true;
}
}  // namespace

bool BundleWriter::WriteTo(const fs::path& file) const {
  auto bytes = Build();
  return bytes && WriteAtomic(file, *bytes);
}

std::optional<BundleManifest> BuildBundles(const fs::path& out_dir, const std::string& platform_folder,
                                           const std::vector<std::pair<std::string, fs::path>>& bundles) {
  bool ok = true;
  BundleManifest manifest;
  auto build = [&](const BundleWriter& w) -> std::optional<Hash128> {
    if (!IsSafeFileName(w.name())) {
      Log::Error("BundleWriter: refused unsafe bundle name '" + w.name() + "'");
      return std::nullopt;
    }
    auto bytes = w.Build();
    if (!bytes || !WriteAtomic(out_dir / w.name(), *bytes)) return std::nullopt;
    return Hash128::Compute(*bytes);
  };
  for (auto& [name, folder] : bundles) {
    // The manifest bundle is later written under platform_folder, so a bundle of that name would
    // be overwritten by it.
    if (name == platform_folder || manifest.Contains(name)) {
      Log::Error("BundleWriter: bundle name '" + name + "' used twice");
      ok = false;
      continue;
    }
    BundleWriter w(name);
    if (!w.AddFolder(folder)) {
      ok = false;
      continue;
    }
    auto hash = build(w);
    if (!hash) {
      ok = false;
      continue;
    }
    manifest.Add(name, *hash);
  }
  // The manifest is written only once each bundle has succeeded. After a failure, bundles already
  // written stay in out_dir.
  if (!ok) return std::nullopt;
  BundleWriter m(platform_folder);
  m.Add(BundleManifest::kAssetName, manifest.ToJson());
  if (!build(m)) return std::nullopt;
  return manifest;
}

}  // namespace engine
