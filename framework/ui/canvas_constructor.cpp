/*
 * Builds UI in code by creating scene objects and adding components to them. The control builders
 * get their objects from AddObject, which returns the object and hands its rect transform back
 * through a reference, so the caller can go on to place it or use it as a parent. A static
 * initializer plugs CreateCanvas into ServiceContainer::canvas_maker, and the one-argument
 * constructor takes its parent canvas from that same container. The CanvasBlocker events live here
 * as file-level state and are cleared at shutdown.
 */
#include "framework/ui/canvas_constructor.h"

#include "engine/runtime/startup.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "framework/core/service_container.h"

namespace Vexo {
namespace {
// The service container's overlay canvas is one of ours.
[[maybe_unused]] const bool g_service_canvas_maker = (
    ServiceContainer::canvas_maker =
        [](const std::string& name, int sorting_order) {
          // The int as third argument picks the overload that returns the rect transform; the
          // other overload needs a RectTransform pointer variable it can write to.
          return CanvasConstructor::CreateCanvas(name, engine::RenderMode::ScreenSpaceOverlay, sorting_order);
        },
    true);
}  // namespace

// The canvas is the return value and its rect transform comes back through rect, whose previous
// value is overwritten. Sorting order and reference resolution keep their defaults here; the
// callers below set them.
engine::Canvas* CanvasConstructor::CreateCanvas(const std::string& name, engine::RenderMode mode,
                                                engine::RectTransform*& rect) {
  auto* o = engine::SceneObject::Create(name, nullptr, true);
  rect = o->rect_transform();
  auto* canvas = o->AddComponent<engine::Canvas>();
  canvas->render_mode = mode;
  o->AddComponent<engine::GraphicRaycaster>();
  auto* scaler = o->AddComponent<engine::CanvasScaler>();
  scaler->ui_scale_mode = engine::ScaleMode::ScaleWithScreenSize;
  scaler->screen_match_mode = engine::ScreenMatchMode::Expand;
  // Done for every canvas, so that a canvas built before anything else in the scene still gets
  // clicks.
  CreateEventSystemIfNotExist();
  return canvas;
}

engine::RectTransform* CanvasConstructor::CreateCanvas(const std::string& name, engine::RenderMode mode,
                                                       int sorting_order) {
  engine::RectTransform* rect = nullptr;
  engine::Canvas* canvas = CreateCanvas(name, mode, rect);
  canvas->sorting_order = sorting_order;
  return rect;
}

engine::RectTransform* CanvasConstructor::CreateSimpleCanvas() {
  engine::RectTransform* rect = CreateCanvas("SimpleCanvas", engine::RenderMode::ScreenSpaceOverlay, -500);
  // CreateCanvas hands back the rect transform alone, so the scaler it added has to be fetched
  // from the object again.
  if (auto* scaler = rect->scene_object()->GetComponent<engine::CanvasScaler>())
    scaler->reference_resolution = {700, 700};
  return rect;
}

void CanvasConstructor::CreateEventSystemIfNotExist() {
  // An event system that is already current is kept, which is why any number of canvases can call
  // this.
  if (engine::EventSystem::current()) return;
  auto* o = engine::SceneObject::Create("EventSystem");
  o->AddComponent<engine::EventSystem>();
  o->AddComponent<engine::StandaloneInputModule>()->force_module_active = true;
}

engine::SceneObject* CanvasConstructor::AddObject(const std::string& name, engine::Transform* parent,
                                                  engine::RectTransform*& rect) {
  auto* o = engine::SceneObject::CreateChild(parent, name, true);
  rect = o->rect_transform();
  return o;
}

// Places the object after the plain overload has made it. For example, anchors (0,1,1,1) with
// place (0,-10,0,40) give a strip as wide as the parent and 40 high, since the width delta of 0
// adds nothing to the anchor span.
engine::SceneObject* CanvasConstructor::AddObject(const std::string& name, engine::Transform* parent,
                                                  engine::RectTransform*& rect, engine::Vector4 anchors,
                                                  engine::Rect place, float pivot_x, float pivot_y) {
  auto* o = AddObject(name, parent, rect);
  rect->pivot = {pivot_x, pivot_y};
  rect->anchor_min = {anchors.x, anchors.y};
  rect->anchor_max = {anchors.z, anchors.w};
  rect->size_delta = {place.width, place.height};
  rect->set_anchored_position({place.x, place.y});
  return o;
}

// The f suffix matters: 190 / 255.f is about 0.745, while 190 / 255 in integers would be 0 and
// turn the channel black.
const engine::Color CanvasConstructor::button_color{190 / 255.f, 200 / 255.f, 200 / 255.f, 1};
const engine::Color CanvasConstructor::toggle_on_color{150 / 255.f, 220 / 255.f, 160 / 255.f, 1};
const engine::Color CanvasConstructor::toggle_off_color{215 / 255.f, 160 / 255.f, 160 / 255.f, 1};
const engine::Color CanvasConstructor::scroll_color{0.8f, 0.8f, 0.8f, 0.3f};

VEXO_REGISTER(CanvasConstructor::ChangeToggle, engine::Behaviour) {}
VEXO_REGISTER(CanvasBlocker, engine::Behaviour) {}

namespace {
// One pair of events serves all CanvasBlocker instances. The handlers get no sender, so they can't
// tell which blocker raised the event.
SafeEvent<bool> g_locked;
SafeEvent<> g_click;
// These events outlive the scene objects, so without the reset their handlers would stay
// subscribed after the subscribers are gone.
void ResetBlocker() {
  g_locked.Clear();
  g_click.Clear();
}
VEXO_ON_SHUTDOWN(ResetBlocker);

// Stretches a rect over its whole parent: the anchors sit in the parent's corners, and a size
// delta of zero adds no margin to that span.
void Fill(engine::RectTransform* rt) {
  rt->anchor_min = {0, 0};
  rt->anchor_max = {1, 1};
  rt->set_size_delta({0, 0});
}

// Gives all labels built here the same look. The string is left for the caller to set.
engine::Text* MakeText(engine::SceneObject* o) {
  auto* t = o->AddComponent<engine::Text>();
  t->font_path = CanvasConstructor::defaultFont;
  t->resize_text_for_best_fit = true;
  t->color = engine::Color{0, 0, 0, 1};
  t->alignment = engine::TextAnchor::MiddleCenter;
  return t;
}
}  // namespace

SafeEvent<bool>& CanvasBlocker::OnCanvasLocked() { return g_locked; }
SafeEvent<>& CanvasBlocker::OnClick() { return g_click; }

engine::Text* CanvasConstructor::AddText(const std::string& label, engine::Transform* parent, float height,
                                         float position_y) {
  // Y grows upwards, so the distance from the top is negated: position_y 40 with height 30 puts
  // the text between 40 and 70 below the parent's top edge.
  engine::Text* t = AddText(parent, {0, 1, 1, 1}, {0, -position_y, 0, height}, 0.5f, 1);
  t->text = label;
  return t;
}

// The anchors are fractions of the parent and height is added to their span. In a parent 200 high,
// min_y 0.25, max_y 0.75 and height 20 give 100 + 20 = 120.
engine::Text* CanvasConstructor::AddText(engine::Transform* parent, float min_x, float min_y, float max_x, float max_y,
                                         float height) {
  return AddText(parent, {min_x, min_y, max_x, max_y}, {0, 0, 0, height}, 0.5f, 0.5f);
}

engine::Text* CanvasConstructor::AddText(engine::Transform* parent, engine::Vector4 anchors, engine::Rect place,
                                         float pivot_x, float pivot_y) {
  engine::RectTransform* rt = nullptr;
  return MakeText(AddObject("Text", parent, rt, anchors, place, pivot_x, pivot_y));
}

// The button's own rect is not placed here; a layout group such as AddHorizontal, or the caller,
// has to size it. The label is a child stretched over the button.
engine::Button* CanvasConstructor::AddButton(engine::Transform* parent, const std::string& label,
                                             std::function<void()> on_click) {
  engine::RectTransform* rt = nullptr;
  auto* o = AddObject("Button", parent, rt);
  auto* bg = o->AddComponent<engine::Image>();
  bg->color = button_color;
  auto* button = o->AddComponent<engine::Button>();
  button->target_graphic = bg;
  engine::RectTransform* lt = nullptr;
  auto* text = MakeText(AddObject("Text", rt, lt));
  Fill(lt);
  text->text = label;
  static int key = 0;
  // An empty on_click adds no listener, so the button is still built but calls nothing.
  if (on_click) button->on_click.AddListener(engine::Delegate<void()>(&++key, std::move(on_click)));
  return button;
}

// Runs on each value change of the toggle, and once directly from AddToggle. The look is updated
// before the event goes out, so handlers see the new state, and the event is raised even if the
// background image is gone.
void CanvasConstructor::ChangeToggle::OnChange(bool is_on) {
  if (background) {
    auto* rt = background->scene_object()->rect_transform();
    if (is_on)
      rt->set_anchors({0, 0}, {0.5f, 1});
    else
      rt->set_anchors({0.5f, 0}, {1, 1});
    background->color = is_on ? toggle_on_color : toggle_off_color;
  }
  OnChangeEvent.Invoke(this, is_on);
}

engine::Toggle* CanvasConstructor::AddToggle(engine::Transform* parent, const std::string& label, bool is_on,
                                             std::function<void(ChangeToggle*, bool)> on_change) {
  engine::RectTransform* rt = nullptr;
  auto* o = AddObject("Toggle", parent, rt);
  o->AddComponent<engine::Image>()->color = button_color;
  auto* toggle = o->AddComponent<engine::Toggle>();
  engine::RectTransform* ft = nullptr;
  auto* flag_obj = AddObject("Flag", rt, ft);
  // With no size delta the flag's rect is exactly its anchor span, so OnChange can move it between
  // the halves by changing anchors alone.
  ft->set_size_delta({0, 0});
  auto* flag = flag_obj->AddComponent<engine::Image>();
  engine::RectTransform* lt = nullptr;
  auto* text = MakeText(AddObject("Text", rt, lt));
  Fill(lt);
  text->text = label;
  auto* change = o->AddComponent<ChangeToggle>();
  change->background = flag;
  change->label = text;
  change->toggle = toggle;
  toggle->target_graphic = flag;
  // Sets the value silently, since OnChange is called by hand below to draw the first state.
  toggle->SetIsOnWithoutNotify(is_on);
  toggle->on_value_changed.Add(engine::Delegate<void(bool)>::Bind<&ChangeToggle::OnChange>(change));
  // Must come before on_change is subscribed. After it, the caller's handler would already run
  // while the toggle is being built.
  change->OnChange(is_on);
  static int key = 0;
  if (on_change) change->OnChangeEvent += SafeEvent<ChangeToggle*, bool>::Handler(&++key, std::move(on_change));
  return toggle;
}

engine::InputField* CanvasConstructor::AddInputField(engine::Transform* parent) {
  engine::RectTransform* rt = nullptr;
  auto* o = AddObject("InputField", parent, rt);
  o->AddComponent<engine::Image>();
  auto* field = o->AddComponent<engine::InputField>();
  engine::RectTransform* tt = nullptr;
  auto* text = MakeText(AddObject("Text", rt, tt));
  Fill(tt);
  // Typed markup has to appear as the characters entered, not be applied as formatting.
  text->rich_text = false;
  field->text_component = text;
  return field;
}

// Turns the plain row into a strip fixed to the parent's top. With height 50 and position_y 60 it
// covers 60 to 110 below the top edge.
engine::RectTransform* CanvasConstructor::AddHorizontal(engine::Transform* parent, float height, float position_y) {
  engine::RectTransform* rt = AddHorizontal(parent);
  rt->pivot = {0.5f, 1};
  rt->anchor_min = {0, 1};
  rt->anchor_max = {1, 1};
  rt->size_delta = {0, height};
  rt->set_anchored_position({0, -position_y});
  return rt;
}

engine::RectTransform* CanvasConstructor::AddHorizontal(engine::Transform* parent) {
  engine::RectTransform* rt = nullptr;
  auto* o = AddObject("Horizontal", parent, rt);
  auto* group = o->AddComponent<engine::HorizontalLayoutGroup>();
  // Spacing and padding come off the width the controls share: three controls in a row 320 wide
  // lose 2 x 10 + 2 x 5 = 30 and share 290.
  group->spacing = 10;
  group->padding = {5, 5, 5, 5};
  // The row sizes its controls: they share its width and take its height.
  group->child_control_width = true;
  group->child_control_height = true;
  return rt;
}

// Unlike the row, the column sets no spacing or padding and stays at the component's defaults.
engine::RectTransform* CanvasConstructor::AddVertical(engine::Transform* parent) {
  engine::RectTransform* rt = nullptr;
  auto* group = AddObject("Vertical", parent, rt)->AddComponent<engine::VerticalLayoutGroup>();
  group->child_control_width = true;
  group->child_control_height = true;
  return rt;
}

// Returns the content, to which callers add their items, and hands back the outer rect through
// view for placing. The view object is scroll area, viewport and mask in one.
engine::RectTransform* CanvasConstructor::AddRectView(engine::Transform* parent, float content_height,
                                                      engine::RectTransform*& view) {
  auto* o = AddObject("RectView", parent, view);
  view->pivot = {0.5f, 1};
  auto* scroll = o->AddComponent<engine::ScrollRect>();
  scroll->horizontal = false;
  scroll->viewport = view;
  o->AddComponent<engine::Image>()->color = scroll_color;
  o->AddComponent<engine::Mask>();
  engine::RectTransform* content = nullptr;
  AddObject("Content", view, content);
  // Content hangs from the view's top edge and grows downwards, so a list 900 high in a view 300
  // high opens on its first 300. The height stays at content_height; nothing here adapts it to the
  // items.
  content->pivot = {0.5f, 1};
  content->anchor_min = {0, 1};
  content->anchor_max = {1, 1};
  content->set_size_delta({0, content_height});
  scroll->content = content;
  return content;
}

// AddObject fills baseTran through its reference parameter, so the anchors can be set right after.
// The base object covers the whole canvas.
CanvasConstructor::CanvasConstructor(const std::string& name, engine::RectTransform* canvas_rect) {
  baseObject = AddObject(name, canvas_rect, baseTran);
  baseTran->anchor_min = {0, 0};
  baseTran->anchor_max = {1, 1};
  baseTran->set_size_delta({0, 0});
}

CanvasConstructor::CanvasConstructor(const std::string& name) : CanvasConstructor(name, ServiceContainer::canvas()) {}

}  // namespace Vexo
