#pragma once
// A loaded scene: a name, a build index and its root objects in order.
// The scene manager (engine/scene) loads and unloads them; this list is the
// source of truth for "which scenes exist" and "which is active".
#include <string>
#include <vector>

namespace engine {

class SceneObject;

class Scene {
 public:
  Scene(std::string name, int build_index, std::string path);
  ~Scene();
  const std::string& name() const { return name_; }
  int build_index() const { return build_index_; }
  const std::string& path() const { return path_; }
  int handle() const { return handle_; }
  bool is_loaded() const { return loaded_; }
  bool is_persistent() const { return persistent_; }
  const std::vector<SceneObject*>& root_objects() const {
    if (root_holes_) CompactRoots();
    return roots_;
  }
  int root_count() const { return static_cast<int>(root_objects().size()); }

  // All scenes in load order (the persistent one is not among them).
  static const std::vector<Scene*>& Loaded();
  static Scene* Active();
  static void SetActive(Scene* s);
  // Kept across scene loads; created on first use.
  static Scene* Persistent();
  static Scene* FindByHandle(int handle);
  // Destroys every object of every scene (engine shutdown).
  static void DestroyAll();

  // Scene manager use.
  void set_loaded(bool l) { loaded_ = l; }
  static Scene* Add(std::string name, int build_index, std::string path);
  static void Remove(Scene* s);  // destroys its objects first
  void DestroyObjects();

 private:
  friend class SceneObject;
  friend class Transform;
  // Like a transform's children: removal leaves a hole, closed on the next read.
  void AddRoot(SceneObject* o);
  void RemoveRoot(SceneObject* o);
  void CompactRoots() const;
  std::string name_;
  int build_index_;
  std::string path_;
  int handle_;
  bool loaded_ = false;
  bool persistent_ = false;
  mutable std::vector<SceneObject*> roots_;
  mutable size_t root_holes_ = 0;
};

}  // namespace engine
