#pragma once
// Gathers every component of one type on this object and below it (inactive
// ones included), once, for code that acts on them all together.
#include <vector>

#include "engine/core/scene_object.h"
#include "game/foundation/core/custom_editor.h"

template <class T>
class ComponentCollector : public CustomEditorComponent {
 public:
  std::vector<engine::Ref<T>> components;

  void ForceCollectComponents() {
    components.clear();
    for (T* c : scene_object()->template GetComponentsInChildren<T>(true)) components.emplace_back(c);
  }
  void ClearComponents() { components.clear(); }
  bool HasComponents() const { return !components.empty(); }
};
