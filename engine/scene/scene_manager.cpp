/*
 * Keeps the build list, a queue of pending operations and the scene notices in one shared state,
 * and turns scene names into built scenes. The asynchronous calls only queue an operation; Update
 * then works through the queue, passing loads through ReadScene and Activate in separate frames.
 * LoadSceneNow and LoadSceneFromJson skip the queue and reach Activate within the call.
 * LoadBuildList has to come before loads by name or index, as these are refused for scenes outside
 * the list.
 */
#include "engine/scene/scene_manager.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/scene/scene_loader.h"

namespace fs = std::filesystem;

namespace engine {
namespace {
struct State {
  std::string root = "content";
  std::vector<std::string> build;
  std::vector<std::shared_ptr<AsyncOperation>> ops;
  Event<Scene*, LoadSceneMode> loaded;
  Event<Scene*> unloaded;
  Event<Scene*, Scene*> active_changed;
};
State& S() {
  static State s;
  return s;
}

void LogNotInBuild(const std::string& name) {
  Log::Error("Scene '" + name +
             "' couldn't be loaded because it has not been added to the build settings or the AssetBundle has not "
             "been loaded.");
}
}  // namespace

// The document is allocated here so that Update and LoadEmptySceneAsync can dereference doc_
// without a null check.
AsyncOperation::AsyncOperation() : doc_(std::make_unique<Json>()) {}
AsyncOperation::~AsyncOperation() = default;

// The root and list are replaced before the file is read, so a failure leaves the new root with an
// empty list.
bool SceneManager::LoadBuildList(const std::string& content_root) {
  auto& s = S();
  s.root = content_root;
  s.build.clear();
  std::string text;
  if (!ReadFile((fs::path(content_root) / "build.json").string(), text)) {
    Log::Error("No build list at " + content_root + "/build.json");
    return false;
  }
  // The false argument turns parse exceptions off; bad text gives a discarded value instead.
  // contains is false for anything but an object, so the indexing after it cannot throw or insert
  // a key.
  Json j = Json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.contains("scenes") || !j["scenes"].is_array()) {
    Log::Error("The build list " + content_root + "/build.json is not valid");
    return false;
  }
  // Entries that are not strings take no index: ["A", 5, "B"] gives B build index 1.
  for (auto& n : j["scenes"])
    if (n.is_string()) s.build.push_back(n.get<std::string>());
  return true;
}

const std::vector<std::string>& SceneManager::build_scenes() { return S().build; }

int SceneManager::BuildIndexOf(const std::string& name) {
  auto& b = S().build;
  for (size_t i = 0; i < b.size(); ++i)
    if (b[i] == name) return static_cast<int>(i);
  return -1;
}

// Fails only when the file cannot be read. Invalid JSON is logged and replaced by an empty object
// list, so that load goes on with an empty scene.
bool SceneManager::ReadScene(const std::string& name, Json& out) {
  std::string text;
  std::string path = (fs::path(S().root) / "Scenes" / (name + ".scene.json")).string();
  if (!ReadFile(path, text)) {
    Log::Error("Cannot read scene file " + path);
    return false;
  }
  out = Json::parse(text, nullptr, false);
  if (out.is_discarded()) {
    Log::Error("Scene file " + path + " is not valid JSON");
    out = Json{{"objects", Json::array()}};
  }
  return true;
}

// The notice goes out after the objects are destroyed but before the scene is removed, so handlers
// still receive a registered scene. Null is accepted because a queued unload may find its scene
// already gone.
void SceneManager::Unload(Scene* s) {
  if (!s) return;
  s->DestroyObjects();
  s->set_loaded(false);
  S().unloaded(s);
  Scene::Remove(s);
}

Scene* SceneManager::Activate(const std::string& name, int build_index, const Json& doc, LoadSceneMode mode) {
  Scene* previous = Scene::Active();
  if (mode == LoadSceneMode::Single) {
    // A copy, because Unload removes scenes from the registry during the loop.
    std::vector<Scene*> old = Scene::Loaded();
    for (Scene* s : old) Unload(s);
    // The old active scene has just been removed, so the active-changed notice must not carry its
    // pointer.
    previous = nullptr;
    // What the scenes before the last one used goes; the last one's stays, as
    // persistent objects and the next scene often share it.
    Resources::ReleaseUnused();
  }
  Scene* scene = Scene::Add(name, build_index, (fs::path(S().root) / "Scenes" / (name + ".scene.json")).string());
  // New objects go into the scene being built.
  Scene* keep_active = Scene::Active();
  Scene::SetActive(scene);
  BuildObjects(doc, scene, nullptr, "scene '" + name + "'");
  if (mode == LoadSceneMode::Single) {
    Time::MarkLevelLoaded();
    S().active_changed(previous, scene);
  } else {
    // An additive load gives the active role back to the scene that had it; the new scene keeps it
    // only when there was none.
    Scene::SetActive(keep_active ? keep_active : scene);
  }
  S().loaded(scene, mode);
  return scene;
}

