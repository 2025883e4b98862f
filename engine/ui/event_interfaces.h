#pragma once
// Pointer event data and the handler interfaces UI components implement.
// Events bubble: an event goes to the nearest object, from the hit object up
// through its parents, that has an active and enabled handler.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class SceneObject;
class Graphic;
class Canvas;

struct RaycastResult {
  Ref<SceneObject> object;
  Ref<Graphic> graphic;
  Ref<Canvas> canvas;
  Vector2 screen_position;
  int depth = -1;
  int sorting_order = 0;
  bool is_valid() const { return static_cast<bool>(object); }
};

enum class InputButton { Left, Right, Middle };

class PointerEventData {
 public:
  int pointer_id = 0;
  InputButton button = InputButton::Left;
  Vector2 position;  // screen pixels, y up from the bottom-left
  Vector2 press_position;
  Vector2 delta;  // since the previous update of this pointer
  int click_count = 0;
  float click_time = 0;
  bool eligible_for_click = false;
  bool dragging = false;
  bool use_drag_threshold = true;
  bool is_touch = false;
  Ref<SceneObject> pointer_enter;
  Ref<SceneObject> pointer_press;      // the object that got the down (or will get the click)
  Ref<SceneObject> raw_pointer_press;  // the object hit on press
  Ref<SceneObject> last_press;
  Ref<SceneObject> pointer_drag;
  RaycastResult pointer_current_raycast;
  RaycastResult pointer_press_raycast;
  std::vector<Ref<SceneObject>> hovered;
  bool used = false;
  void Use() { used = true; }
};

struct IPointerClickHandler {
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData&) = 0;
};
struct IPointerDownHandler {
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData&) = 0;
};
struct IPointerUpHandler {
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData&) = 0;
};
struct IPointerEnterHandler {
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData&) = 0;
};
struct IPointerExitHandler {
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData&) = 0;
};
struct IBeginDragHandler {
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData&) = 0;
};
struct IDragHandler {
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData&) = 0;
};
struct IEndDragHandler {
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData&) = 0;
};
// Selection (buttons, input fields) as the event system's selected object changes.
struct ISelectHandler {
  virtual ~ISelectHandler() = default;
  virtual void OnSelect() = 0;
};
struct IDeselectHandler {
  virtual ~IDeselectHandler() = default;
  virtual void OnDeselect() = 0;
};

}  // namespace engine
