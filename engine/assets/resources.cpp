/*
 * Turns a resource path without extension, plus a requested type, into a cached object. FindFile
 * chooses the candidate extensions from the type and probes the disk; LoadRaw asks the cache
 * first, then passes the found file to LoadData, the plain text read or a registered loader.
 * LoadAllRaw reduces a folder walk to names and sends them through the same LoadRaw, so both share
 * one cache. The state lives in a single function-local object without a lock. A type's loader has
 * to be registered before its files can be found, since the extensions come with it.
 */
#include "engine/assets/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <unordered_map>

#include "engine/core/log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
struct Loader {
  std::vector<std::string> extensions;
  AssetLoader load;
};
struct State {
  std::string root = "content";
  std::unordered_map<std::type_index, Loader> loaders;
  std::unordered_map<std::type_index, BytesLoader> bytes_loaders;
  // Keyed by path and type together, so one path loaded as two types gives two separate objects.
  std::map<std::pair<std::string, std::type_index>, Ref<Object>> cache;
  std::vector<Object*> owned;
  // Paths already reported as missing, which keeps a load repeated each frame from flooding the
  // log.
  std::set<std::string> warned;
  std::vector<std::function<size_t()>> releasers;
};
// Built on first use, so registrations that run during static initialization in other source files
// find it ready.
State& S() {
  static State s;
  return s;
}

// FindFile takes the first match, so with both "a.txt" and "a.json" present, path "a" reads the
// .txt.
const std::vector<std::string> kTextExt = {".txt", ".json", ".xml", ".csv", ".bytes"};

// A resource path stays inside the resource folder.
bool SafePath(const std::string& p) {
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string::npos) return false;
  // Compares whole path components: "a/../b" is refused while "a..b" passes.
  for (auto& part : fs::path(p))
    if (part == "..") return false;
  return true;
}

// A registered object type without a loader of its own (a mesh, say) reads
// its fields from ".asset.json" like a data asset.
bool IsPlainRecord(std::type_index type) {
  // These types have file formats of their own, so a JSON record must not shadow them.
  if (type == typeid(TextAsset) || S().loaders.count(type)) return false;
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!info) return false;
  if (info->make_object) return true;
  // An abstract data asset type: its files name one of its kinds.
  for (const TypeInfo* t : TypeRegistry::All())
    if (t->make_object && t != info && t->IsA(info)) return true;
  return false;
}

// A data asset may name its own type ("type": "Registered") when that type is
// the requested one or derives from it, so fields of an abstract asset type
// can hold any of its kinds.
Object* LoadData(const std::string& file, const std::string& resource_path, std::type_index type) {
  const TypeInfo* info = TypeRegistry::Find(type);
  std::string text;
  if (!ReadFile(file, text)) return nullptr;
  // With exceptions off, malformed text yields a discarded value, which the is_object tests below
  // treat as no object.
  Json j = Json::parse(text, nullptr, false);
  if (info && j.is_object() && j.contains("type") && j["type"].is_string()) {
    const TypeInfo* named = TypeRegistry::Find(j["type"].get<std::string>());
    if (named && named->IsA(info)) {
      info = named;
    } else {
      Log::Error("Data asset '" + resource_path + "' names type '" + j["type"].get<std::string>() +
                 "', which is not a " + info->name);
      return nullptr;
    }
    // The type name has done its work here and is not a field, so it is removed before ReadFields
    // sees the object.
    j.erase("type");
  }
  // An abstract type whose file names no concrete kind ends here, as there is nothing to
  // construct.
  if (!info || !info->make_object) {
    Log::Error("No registered data asset type for " + resource_path);
    return nullptr;
  }
  Object* o = info->make_object();
  o->set_name(resource_path);
  // A broken file still yields an object with default fields. LoadRaw caches it like a good one,
  // so the error is not repeated on each load.
  if (j.is_discarded() || !j.is_object()) {
    Log::Error("Data asset '" + resource_path + "' is not a JSON object; using defaults");
    return o;
  }
  FieldContext ctx;
  ctx.where = "asset '" + resource_path + "'";
  TypeRegistry::ReadFields(*info, o, j, ctx);
  // Fixups collected while reading run only once the fields have been read.
  for (auto& f : ctx.fixups) f();
  return o;
}
}  // namespace

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  // An empty file counts as read: out becomes an empty string and the result is true.
  std::ostringstream ss;
  ss << f.rdbuf();
  out = ss.str();
  return true;
}

