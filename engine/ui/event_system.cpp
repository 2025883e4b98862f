/*
 * Turns per-frame pointer samples into handler calls on scene objects. ProcessPointer raycasts,
 * compares the sample's down flag with the stored one, and routes to Press, Drag or Release, while
 * EnterExit moves the hover chain along. What must survive between frames (press target, drag
 * target, click count, hover) sits per pointer id in pointers_. Two lists track instances:
 * existing ones let EnsureExists avoid duplicates, enabled ones decide which system is current.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/live_list.h"
#include "engine/core/registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/graphic_raycaster.h"

namespace engine {
namespace {
std::vector<EventSystem*>& Existing() { return LiveList<EventSystem>(); }
struct EnabledTag {};
std::vector<EventSystem*>& Enabled() { return LiveList<EventSystem, EnabledTag>(); }
using namespace execute_events;
constexpr float kDoubleClickTime = 0.3f;
}  // namespace

EventSystem::EventSystem() { Existing().push_back(this); }
EventSystem::~EventSystem() { std::erase(Existing(), this); }

EventSystem* EventSystem::current() { return Enabled().empty() ? nullptr : Enabled().front(); }

EventSystem* EventSystem::EnsureExists() {
  for (EventSystem* e : Existing())
    if (!e->is_destroying()) return e;
  SceneObject* obj = SceneObject::Create("EventSystem");
  obj->DontDestroyOnLoad();
  auto* es = obj->AddComponent<EventSystem>();
  obj->AddComponent<StandaloneInputModule>();
  if (SceneObject::awake_held()) obj->AwakeTree();
  return es;
}

void EventSystem::OnEnable() { Enabled().push_back(this); }

void EventSystem::OnDisable() {
  // Leaves the enabled list first, so current() no longer returns this system while the handlers
  // below run.
  std::erase(Enabled(), this);
  // Held pointers end cleanly so nothing stays pressed or dragged.
  std::vector<int> ids;
  // Ids are copied because ReleasePointer erases from the map, which would invalidate the loop's
  // iterator.
  for (auto& [id, st] : pointers_) ids.push_back(id);
  for (int id : ids) ReleasePointer(id);
}

void EventSystem::SetSelectedGameObject(SceneObject* obj) {
  // A handler that changes the selection from inside OnSelect or OnDeselect is ignored, which
  // prevents recursion.
  if (selecting_ || selected_.get() == obj) return;
  selecting_ = true;
  SceneObject* old = selected_.get();
  // Stored before the calls, so OnDeselect already sees the new selection.
  selected_ = obj;
  if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler* h) { h->OnDeselect(); });
  if (obj) Execute<ISelectHandler>(obj, [](ISelectHandler* h) { h->OnSelect(); });
  selecting_ = false;
}

bool EventSystem::IsPointerOverGameObject(int pointer_id) const {
  for (auto& [id, st] : pointers_)
    if ((pointer_id < 0 || id == pointer_id) && st.data.pointer_enter) return true;
  return false;
}

const PointerEventData* EventSystem::pointer_data(int pointer_id) const {
  auto it = pointers_.find(pointer_id);
  return it == pointers_.end() ? nullptr : &it->second.data;
}

bool EventSystem::IsPointerDown(int pointer_id) const {
  auto it = pointers_.find(pointer_id);
  return it != pointers_.end() && it->second.down;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
  std::vector<RaycastResult> hits;
  for (GraphicRaycaster* r : GraphicRaycaster::All()) r->Raycast(screen, hits);
  // Sorting order outranks depth: a hit with order 1 and depth 2 comes before one with order 0 and
  // depth 9. The stable sort keeps full ties in the order the raycasters reported them.
  std::stable_sort(hits.begin(), hits.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.sorting_order != b.sorting_order) return a.sorting_order > b.sorting_order;
    return a.depth > b.depth;
  });
  return hits;
}

bool EventSystem::ProcessPointer(const UiPointerSample& s) {
  PointerState& st = pointers_[s.pointer_id];
  PointerEventData& d = st.data;
  d.pointer_id = s.pointer_id;
  d.button = s.button;
  d.is_touch = s.is_touch;
  // The first sample has no previous position, so its delta is zero rather than the distance from
  // the origin.
  d.delta = st.has_position ? s.position - d.position : Vector2{};
  d.position = s.position;
  st.has_position = true;
  std::vector<RaycastResult> hits = RaycastAll(s.position);
  d.pointer_current_raycast = hits.empty() ? RaycastResult{} : hits.front();
  SceneObject* hit = d.pointer_current_raycast.object.get();

  // Press and release are edges between the stored and the sampled state, so st.down may change
  // only after both are computed.
  bool pressed = s.down && !st.down;
  bool released = !s.down && st.down;
  st.down = s.down;
  bool consumed;
  if (pressed) {
    // Touches enter on press: there is no hover before it.
    EnterExit(d, hit);
    Press(d, hit);
    // Ownership is decided at the press and kept until release: a press that began outside the UI
    // stays unclaimed when it moves over a button, and one that began on the UI stays claimed when
    // it leaves.
    st.press_consumed = hit != nullptr;
    consumed = st.press_consumed;
  } else if (s.down) {
    if (!s.is_touch) EnterExit(d, hit);
    Drag(d);
    consumed = st.press_consumed;
  } else if (released) {
    Release(d, hit);
    consumed = st.press_consumed;
    st.press_consumed = false;
    // Hover is updated after Release, so up and click handlers still see the old pointer_enter. A
    // lifted touch hovers nothing.
    EnterExit(d, s.is_touch ? nullptr : hit);
  } else {
    if (!s.is_touch) EnterExit(d, hit);
    consumed = hit != nullptr;
  }
  // Comes last because st and d refer into the erased entry; the result is already in a local.
  if (released && s.is_touch) pointers_.erase(s.pointer_id);
  return consumed;
}

void EventSystem::ReleasePointer(int pointer_id) {
  auto it = pointers_.find(pointer_id);
  if (it == pointers_.end()) return;
  PointerEventData& d = it->second.data;
  // With a null hit no click handler can match, so the press ends with up and end-drag but no
  // click.
  if (it->second.down) Release(d, nullptr);
  EnterExit(d, nullptr);
  pointers_.erase(pointer_id);
}

void EventSystem::Press(PointerEventData& d, SceneObject* hit) {
  d.eligible_for_click = true;
  d.delta = {};
  d.dragging = false;
  // Reset before the down handlers run, so one of them can clear it to start dragging without the
  // threshold.
  d.use_drag_threshold = true;
  d.press_position = d.position;
  d.pointer_press_raycast = d.pointer_current_raycast;
  // Pressing outside the selected object's handlers deselects it.
  if (GetEventHandler<ISelectHandler>(hit) != selected_.get()) SetSelectedGameObject(nullptr);
  // The down handler's object becomes the press target; without one, the nearest click handler
  // does, so objects that only handle clicks still get them.
  SceneObject* press = ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler* h) { h->OnPointerDown(d); });
  if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
  float now = Time::unscaled_time();
  // Counts quick presses on the same target: presses at 1.0, 1.2 and 1.4 seconds count 1, 2, 3,
  // and one at 2.0 starts again at 1.
  if (press && press == d.last_press.get() && now - d.click_time < kDoubleClickTime)
    ++d.click_count;
  else
    d.click_count = 1;
  d.click_time = now;
  d.pointer_press = press;
  d.raw_pointer_press = hit;
  d.last_press = press;
  // Looked up separately, so the drag may belong to a parent of the press target.
  d.pointer_drag = GetEventHandler<IDragHandler>(hit);
}

void EventSystem::Drag(PointerEventData& d) {
  SceneObject* drag = d.pointer_drag.get();
  if (!drag) return;
  if (!d.dragging) {
    float t = static_cast<float>(pixel_drag_threshold);
    // Compares squares to avoid a root. With a threshold of 10, a move of (6, 7) gives 85 < 100
    // and waits; (6, 8) gives 100 and starts the drag.
    if (d.use_drag_threshold && (d.position - d.press_position).sqr_magnitude() < t * t) return;
    Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler* h) { h->OnBeginDrag(d); });
    d.dragging = true;
    // A drag that went to another object than the press ends the press without a click.
    if (SceneObject* press = d.pointer_press.get(); press && press != drag) {
      Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
      d.eligible_for_click = false;
      d.pointer_press = nullptr;
      d.raw_pointer_press = nullptr;
    }
    // The first drag event carries the whole move since the press, so the distance spent reaching
    // the threshold is not lost.
    d.delta = d.position - d.press_position;
  }
  // The target is read again because a begin-drag handler may have destroyed it. A held but still
  // pointer sends nothing.
  if (d.pointer_drag && d.delta.sqr_magnitude() > 0)
    Execute<IDragHandler>(d.pointer_drag.get(), [&](IDragHandler* h) { h->OnDrag(d); });
}

void EventSystem::Release(PointerEventData& d, SceneObject* hit) {
  SceneObject* press = d.pointer_press.get();
  if (press) Execute<IPointerUpHandler>(press, [&](IPointerUpHandler* h) { h->OnPointerUp(d); });
  // A click needs the release to be over something whose nearest click handler is the press target
  // itself. Dragging that same object does not cancel it.
  if (press && d.eligible_for_click && GetEventHandler<IPointerClickHandler>(hit) == press)
    Execute<IPointerClickHandler>(press, [&](IPointerClickHandler* h) { h->OnPointerClick(d); });
  if (d.dragging && d.pointer_drag)
    Execute<IEndDragHandler>(d.pointer_drag.get(), [&](IEndDragHandler* h) { h->OnEndDrag(d); });
  // Cleared after the handlers, which can therefore still read the press and drag state.
  d.eligible_for_click = false;
  d.pointer_press = nullptr;
  d.raw_pointer_press = nullptr;
  d.pointer_drag = nullptr;
  d.dragging = false;
}

void EventSystem::EnterExit(PointerEventData& d, SceneObject* target) {
  SceneObject* old = d.pointer_enter.get();
  if (old == target) return;
  auto chain = [](SceneObject* o) {
    std::vector<SceneObject*> c;
    for (Transform* t = o ? o->transform() : nullptr; t; t = t->parent()) c.push_back(t->scene_object());
    return c;
  };
  // Moving from Panel/A/Label to Panel/B exits Label and A, then enters B; Panel is the nearest
  // common object and is left alone. With a null target there is no common object and the whole
  // old chain exits.
  std::vector<SceneObject*> old_chain = chain(old), new_chain = chain(target);
  // Objects above both stay hovered and get nothing.
  SceneObject* common = nullptr;
  for (SceneObject* o : new_chain)
    if (std::find(old_chain.begin(), old_chain.end(), o) != old_chain.end()) {
      common = o;
      break;
    }
  for (SceneObject* o : old_chain) {
    if (o == common) break;
    Execute<IPointerExitHandler>(o, [&](IPointerExitHandler* h) { h->OnPointerExit(d); });
    std::erase_if(d.hovered, [o](const Ref<SceneObject>& r) { return r.get() == o || !r; });
  }
  // Switched between the two loops: exit handlers see the old object, enter handlers the new one.
  d.pointer_enter = target;
  for (SceneObject* o : new_chain) {
    if (o == common) break;
    Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler* h) { h->OnPointerEnter(d); });
    d.hovered.push_back(o);
  }
}

VEXO_REGISTER(EventSystem, UIBehaviour) {
  b.Field("pixel_drag_threshold", &EventSystem::pixel_drag_threshold)
      .Field("send_navigation_events", &EventSystem::send_navigation_events);
}
VEXO_REGISTER(StandaloneInputModule, UIBehaviour) {
  b.Field("force_module_active", &StandaloneInputModule::force_module_active);
}

}  // namespace engine
