/*
 * Keeps the process-wide list of loaded scenes, the active one and a separately held persistent
 * one, plus each scene's ordered root objects. Add puts a scene on the list; Remove destroys its
 * objects, then deletes it, so pointers to it end there. Each root's transform remembers its slot,
 * and removal only nulls that slot until the next root_objects() call closes the gaps.
 */
#include "engine/core/scene.h"

#include <algorithm>
#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {
namespace {
std::vector<Scene*> g_loaded;
Scene* g_active = nullptr;
Scene* g_persistent = nullptr;
int g_next_handle = 1;
}  // namespace

Scene::Scene(std::string name, int build_index, std::string path)
    : name_(std::move(name)), build_index_(build_index), path_(std::move(path)), handle_(g_next_handle++) {}

Scene::~Scene() = default;

const std::vector<Scene*>& Scene::Loaded() { return g_loaded; }
Scene* Scene::Active() { return g_active; }
void Scene::SetActive(Scene* s) { g_active = s; }

Scene* Scene::Persistent() {
  if (!g_persistent) {
    g_persistent = new Scene("DontDestroyOnLoad", -1, "");
    g_persistent->persistent_ = true;
    g_persistent->loaded_ = true;
  }
  return g_persistent;
}

Scene* Scene::FindByHandle(int handle) {
  for (Scene* s : g_loaded)
    if (s->handle_ == handle) return s;
  if (g_persistent && g_persistent->handle_ == handle) return g_persistent;
  return nullptr;
}

Scene* Scene::Add(std::string name, int build_index, std::string path) {
  auto* s = new Scene(std::move(name), build_index, std::move(path));
  s->loaded_ = true;
  g_loaded.push_back(s);
  if (!g_active) g_active = s;
  return s;
}

void Scene::AddRoot(SceneObject* o) {
  o->transform()->sibling_slot_ = roots_.size();
  roots_.push_back(o);
}

void Scene::RemoveRoot(SceneObject* o) {
  // The slot is a hint. If it does not hold `o`, a search decides, and an object that is no root
  // here changes nothing.
  size_t i = o->transform()->sibling_slot_;
  if (i >= roots_.size() || roots_[i] != o) {
    auto it = std::find(roots_.begin(), roots_.end(), o);
    if (it == roots_.end()) return;
    i = static_cast<size_t>(it - roots_.begin());
  }
  // Nulling keeps other slots valid: taking B out of [A, B, C] leaves C at 2 until CompactRoots
  // moves it to 1.
  roots_[i] = nullptr;
  ++root_holes_;
}

void Scene::CompactRoots() const {
  std::erase(roots_, nullptr);
  for (size_t i = 0; i < roots_.size(); ++i) roots_[i]->transform()->sibling_slot_ = i;
  root_holes_ = 0;
}

void Scene::DestroyObjects() {
  const auto& list = root_objects();
  // Destroying a root edits roots_, so the loop runs over a copy of handles.
  std::vector<Ref<SceneObject>> roots(list.begin(), list.end());
  for (auto& r : roots)
    if (r) DestroyNow(r.get());
}

void Scene::Remove(Scene* s) {
  if (!s) return;
  // Must precede the delete, because SceneObject::Dispose calls back into RemoveRoot.
  s->DestroyObjects();
  std::erase(g_loaded, s);
  // The earliest loaded scene that remains takes over.
  if (g_active == s) g_active = g_loaded.empty() ? nullptr : g_loaded.front();
  delete s;
}

void Scene::DestroyAll() {
  while (!g_loaded.empty()) Remove(g_loaded.back());
  if (g_persistent) {
    g_persistent->DestroyObjects();
    delete g_persistent;
    g_persistent = nullptr;
  }
  g_active = nullptr;
}

}  // namespace engine