// Reads before activating, so an unknown name or unreadable file returns null with the current
// scenes untouched.
Scene* SceneManager::LoadSceneNow(const std::string& name, LoadSceneMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    LogNotInBuild(name);
    return nullptr;
  }
  Json doc;
  if (!ReadScene(name, doc)) return nullptr;
  return Activate(name, index, doc, mode);
}

// Skips the build check; a name outside the list simply gets build index -1.
Scene* SceneManager::LoadSceneFromJson(const Json& doc, const std::string& name, LoadSceneMode mode) {
  return Activate(name, BuildIndexOf(name), doc, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  int index = BuildIndexOf(name);
  if (index < 0) {
    LogNotInBuild(name);
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = name;
  op->build_index_ = index;
  op->mode_ = mode;
  S().ops.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int build_index, LoadSceneMode mode) {
  auto& b = S().build;
  if (build_index < 0 || build_index >= static_cast<int>(b.size())) {
    Log::Error("Scene with build index " + std::to_string(build_index) +
               " couldn't be loaded because it has not been added to the build settings.");
    return nullptr;
  }
  return LoadSceneAsync(b[build_index], mode);
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene* scene) {
  if (!scene || !scene->is_loaded()) return nullptr;
  auto op = std::make_shared<AsyncOperation>();
  op->kind_ = AsyncOperation::Kind::Unload;
  // Keeps the handle, not the pointer, since an earlier operation in the queue may unload this
  // scene first.
  op->unload_handle_ = scene->handle();
  op->name_ = scene->name();
  S().ops.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadEmptySceneAsync(const std::string& name) {
  auto op = std::make_shared<AsyncOperation>();
  op->name_ = name;
  *op->doc_ = Json{{"objects", Json::array()}};
  // Marked as read so Update goes straight to activation and never looks for a scene file.
  op->read_ = true;
  S().ops.push_back(op);
  return op;
}

// The new scene is registered without becoming active.
Scene* SceneManager::CreateScene(const std::string& name) {
  if (GetSceneByName(name)) {
    Log::Error("A scene named '" + name + "' already exists");
    return nullptr;
  }
  return Scene::Add(name, -1, "");
}

bool SceneManager::SetActiveScene(Scene* s) {
  if (!s || !s->is_loaded() || s->is_persistent()) return false;
  Scene* prev = Scene::Active();
  // Choosing the scene that is already active succeeds without a notice.
  if (prev == s) return true;
  Scene::SetActive(s);
  S().active_changed(prev, s);
  return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
  for (Scene* s : Scene::Loaded())
    if (s->name() == name) return s;
  return nullptr;
}

Scene* SceneManager::GetSceneByBuildIndex(int index) {
  for (Scene* s : Scene::Loaded())
    if (s->build_index() == index) return s;
  return nullptr;
}

Scene* SceneManager::GetSceneAt(int i) {
  auto& l = Scene::Loaded();
  return i >= 0 && i < static_cast<int>(l.size()) ? l[i] : nullptr;
}

Event<Scene*, LoadSceneMode>& SceneManager::scene_loaded() { return S().loaded; }
Event<Scene*>& SceneManager::scene_unloaded() { return S().unloaded; }
Event<Scene*, Scene*>& SceneManager::active_scene_changed() { return S().active_changed; }

bool SceneManager::loading() { return !S().ops.empty(); }

void SceneManager::Update() {
  auto& s = S();
  if (s.ops.empty()) return;
  // Operations complete in request order; a held activation holds those after it.
  auto ops = s.ops;
  // Walks a copy, since finished operations leave s.ops and handlers may queue more; those wait
  // for the next Update. With a load of A and then an unload of B queued, one call reads A and the
  // next activates A and unloads B.
  for (auto& op : ops) {
    if (op->kind_ == AsyncOperation::Kind::Unload) {
      Unload(Scene::FindByHandle(op->unload_handle_));
      op->progress_ = 1;
      op->done_ = true;
    } else {
      if (!op->read_) {
        op->read_ = true;
        // Unlike LoadSceneNow, an unreadable file still leads to an empty scene, so the operation
        // completes.
        if (!ReadScene(op->name_, *op->doc_)) *op->doc_ = Json{{"objects", Json::array()}};
        op->progress_ = 0.9f;
        break;  // reading takes this frame
      }
      if (!op->allow_scene_activation) break;
      Scene* loaded = Activate(op->name_, op->build_index_, *op->doc_, op->mode_);
      op->scene_handle_ = loaded ? loaded->handle() : 0;
      *op->doc_ = Json();
      op->progress_ = 1;
      op->done_ = true;
    }
    // Removed before the handlers run, so loading() no longer counts it; the local copy keeps the
    // operation alive.
    std::erase(s.ops, op);
    op->completed(op.get());
  }
}

// Queued operations are dropped without their completed event; the content root and build list
// stay.
void SceneManager::Reset() {
  auto& s = S();
  s.ops.clear();
  s.loaded.Clear();
  s.unloaded.Clear();
  s.active_changed.Clear();
}

}  // namespace engine
