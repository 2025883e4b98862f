/*
 * Turns the frame's pointer events into hooks on scene objects. Dispatch first plays the events in
 * order, offering each to the UI before any picking, then makes one pass over the remembered
 * pointers to send drags, refresh hover and forget lifted fingers. The state kept per pointer id
 * ties a release to its press, even when they fall in different frames.
 */
#include "engine/input/pointer_dispatch.h"

#include <map>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/input/pickable.h"
#include "engine/input/ui_seam.h"

namespace engine {

namespace {

struct PointerState {
  Ref<SceneObject> pressed;
  Ref<Component> pressed_collider;
  bool ui_owned = false;  // the UI took this press
  bool held = false;
  Ref<SceneObject> hover;
  Ref<Component> hover_collider;
  Vector2 position;
};

std::map<int, PointerState>& States() {
  static std::map<int, PointerState> m;
  return m;
}

enum class Hook { Down, Drag, Up, UpAsButton, Enter, Exit };

void Send(SceneObject* o, Hook h) {
  if (!o || o->is_destroying() || !o->active_in_hierarchy()) return;
  // Hooks may add or remove components, so the loop runs over a copy and checks each entry again
  // just before its call.
  std::vector<Ref<Component>> comps(o->components().begin(), o->components().end());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c || !c->is_active_and_enabled()) continue;
    LogExceptions([&] {
      switch (h) {
        case Hook::Down:
          c->OnPointerDown();
          break;
        case Hook::Drag:
          c->OnPointerDrag();
          break;
        case Hook::Up:
          c->OnPointerUp();
          break;
        case Hook::UpAsButton:
          c->OnPointerUpAsButton();
          break;
        case Hook::Enter:
          c->OnPointerEnter();
          break;
        case Hook::Exit:
          c->OnPointerExit();
          break;
      }
    });
  }
}

PickHit PickAt(Vector2 p) {
  PickHit h;
  if (!Pickers::PickTop(p, h)) h = {};
  return h;
}

void UpdateHover(PointerState& s, const PickHit& hit) {
  // Both parts are compared, so moving between two colliders of one object still sends Exit and
  // then Enter to it.
  if (s.hover_collider.get() == hit.collider && s.hover.get() == hit.object) return;
  Ref<SceneObject> old = s.hover;
  s.hover = hit.object;
  s.hover_collider = hit.collider;
  if (SceneObject* o = old.get()) Send(o, Hook::Exit);
  if (hit.object) Send(hit.object, Hook::Enter);
}

}  // namespace

void PointerDispatch::Dispatch() {
  auto& states = States();
  std::map<int, bool> changed;  // pointers with a press or release this frame: no drag
  for (const PointerEvent& e : Input::pointer_events()) {
    bool ui = UiInput::Dispatch(e);
    if (e.button != 0) continue;  // collider hooks follow the primary button only
    PointerState& s = states[e.pointer_id];
    s.position = e.position;
    switch (e.phase) {
      case PointerPhase::Down: {
        changed[e.pointer_id] = true;
        s.held = true;
        s.ui_owned = ui;
        s.pressed = nullptr;
        s.pressed_collider = nullptr;
        if (ui) break;
        PickHit hit = PickAt(e.position);
        UpdateHover(s, hit);
        if (hit.object) {
          s.pressed = hit.object;
          s.pressed_collider = hit.collider;
          Send(hit.object, Hook::Down);
        }
        break;
      }
      case PointerPhase::Up:
      case PointerPhase::Cancel: {
        changed[e.pointer_id] = true;
        s.held = false;
        s.ui_owned = false;
        Ref<SceneObject> pressed = s.pressed;
        Ref<Component> collider = s.pressed_collider;
        // Cleared before the hooks run, so pressed() already gives null inside OnPointerUp.
        s.pressed = nullptr;
        s.pressed_collider = nullptr;
        if (SceneObject* o = pressed.get()) {
          if (e.phase == PointerPhase::Up) {
            PickHit hit = PickAt(e.position);
            // The collider must match, not merely the object: a release over another collider of
            // the same object sends only Up.
            if (hit.collider && hit.collider == collider.get()) Send(o, Hook::UpAsButton);
          }
          // The Ref is read again because the UpAsButton hook may have destroyed the object; Send
          // accepts null.
          Send(pressed.get(), Hook::Up);
        }
        break;
      }
      case PointerPhase::Move:
        if ((e.pointer_id == -1 || s.held) && !s.ui_owned) UpdateHover(s, PickAt(e.position));
        break;
    }
  }
  for (auto it = states.begin(); it != states.end();) {
    PointerState& s = it->second;
    if (s.held && !changed[it->first])
      if (SceneObject* o = s.pressed.get()) Send(o, Hook::Drag);
    // Hover follows the mouse always, and a finger while it touches.
    bool tracks = it->first == -1 || s.held;
    if (tracks) {
      // Picked again on every pass from the last position, since objects can move under a pointer
      // that stays still. A UI-owned press counts as hovering nothing.
      UpdateHover(s, s.ui_owned ? PickHit{} : PickAt(s.position));
    } else {
      UpdateHover(s, PickHit{});
    }
    // A lifted finger has just had its hover cleared, so its entry goes; the mouse, id -1, keeps
    // its entry and last position.
    if (it->first != -1 && !s.held && !s.hover)
      it = states.erase(it);
    else
      ++it;
  }
}

SceneObject* PointerDispatch::pressed(int pointer_id) {
  auto it = States().find(pointer_id);
  return it == States().end() ? nullptr : it->second.pressed.get();
}

void PointerDispatch::Reset() { States().clear(); }

void PointerDispatch::Shutdown() {
  Reset();
  Input::Reset();
}

VEXO_SYSTEM(PointerDispatch, 600);

}  // namespace engine
