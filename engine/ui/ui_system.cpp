#include "engine/ui/ui_system.h"

#include <SDL.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/input/ui_seam.h"
#include "engine/render/graphics.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scrollbar.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_painter.h"

namespace engine {
namespace {
long g_input_frame = -1, g_draw_frame = -1;
// Inputs the last pass left behind, and whether that pass changed nothing:
// only a settled pass lets the next ones with the same inputs be skipped
// (the pass settles nested fitters and groups over several runs).
uint64_t g_settled_inputs = 0;
bool g_settled = false;

// Everything the pass reads below a root canvas: the tree's shape (inactive
// parts too: rects are placed under them), each rect's inputs and position,
// each component and whether it is on, and the layout fields of UI ones.
void AddInputs(const Transform* t, LayoutInputs& in) {
  const SceneObject* o = t->scene_object();
  in.Add(t);
  in.Add(o->active_self());
  if (const RectTransform* rt = t->as_rect()) {
    in.Add(rt->anchor_min);
    in.Add(rt->anchor_max);
    in.Add(rt->pivot);
    in.Add(rt->size_delta);
    in.Add(rt->anchored_position());
    Vector3 p = rt->local_position();
    in.Add(p.x);
    in.Add(p.y);
  }
  for (const Component* c : o->components()) {
    in.Add(c);
    bool on = c->is_active_and_enabled();
    in.Add(on);
    if (!on) continue;
    if (const auto* b = ComponentCast<UIBehaviour>(c)) b->AddLayoutInputs(in);
  }
  const auto& children = t->children();
  in.Add(static_cast<uint64_t>(children.size()));
  for (const Transform* c : children) AddInputs(c, in);
}

uint64_t PassInputs() {
  LayoutInputs in;
  in.Add(RectTransform::root_size);
  for (const Canvas* c : Canvas::All()) {
    in.Add(c);
    bool root = c->is_active_and_enabled() && c->is_root_canvas();
    in.Add(root);
    if (root) AddInputs(c->transform(), in);
  }
  return in.value();
}

bool IsOwnSortingCanvas(const Transform* t, const Canvas* current) {
  for (Canvas* c : t->scene_object()->GetComponents<Canvas>())
    if (c != current && c->enabled() && c->override_sorting) return true;
  return false;
}

bool Clips(const SceneObject* o) {
  for (Mask* m : o->GetComponents<Mask>())
    if (m->is_active_and_enabled()) return true;
  for (RectMask2D* m : o->GetComponents<RectMask2D>())
    if (m->is_active_and_enabled()) return true;
  return false;
}

// Types whose size-change hook is the base's empty one: calling it changes
// no rect, so the ordering walk goes on handing sizes down. Exact types
// only, as a subclass may react.
template <class... T>
struct QuietHooks {
  static_assert((std::is_same_v<decltype(&T::OnRectTransformDimensionsChange), void (UIBehaviour::*)()> && ...),
                "a type that reacts to size changes is not quiet");
  static bool Has(const std::type_info& type) { return ((type == typeid(T)) || ...); }
};
using EngineQuietHooks =
    QuietHooks<LayoutElement, HorizontalLayoutGroup, VerticalLayoutGroup, GridLayoutGroup, ContentSizeFitter, Image,
               Text, Shadow, Outline, Canvas, CanvasScaler, GraphicRaycaster, CanvasGroup, Mask, RectMask2D, Button,
               Toggle, ToggleGroup, Slider, Scrollbar, ScrollRect, InputField, EventSystem, StandaloneInputModule>;

bool HasQuietHook(const UIBehaviour* b) {
  // Per type slot: 0 not known yet, 1 quiet, 2 may change rects.
  static std::vector<uint8_t> by_slot;
  const uint32_t slot = b->type_slot();
  if (slot >= by_slot.size()) by_slot.resize(slot + 1, 0);
  if (!by_slot[slot]) by_slot[slot] = EngineQuietHooks::Has(typeid(*b)) ? 1 : 2;
  return by_slot[slot] == 1;
}

}  // namespace

// Friend of UIBehaviour and Graphic: the pass owns depth and size tracking.
struct UiLayoutAccess {
  // `parent_size`: the parent's rect size when the walk knows it (negative:
  // ask). Once a size-change hook other than a quiet one has run it may have
  // moved any rect, so the rest of the pass asks.
  static inline bool hooks_ran = false;
  static void Order(Transform* t, const Canvas* sorting, int& depth, Vector2 parent_size = {-1, -1}) {
    SceneObject* o = t->scene_object();
    if (!o->active_in_hierarchy()) return;
    if (sorting->transform() != t && IsOwnSortingCanvas(t, sorting)) return;
    for (Component* c : o->components()) {
      if (auto* g = ComponentCast<Graphic>(c); g && g->is_active_and_enabled()) g->depth_ = depth++;
    }
    Vector2 size{-1, -1};
    if (auto* rt = t->as_rect()) {
      size = parent_size.x >= 0 && !hooks_ran ? rt->RectIn(parent_size).size() : rt->rect().size();
      for (UIBehaviour* b : o->GetComponents<UIBehaviour>()) {
        if (!b->is_active_and_enabled() || b->last_size_ == size) continue;
        b->last_size_ = size;
        if (!HasQuietHook(b)) hooks_ran = true;
        b->OnRectTransformDimensionsChange();
      }
    }
    std::vector<Transform*> children = t->children();
    for (Transform* c : children) Order(c, sorting, depth, hooks_ran ? Vector2{-1, -1} : size);
  }
  static void ClearDepths() {
    for (Graphic* g : Graphic::All()) g->depth_ = -1;
  }
};

void UiLayout::Run() {
  std::vector<Ref<Canvas>> canvases(Canvas::All().begin(), Canvas::All().end());
  // Screen size, safe area and scalers reach the pass through the root rects.
  for (auto& ref : canvases) {
    Canvas* c = ref.get();
    if (!c || !c->is_active_and_enabled() || !c->is_root_canvas()) continue;
    for (CanvasScaler* s : c->GetComponents<CanvasScaler>())
      if (s->is_active_and_enabled()) s->Handle();
    c->FitToScreen();
  }
  const uint64_t before = PassInputs();
  if (g_settled && before == g_settled_inputs) return;
  {
    // Held sizes last for the controllers only: the size-change hooks below may change anything.
    LayoutPass pass;
    for (auto& ref : canvases) {
      Canvas* c = ref.get();
      if (!c || !c->is_active_and_enabled() || !c->is_root_canvas()) continue;
      RectTransform* rt = c->rect_transform();
      if (!rt) continue;
      rt->ApplyLayout();
      // Twice: a child's fitted size feeds the group above it on the second run.
      pass.Run(rt);
      pass.Run(rt);
    }
  }
  UiLayoutAccess::ClearDepths();
  UiLayoutAccess::hooks_ran = false;
  int depth = 0;
  for (Canvas* c : Canvas::SortedForDrawing())
    if (c->is_active_and_enabled()) UiLayoutAccess::Order(c->transform(), c, depth);
  g_settled_inputs = PassInputs();
  g_settled = g_settled_inputs == before;
}

void UiLayout::EnsureForInput() {
  if (g_input_frame == Time::frame_count()) return;
  g_input_frame = Time::frame_count();
  Run();
}

void UiLayout::EnsureForDraw() {
  if (g_draw_frame == Time::frame_count()) return;
  g_draw_frame = Time::frame_count();
  Run();
}

void UiLayout::Reset() {
  g_input_frame = g_draw_frame = -1;
  g_settled = false;
}

namespace {
void DrawTree(Transform* t, const Canvas* sorting, UiPainter& p) {
  SceneObject* o = t->scene_object();
  if (!o->active_in_hierarchy()) return;
  if (sorting->transform() != t && IsOwnSortingCanvas(t, sorting)) return;
  auto* rt = t->as_rect();
  float alpha = CanvasGroup::AlphaFor(t);
  if (alpha <= 0) return;
  if (rt) {
    bool hide_own = false;
    for (Mask* m : o->GetComponents<Mask>())
      if (m->is_active_and_enabled() && !m->show_mask_graphic) hide_own = true;
    if (!hide_own) {
      for (Component* c : o->components()) {
        auto* g = ComponentCast<Graphic>(c);
        if (!g || !g->is_active_and_enabled()) continue;
        p.Begin(rt, alpha);
        try {
          g->Draw(p);
        } catch (const std::exception& e) {
          Log::Exception(e);
        }
      }
    }
  }
  bool clip = rt && Clips(o);
  if (clip) p.PushClip(rt);
  std::vector<Transform*> children = t->children();
  for (Transform* c : children) DrawTree(c, sorting, p);
  if (clip) p.PopClip();
}
}  // namespace

void UiSystem::DrawCanvas(Canvas* canvas, SDL_Renderer* renderer) {
  if (!canvas || !canvas->is_active_and_enabled() || canvas->render_mode == RenderMode::WorldSpace) return;
  if (canvas->sorting_canvas() != canvas) return;
  UiLayout::EnsureForDraw();
  if (!Graphics::drawing()) return;
  UiPainter painter(renderer, canvas->space());
  DrawTree(canvas->transform(), canvas, painter);
}

void UiSystem::SyncOverlayOrders() {
  for (Canvas* c : Canvas::All()) c->SyncOverlay();
}

bool UiSystem::HandlePointer(const PointerEvent& e) {
  EventSystem* es = EventSystem::current();
  if (!es) return false;
  UiLayout::EnsureForInput();
  if (e.phase == PointerPhase::Cancel) {
    const PointerEventData* d = es->pointer_data(e.pointer_id);
    bool held = d && d->pointer_press;
    es->ReleasePointer(e.pointer_id);
    return held;
  }
  // Only the primary button drives UI events; others are taken when over the UI.
  if (e.button != 0 && e.phase != PointerPhase::Move) return !es->RaycastAll(e.position).empty();
  UiPointerSample s;
  s.pointer_id = e.pointer_id;
  s.position = e.position;
  s.is_touch = e.pointer_id >= 0;
  bool was_down = es->IsPointerDown(e.pointer_id);
  // A second press without a release in between ends the first one cleanly.
  if (e.phase == PointerPhase::Down && was_down) {
    es->ReleasePointer(e.pointer_id);
    was_down = false;
  }
  s.down = e.phase == PointerPhase::Down ? true : e.phase == PointerPhase::Up ? false : was_down;
  return es->ProcessPointer(s);
}

void UiSystem::Start(const EngineOptions&) {
  UiLayout::Reset();
  UiInput::SetHandler([](const PointerEvent& e) { return HandlePointer(e); });
  UiInput::SetOverQuery([](Vector2 screen) {
    EventSystem* es = EventSystem::current();
    if (!es) return false;
    UiLayout::EnsureForInput();
    return !es->RaycastAll(screen).empty();
  });
}

void UiSystem::Animate() { SyncOverlayOrders(); }

void UiSystem::Shutdown() {
  UiInput::SetHandler({});
  UiInput::SetOverQuery({});
  UiLayout::Reset();
}

VEXO_SYSTEM(UiSystem, 600);

}  // namespace engine
