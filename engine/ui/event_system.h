#pragma once
// The UI event system: one current instance (a persistent object created on
// demand by the first canvas), the selected object, and pointer processing:
// raycast through every GraphicRaycaster, then down/up/click, enter/exit and
// begin-drag/drag/end-drag (after the pointer moved pixel_drag_threshold).
#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/ui_behaviour.h"

namespace engine {

// One pointer as the event system sees it in a frame.
struct UiPointerSample {
  int pointer_id = 0;
  Vector2 position;  // screen pixels, y up
  bool down = false;
  bool is_touch = false;
  InputButton button = InputButton::Left;
};

class EventSystem : public UIBehaviour {
 public:
  int pixel_drag_threshold = 10;
  bool send_navigation_events = true;

  EventSystem();
  ~EventSystem() override;

  // The first enabled event system, or null.
  static EventSystem* current();
  // Returns an existing event system (enabled or not), else creates the
  // persistent object "EventSystem" with one.
  static EventSystem* EnsureExists();

  SceneObject* current_selected_game_object() const { return selected_.get(); }
  void SetSelectedGameObject(SceneObject* obj);
  bool IsPointerOverGameObject(int pointer_id = -1) const;

  // Hits under the position, top-most first.
  std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
  // Feeds one pointer for this frame; true when the UI took it (the press hit
  // a raycast target, or the pointer is held after such a press).
  bool ProcessPointer(const UiPointerSample& sample);
  // Forgets a pointer (sends exits and ends a drag).
  void ReleasePointer(int pointer_id);
  const PointerEventData* pointer_data(int pointer_id) const;
  bool IsPointerDown(int pointer_id) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  struct PointerState {
    PointerEventData data;
    bool down = false;
    bool press_consumed = false;
    bool has_position = false;
  };
  void Press(PointerEventData& d, SceneObject* hit);
  void Drag(PointerEventData& d);
  void Release(PointerEventData& d, SceneObject* hit);
  void EnterExit(PointerEventData& d, SceneObject* target);
  std::map<int, PointerState> pointers_;
  Ref<SceneObject> selected_;
  bool selecting_ = false;
};

// Marks an object as driven by the standard pointer input (kept for scene data and builders).
class StandaloneInputModule : public UIBehaviour {
 public:
  bool force_module_active = false;
};

namespace execute_events {

template <class I>
std::vector<I*> HandlersOn(SceneObject* obj) {
  std::vector<I*> out;
  if (!obj || obj->is_destroying()) return out;
  for (Component* c : obj->components())
    if (auto* h = ComponentCast<I>(c); h && c->is_active_and_enabled()) out.push_back(h);
  return out;
}

// Calls `f` on every handler of I on `obj`; a throwing handler is logged and
// the others still run. True when `obj` had a handler.
template <class I, class F>
bool Execute(SceneObject* obj, F&& f) {
  std::vector<I*> hs = HandlersOn<I>(obj);
  for (I* h : hs) {
    try {
      f(h);
    } catch (const std::exception& e) {
      Log::Exception(e);
    }
  }
  return !hs.empty();
}

// The nearest object from `obj` up its parents with a handler of I.
template <class I>
SceneObject* GetEventHandler(SceneObject* obj) {
  for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
    if (!HandlersOn<I>(t->scene_object()).empty()) return t->scene_object();
  return nullptr;
}

// Executes on the nearest handler up the hierarchy; returns that object.
template <class I, class F>
SceneObject* ExecuteHierarchy(SceneObject* obj, F&& f) {
  SceneObject* target = GetEventHandler<I>(obj);
  if (target) Execute<I>(target, f);
  return target;
}

}  // namespace execute_events

}  // namespace engine
