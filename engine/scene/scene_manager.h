#pragma once
// The scene manager: the build list, loading by name or build index (single
// or additive, asynchronous with progress and held activation), unloading,
// empty scenes made at run time, and the loaded/unloaded/active-changed notices.
//
// Loads progress in phase 3 of the frame: the first frame reads the scene
// (progress 0.9); activation happens in that frame or a later one once
// allow_scene_activation is true: a single load unloads the other scenes
// (unloaded notices), builds the new scene's objects and runs their
// Awake/OnEnable, makes it active, then raises the loaded notice.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/delegate.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class AsyncOperation {
 public:
  AsyncOperation();
  ~AsyncOperation();
  float progress() const { return progress_; }
  bool is_done() const { return done_; }
  bool allow_scene_activation = true;
  int priority = 0;
  Event<AsyncOperation*> completed;
  // The loaded scene, looked up by its handle: null before activation and
  // once that scene has been unloaded (handles are never reused).
  Scene* scene() const { return scene_handle_ ? Scene::FindByHandle(scene_handle_) : nullptr; }

 private:
  friend class SceneManager;
  enum class Kind { Load, Unload } kind_ = Kind::Load;
  std::string name_;
  int build_index_ = -1;
  LoadSceneMode mode_ = LoadSceneMode::Single;
  std::unique_ptr<Json> doc_;  // the scene data while it waits for activation
  bool read_ = false;
  float progress_ = 0;
  bool done_ = false;
  int scene_handle_ = 0;
  int unload_handle_ = 0;
};

class SceneManager {
 public:
  // content/build.json: {"scenes": ["InitScene", "MainMenu", ...]}
  static bool LoadBuildList(const std::string& content_root);
  static const std::vector<std::string>& build_scenes();
  static int BuildIndexOf(const std::string& name);  // -1 when not in the build
  static bool IsInBuild(const std::string& name) { return BuildIndexOf(name) >= 0; }
  static int scene_count_in_build() { return static_cast<int>(build_scenes().size()); }

  // Loads at once (used for the start scene and by tests).
  static Scene* LoadSceneNow(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  // Loads from scene data given inline (tests).
  static Scene* LoadSceneFromJson(const Json& doc, const std::string& name, LoadSceneMode mode);
  // Queued; completes in a later frame. Null (with an error line) when the scene is not in the build.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int build_index, LoadSceneMode mode = LoadSceneMode::Single);
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
    LoadSceneAsync(name, mode);
  }
  static void LoadScene(int build_index, LoadSceneMode mode = LoadSceneMode::Single) {
    LoadSceneAsync(build_index, mode);
  }
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene* scene);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  static Scene* CreateScene(const std::string& name);
  // Queued like a single load, but of an empty scene that is not in the
  // build (build index -1): the other scenes are unloaded, the new one
  // becomes active (new objects go into it) and the loaded notice follows.
  static std::shared_ptr<AsyncOperation> LoadEmptySceneAsync(const std::string& name);

  static Scene* GetActiveScene() { return Scene::Active(); }
  static bool SetActiveScene(Scene* s);
  static Scene* GetSceneByName(const std::string& name);
  static Scene* GetSceneByBuildIndex(int index);
  static Scene* GetSceneAt(int i);
  static int scene_count() { return static_cast<int>(Scene::Loaded().size()); }

  static Event<Scene*, LoadSceneMode>& scene_loaded();
  static Event<Scene*>& scene_unloaded();
  static Event<Scene*, Scene*>& active_scene_changed();  // previous (may be null), new

  // Phase 3.
  static void Update();
  static bool loading();
  static void Reset();

 private:
  static bool ReadScene(const std::string& name, Json& out);
  static Scene* Activate(const std::string& name, int build_index, const Json& doc, LoadSceneMode mode);
  static void Unload(Scene* s);
};

}  // namespace engine
