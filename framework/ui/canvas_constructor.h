#pragma once
// Builds UI at run time without templates: canvases, the event system and
// rect-placed objects. The service canvas and the debug menu are made with it.
#include <functional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "framework/core/safe_event.h"

namespace Vexo {

class CanvasConstructor {
 public:
  // A root object with a canvas, a graphic raycaster and a scaler (scale with screen, expand); ensures an event system.
  static engine::Canvas* CreateCanvas(const std::string& name, engine::RenderMode mode, engine::RectTransform*& rect);
  static engine::RectTransform* CreateCanvas(const std::string& name, engine::RenderMode mode, int sorting_order);
  // Overlay "SimpleCanvas", sorting order -500, reference resolution 700 x 700.
  static engine::RectTransform* CreateSimpleCanvas();
  static void CreateEventSystemIfNotExist();
  static engine::SceneObject* AddObject(const std::string& name, engine::Transform* parent,
                                        engine::RectTransform*& rect);
  // anchors: (min x, min y, max x, max y); rect: anchored position and size delta.
  static engine::SceneObject* AddObject(const std::string& name, engine::Transform* parent,
                                        engine::RectTransform*& rect, engine::Vector4 anchors, engine::Rect place,
                                        float pivot_x, float pivot_y);

  // A top row: anchors (0,1)-(1,1), pivot (0.5,1), placed positionY down from the top.
  static engine::Text* AddText(const std::string& label, engine::Transform* parent, float height, float position_y);
  static engine::Text* AddText(engine::Transform* parent, float min_x, float min_y, float max_x, float max_y,
                               float height);
  static engine::Text* AddText(engine::Transform* parent, engine::Vector4 anchors, engine::Rect place, float pivot_x,
                               float pivot_y);
  static engine::Button* AddButton(engine::Transform* parent, const std::string& label, std::function<void()> on_click);

  // Gives a built toggle its look: the flag on the left half in green when on, the right half in red when off.
  class ChangeToggle : public engine::Behaviour {
   public:
    engine::Ref<engine::Image> background;
    engine::Ref<engine::Text> label;
    engine::Ref<engine::Toggle> toggle;
    SafeEvent<ChangeToggle*, bool> OnChangeEvent;
    void OnChange(bool is_on);
  };
  // The caller hears of changes by the user, never of the initial state.
  static engine::Toggle* AddToggle(engine::Transform* parent, const std::string& label, bool is_on,
                                   std::function<void(ChangeToggle*, bool)> on_change);
  static engine::InputField* AddInputField(engine::Transform* parent);
  // Layout rows and columns that size their children (a control per cell).
  static engine::RectTransform* AddHorizontal(engine::Transform* parent, float height, float position_y);
  static engine::RectTransform* AddHorizontal(engine::Transform* parent);
  static engine::RectTransform* AddVertical(engine::Transform* parent);
  static engine::RectTransform* AddRectView(engine::Transform* parent, float content_height,
                                            engine::RectTransform*& view);

  static const engine::Color button_color, toggle_on_color, toggle_off_color, scroll_color;
  static constexpr const char* defaultFont = "Arial.ttf";

  CanvasConstructor(const std::string& name, engine::RectTransform* canvas_rect);
  explicit CanvasConstructor(const std::string& name);
  engine::SceneObject* baseObject = nullptr;
  engine::RectTransform* baseTran = nullptr;
};

// Announces, through static events, when a blocking layer is enabled, disabled or clicked.
class CanvasBlocker : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  static SafeEvent<bool>& OnCanvasLocked();
  static SafeEvent<>& OnClick();
  void OnEnable() override { OnCanvasLocked().Invoke(true); }
  void OnDisable() override { OnCanvasLocked().Invoke(false); }
  void OnPointerClick(engine::PointerEventData&) override { OnClick().Invoke(); }
};

}  // namespace Vexo
