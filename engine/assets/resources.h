#pragma once
// The resource folder (content/Resources): assets loaded by path without
// extension, cached, with loaders per asset type that modules register.
//
//   auto* text = Resources::Load<TextAsset>("Texts/english");
//   auto settings = Resources::Load<VexoSettingsData>("ProjectSettings");  // a data asset
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine {

// Any text or binary file: .txt .json .xml .csv .bytes
class TextAsset : public Object {
 public:
  std::string text;
  const std::string& bytes() const { return text; }
};

// Base of settings data assets (".asset.json"): a registered type whose
// fields are read from the file.
class DataAsset : public Object {};

// Loads the asset at `file_path` (full path with extension); `resource_path`
// is what the caller asked for, used as the asset's name.
using AssetLoader = std::function<Object*(const std::string& file_path, const std::string& resource_path)>;
// Makes an asset from bytes (content bundles); `name` becomes the asset's name.
using BytesLoader = std::function<Object*(const std::string& name, const std::string& bytes)>;

class Resources {
 public:
  template <class T>
  static T* Load(const std::string& path) {
    return dynamic_cast<T*>(LoadRaw(path, typeid(T), Kind<T>()));
  }
  // Every asset of type T directly in `folder` (and below), in name order.
  template <class T>
  static std::vector<T*> LoadAll(const std::string& folder) {
    std::vector<T*> out;
    for (Object* o : LoadAllRaw(folder, typeid(T), Kind<T>()))
      if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
    return out;
  }
  template <class T>
  static void RegisterLoader(std::vector<std::string> extensions, AssetLoader loader) {
    RegisterLoaderRaw(typeid(T), std::move(extensions), std::move(loader));
  }
  template <class T>
  static void RegisterBytesLoader(BytesLoader loader) {
    RegisterBytesLoaderRaw(typeid(T), std::move(loader));
  }
  static void RegisterBytesLoaderRaw(std::type_index type, BytesLoader loader);
  // A scene replacing the others calls ReleaseUnused: each releaser gives back
  // what nothing used since the call before and can be made again (pixels
  // read from files); the cached assets themselves stay. Returns bytes freed.
  static void RegisterReleaser(std::function<size_t()> releaser);
  static size_t ReleaseUnused();
  // An asset of `type` made from bytes; null with an error line when no loader takes the type.
  static Object* CreateFromBytes(const std::string& name, const std::string& bytes, std::type_index type);
  // Whether a file exists for the path (any registered extension of T).
  template <class T>
  static bool Exists(const std::string& path) {
    return !FindFile(path, typeid(T), Kind<T>()).empty();
  }

  static void SetRoot(std::string root);  // the content folder; Resources/ below it
  static const std::string& root();
  static std::string resources_folder();
  // Drops the cache, destroying what it loaded (engine shutdown).
  static void UnloadAll();
  // Adds an asset made elsewhere (bundles) under a path, owned by the cache.
  static void Add(const std::string& path, std::type_index type, Object* asset);

  enum class AssetKind { Plain, Data };
  // Untyped load for scene data fields.
  static Object* LoadRawForField(const std::string& path, std::type_index type, bool data) {
    return LoadRaw(path, type, data ? AssetKind::Data : AssetKind::Plain);
  }

 private:
  template <class T>
  static constexpr AssetKind Kind() {
    return std::is_base_of_v<DataAsset, T> ? AssetKind::Data : AssetKind::Plain;
  }
  static Object* LoadRaw(const std::string& path, std::type_index type, AssetKind kind);
  static std::vector<Object*> LoadAllRaw(const std::string& folder, std::type_index type, AssetKind kind);
  static void RegisterLoaderRaw(std::type_index type, std::vector<std::string> ext, AssetLoader loader);
  static std::string FindFile(const std::string& path, std::type_index type, AssetKind kind);
};

// Reads a whole file; false when it cannot be read.
bool ReadFile(const std::string& path, std::string& out);

}  // namespace engine