void Resources::SetRoot(std::string root) { S().root = std::move(root); }
const std::string& Resources::root() { return S().root; }
std::string Resources::resources_folder() { return (fs::path(S().root) / "Resources").string(); }

void Resources::RegisterLoaderRaw(std::type_index type, std::vector<std::string> ext, AssetLoader loader) {
  // Registering a type again replaces its earlier loader and extensions.
  S().loaders[type] = {std::move(ext), std::move(loader)};
}

std::string Resources::FindFile(const std::string& path, std::type_index type, AssetKind kind) {
  if (!SafePath(path)) return {};
  fs::path base = fs::path(resources_folder()) / path;
  std::vector<std::string> exts;
  if (kind == AssetKind::Data || IsPlainRecord(type))
    exts = {".asset.json"};
  else if (type == typeid(TextAsset))
    exts = kTextExt;
  else if (auto it = S().loaders.find(type); it != S().loaders.end())
    exts = it->second.extensions;
  for (auto& e : exts) {
    fs::path p = base;
    // Appends to the file name instead of replacing an extension, so "v1.2" becomes "v1.2.txt" and
    // keeps its ".2".
    p += e;
    // The error_code overload makes a failed lookup count as no file instead of throwing.
    std::error_code ec;
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

Object* Resources::LoadRaw(const std::string& path, std::type_index type, AssetKind kind) {
  auto& s = S();
  auto key = std::make_pair(path, type);
  if (auto it = s.cache.find(key); it != s.cache.end()) {
    // The cached Ref can be empty once its object is gone; the entry is then dropped and the file
    // loaded afresh.
    if (Object* o = it->second.get()) return o;
    s.cache.erase(it);
  }
  std::string file = FindFile(path, type, kind);
  if (file.empty()) {
    if (s.warned.insert(path).second) Log::Warning("Resource not found: " + path);
    return nullptr;
  }
  Object* o = nullptr;
  // Loaders come from other modules, so their exceptions end here and turn into a null result with
  // an error line.
  try {
    if (kind == AssetKind::Data || IsPlainRecord(type)) {
      o = LoadData(file, path, type);
    } else if (type == typeid(TextAsset)) {
      auto* t = new TextAsset();
      if (!ReadFile(file, t->text)) Log::Error("Cannot read " + file);
      o = t;
    } else if (auto it = s.loaders.find(type); it != s.loaders.end()) {
      o = it->second.load(file, path);
    }
  } catch (const std::exception& e) {
    Log::Error("Loading resource '" + path + "' failed: " + e.what());
    o = nullptr;
  }
  if (!o) return nullptr;
  if (o->name().empty()) o->set_name(path);
  // Only a successful load is cached, so a failed one reads the file again next time. From here on
  // UnloadAll is responsible for the object.
  s.cache[key] = o;
  s.owned.push_back(o);
  return o;
}

std::vector<Object*> Resources::LoadAllRaw(const std::string& folder, std::type_index type, AssetKind kind) {
  std::vector<Object*> out;
  // An empty folder is allowed and means the whole resources folder, although SafePath refuses
  // empty paths.
  if (!folder.empty() && !SafePath(folder)) return out;
  fs::path dir = fs::path(resources_folder()) / folder;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  // Names relative to the resources folder come from the walk itself: the
  // folder's own name, then each entry's path below it (no per-file
  // canonical paths, which read every link on the way).
  std::string prefix = fs::path(folder).lexically_normal().generic_string();
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  if (prefix == ".") prefix.clear();
  if (!prefix.empty()) prefix += '/';
  std::string base = dir.generic_string();
  // The trailing slash makes the cut below start at the entry's own name. For folder "Texts",
  // "content/Resources/Texts/en/a.txt" loses "content/Resources/Texts/" and becomes
  // "Texts/en/a.txt".
  if (!base.ends_with('/')) base += '/';
  // The set sorts the names and merges files that differ only by extension, so "a.txt" and
  // "a.json" give one "a".
  std::set<std::string> names;
  for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
       it.increment(ec)) {
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    // The walk's paths are `dir` joined with the entry's path below it.
    std::string path = it->path().generic_string();
    std::string stem = path.starts_with(base) ? prefix + path.substr(base.size())
                                              : fs::relative(it->path(), resources_folder()).generic_string();
    // Strip the extension (".asset.json" counts as one).
    if (stem.size() > 11 && stem.ends_with(".asset.json"))
      stem.resize(stem.size() - 11);
    else if (auto dot = stem.rfind('.'); dot != std::string::npos && dot > stem.rfind('/') + 1)
      stem.resize(dot);
    // "Texts/en.txt" has become "Texts/en" by now, while "Texts/.hidden" keeps its name because
    // its dot comes first. Without a slash, npos + 1 wraps to 0, so the same test works at the top
    // level.
    names.insert(std::move(stem));
  }
  for (auto& n : names) {
    // Checked before LoadRaw so that files of other types in the folder are passed over without a
    // "not found" warning.
    if (FindFile(n, type, kind).empty()) continue;
    if (Object* o = LoadRaw(n, type, kind)) out.push_back(o);
  }
  return out;
}

void Resources::RegisterBytesLoaderRaw(std::type_index type, BytesLoader loader) {
  S().bytes_loaders[type] = std::move(loader);
}

void Resources::RegisterReleaser(std::function<size_t()> releaser) { S().releasers.push_back(std::move(releaser)); }

size_t Resources::ReleaseUnused() {
  size_t freed = 0;
  for (auto& release : S().releasers) freed += release();
  return freed;
}

// The result is neither cached nor owned here; the caller keeps it or hands it to Add.
Object* Resources::CreateFromBytes(const std::string& name, const std::string& bytes, std::type_index type) {
  auto& s = S();
  Object* o = nullptr;
  try {
    if (type == typeid(TextAsset)) {
      auto* t = new TextAsset();
      t->text = bytes;
      o = t;
    } else if (auto it = s.bytes_loaders.find(type); it != s.bytes_loaders.end()) {
      o = it->second(name, bytes);
    } else {
      Log::Error("No loader makes '" + name + "' from bytes");
      return nullptr;
    }
  } catch (const std::exception& e) {
    Log::Error("Making '" + name + "' from bytes failed: " + e.what());
    return nullptr;
  }
  if (o && o->name().empty()) o->set_name(name);
  return o;
}

void Resources::Add(const std::string& path, std::type_index type, Object* asset) {
  if (!asset) return;
  auto& s = S();
  // Replaces an entry under the same key. The displaced object stays in the owned list until
  // UnloadAll.
  s.cache[{path, type}] = asset;
  s.owned.push_back(asset);
}

void Resources::UnloadAll() {
  auto& s = S();
  // Moved to a local first, so that a load or Add during destruction cannot grow the vector being
  // walked.
  auto owned = std::move(s.owned);
  s.owned.clear();
  s.cache.clear();
  s.warned.clear();
  for (Object* o : owned)
    if (Object::Find(o->id()) == o) DestroyNow(o);
}

VEXO_REGISTER(TextAsset, void) {}
VEXO_REGISTER(DataAsset, void) {}

// Scene data names assets by resource path; the loader picks the type's loader.
[[maybe_unused]] static const bool kFieldLoader = [] {
  SetAssetFieldLoader([](const std::string& path, std::type_index type) -> Object* {
    const TypeInfo* info = TypeRegistry::Find(type);
    bool data = false;
    // Only a runtime type is known here, so the base chain is walked to find what Kind<T>()
    // decides at compile time for typed loads.
    for (const TypeInfo* t = info; t; t = t->base_type())
      if (t->type == typeid(DataAsset)) data = true;
    return Resources::LoadRawForField(path, type, data);
  });
  return true;
}();

}  // namespace engine
