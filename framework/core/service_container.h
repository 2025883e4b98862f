#pragma once
// The persistent service container "ServiceContainer" with its overlay canvas
// "ServiceCanvas" (sorting order 32766), and AgentObject<T>, the base of the
// single-instance service components that live on it.
#include <string>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/scene/scene_loader.h"

namespace Vexo {

// Engine objects may only be made on the main thread.
bool IsMainThread();

class ServiceContainer {
 public:
  static constexpr int canvas_sorting_order = 32766;
  // Created on first use (main thread only; throws InvalidOperationException elsewhere).
  static engine::SceneObject* gameObject();
  static engine::RectTransform* canvas();
  // Makes the overlay canvas (name, sorting order); the UI folder installs it.
  static inline engine::RectTransform* (*canvas_maker)(const std::string& name, int sorting_order) = nullptr;
  static bool exists();
  static engine::SceneObject* Instantiate(const engine::Template* prefab);
  // With add_beginning the new object is the canvas's first child (drawn below the others).
  static engine::SceneObject* InstantiateUI(const engine::Template* prefab, bool add_beginning = false);
  template <class T>
  static T* AddComponent() {
    return gameObject()->AddComponent<T>();
  }
  template <class T>
  static T* AddComponentUI() {
    return canvas()->scene_object()->AddComponent<T>();
  }
  static void Reset();
};

// Destroys `obj` unless it is the service container itself.
void DestroyAgentObject(engine::Object* obj, float delay = 0);

template <class T>
class AgentObject : public engine::Behaviour {
 public:
  static T* Instance() { return agent.get(); }
  static void CheckAgent() {
    if (!agent) ServiceContainer::AddComponent<T>();
  }
  static bool CheckAgent(const std::string& prefab_path) { return CheckFromTemplate(prefab_path, false, false); }
  static bool CheckUIAgent(const std::string& prefab_path, bool add_beginning = false) {
    return CheckFromTemplate(prefab_path, true, add_beginning);
  }
  static void Destroy(engine::Object* obj, float delay = 0) { DestroyAgentObject(obj, delay); }

  void Awake() final {
    if (agent && agent.get() != this) {
      // A second instance removes its own component; its object stays.
      engine::Destroy(this);
      return;
    }
    agent = static_cast<T*>(this);
    AgentAwake();
  }
  void OnDestroy() final {
    if (agent.get() == this) {
      AgentDestroy();
      agent.reset();
    }
  }

 protected:
  virtual void AgentAwake() {}
  virtual void AgentDestroy() {}
  static inline engine::Ref<T> agent;

 private:
  static bool CheckFromTemplate(const std::string& path, bool ui, bool add_beginning) {
    if (agent) return true;
    auto* prefab = engine::Resources::Load<engine::Template>(path);
    if (!prefab) {
      engine::Log::Warning(engine::Demangle(typeid(T).name()) + ": Prefab not found to path " + path);
      return false;
    }
    if (ui)
      ServiceContainer::InstantiateUI(prefab, add_beginning);
    else
      ServiceContainer::Instantiate(prefab);
    return static_cast<bool>(agent);
  }
};

}  // namespace Vexo
