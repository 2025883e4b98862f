/*
 * Tracks pointer, selection and interactable flags, derives one state from them and shows it on
 * the target graphic as a tint or a swapped sprite. Event handlers change a flag and then apply
 * the state at once, while Update picks up changes that come without an event. Enabled selectables
 * are kept in a shared live list, joined in OnEnable and left in OnDisable, so overrides of these
 * must call the base version.
 */
#include "engine/ui/selectable.h"

#include <algorithm>

#include "engine/core/live_list.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"

namespace engine {
namespace {
// The one list behind both All() and the enable and disable bookkeeping.
std::vector<Selectable*>& Registry() { return LiveList<Selectable>(); }
}  // namespace

// Both the element's own flag and the canvas group check for its transform must allow it.
bool Selectable::IsInteractable() const { return interactable && CanvasGroup::InteractableFor(transform()); }

// The order of the tests is the priority: an element that is pressed, selected and hovered reports
// Pressed, and Disabled beats them all.
SelectionState Selectable::current_selection_state() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (is_pointer_down_) return SelectionState::Pressed;
  if (has_selection_) return SelectionState::Selected;
  if (is_pointer_inside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(scene_object());
}

// The press is recorded even when not interactable; it shows as Disabled until the element becomes
// interactable, and then as Pressed if the button is still down.
void Selectable::OnPointerDown(PointerEventData& d) {
  if (d.button != InputButton::Left) return;
  if (IsInteractable()) Select();
  is_pointer_down_ = true;
  DoStateTransition(current_selection_state(), false);
}

// Once released, the element falls back to Selected, Highlighted or Normal, depending on the flags
// still set.
void Selectable::OnPointerUp(PointerEventData& d) {
  if (d.button != InputButton::Left) return;
  is_pointer_down_ = false;
  DoStateTransition(current_selection_state(), false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
  is_pointer_inside_ = true;
  DoStateTransition(current_selection_state(), false);
}

void Selectable::OnPointerExit(PointerEventData&) {
  is_pointer_inside_ = false;
  DoStateTransition(current_selection_state(), false);
}

// Fills in only a missing graphic, so one assigned beforehand is kept.
void Selectable::Awake() {
  if (!target_graphic) target_graphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  Registry().push_back(this);
  // The selection may have moved while this was disabled, so it is read afresh; with no event
  // system the old flag stays.
  if (EventSystem* es = EventSystem::current()) has_selection_ = es->current_selected_game_object() == scene_object();
  DoStateTransition(current_selection_state(), true);
}

void Selectable::OnDisable() {
  std::erase(Registry(), this);
  // A disabled element may miss its release and exit events, so stale flags would otherwise show
  // when it is enabled again.
  is_pointer_down_ = is_pointer_inside_ = false;
  state_known_ = false;
  // Normal is passed directly rather than the current state, so the graphic is left with its
  // normal look, without a fade.
  DoStateTransition(SelectionState::Normal, true);
}

void Selectable::Update() {
  // Interactability may change from outside (groups, the field): follow it.
  SelectionState s = current_selection_state();
  // Handlers record the state they apply, so this doesn't restart a fade already under way.
  if (!state_known_ || s != last_state_) DoStateTransition(s, false);
}

// Records the state before the early returns, so an element with no graphic or no visual
// transition doesn't retry in every Update.
void Selectable::DoStateTransition(SelectionState state, bool instant) {
  last_state_ = state;
  state_known_ = true;
  Graphic* g = target_graphic.get();
  if (!g) return;
  if (transition == SelectableTransition::SpriteSwap) {
    if (auto* img = dynamic_cast<Image*>(g)) {
      // Stays empty for Normal, which clears the override set by an earlier state.
      Ref<Sprite> s;
      if (state == SelectionState::Highlighted)
        s = sprite_state.highlighted_sprite;
      else if (state == SelectionState::Pressed)
        s = sprite_state.pressed_sprite;
      else if (state == SelectionState::Selected)
        s = sprite_state.selected_sprite;
      else if (state == SelectionState::Disabled)
        s = sprite_state.disabled_sprite;
      img->override_sprite = s;
    }
    return;
  }
  // None and Animation change nothing on the graphic here.
  if (transition != SelectableTransition::ColorTint) return;
  Color c;
  switch (state) {
    case SelectionState::Normal:
      c = colors.normal_color;
      break;
    case SelectionState::Highlighted:
      c = colors.highlighted_color;
      break;
    case SelectionState::Pressed:
      c = colors.pressed_color;
      break;
    case SelectionState::Selected:
      c = colors.selected_color;
      break;
    case SelectionState::Disabled:
      c = colors.disabled_color;
      break;
  }
  // The multiplier scales alpha along with the colour channels, so 0.5 also halves the opacity.
  float m = colors.color_multiplier;
  g->CrossFadeColor({c.r * m, c.g * m, c.b * m, c.a * m}, instant ? 0 : colors.fade_duration, true, true);
}

// Refers to the live list itself: enabling or disabling a selectable while looping over it changes
// the list and can invalidate iterators.
const std::vector<Selectable*>& Selectable::All() { return Registry(); }

VEXO_REGISTER(ColorBlock, void) {
  b.Field("normal_color", &ColorBlock::normal_color)
      .Field("highlighted_color", &ColorBlock::highlighted_color)
      .Field("pressed_color", &ColorBlock::pressed_color)
      .Field("selected_color", &ColorBlock::selected_color)
      .Field("disabled_color", &ColorBlock::disabled_color)
      .Field("color_multiplier", &ColorBlock::color_multiplier)
      .Field("fade_duration", &ColorBlock::fade_duration);
}
VEXO_REGISTER(SpriteState, void) {
  b.Field("highlighted_sprite", &SpriteState::highlighted_sprite)
      .Field("pressed_sprite", &SpriteState::pressed_sprite)
      .Field("selected_sprite", &SpriteState::selected_sprite)
      .Field("disabled_sprite", &SpriteState::disabled_sprite);
}
VEXO_ENUM(SelectableTransition, {{"None", SelectableTransition::None},
                                 {"ColorTint", SelectableTransition::ColorTint},
                                 {"SpriteSwap", SelectableTransition::SpriteSwap},
                                 {"Animation", SelectableTransition::Animation}});
VEXO_REGISTER(Selectable, UIBehaviour) {
  b.Field("transition", &Selectable::transition)
      .Field("colors", &Selectable::colors)
      .Field("sprite_state", &Selectable::sprite_state)
      .Field("target_graphic", &Selectable::target_graphic)
      .Field("interactable", &Selectable::interactable);
}

}  // namespace engine
