/*
 * Declares the base that Slider and Toggle build on. Events feed three protected flags (pointer
 * inside, pointer down, selected), and a SelectionState names the look that results. Subclasses
 * override the handlers but still call the base version, so that these flags stay current.
 * DoStateTransition is the virtual hook for showing a state in another way.
 */
#pragma once
// Selectables: interactable state and the colour-tint transition of a target
// graphic (normal, highlighted, pressed, selected, disabled).
#include <vector>

#include "engine/render/texture.h"
#include "engine/ui/event_interfaces.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class SelectableTransition { None, ColorTint, SpriteSwap, Animation };

// The defaults are 8-bit levels written as fractions: 0.9608 is 245/255, 0.7843 is 200/255 and
// 0.502 is 128/255. Only the disabled colour has an alpha below 1.
struct ColorBlock {
  Color normal_color{1, 1, 1, 1};
  Color highlighted_color{0.9608f, 0.9608f, 0.9608f, 1};
  Color pressed_color{0.7843f, 0.7843f, 0.7843f, 1};
  Color selected_color{0.9608f, 0.9608f, 0.9608f, 1};
  Color disabled_color{0.7843f, 0.7843f, 0.7843f, 0.502f};
  float color_multiplier = 1;
  float fade_duration = 0.1f;
};

struct SpriteState {
  Ref<Sprite> highlighted_sprite;
  Ref<Sprite> pressed_sprite;
  Ref<Sprite> selected_sprite;
  Ref<Sprite> disabled_sprite;
};

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  SelectableTransition transition = SelectableTransition::ColorTint;
  ColorBlock colors;
  SpriteState sprite_state;  // SpriteSwap: sprites shown on the target image per state
  Ref<Graphic> target_graphic;
  // Code that reacts to input asks IsInteractable() instead, as Slider and Toggle do, because this
  // flag alone leaves out the canvas groups.
  bool interactable = true;

  // Interactable, and allowed by every canvas group above.
  bool IsInteractable() const;
  SelectionState current_selection_state() const;
  // Makes this the event system's selected object.
  void Select();

  void OnPointerDown(PointerEventData& d) override;
  void OnPointerUp(PointerEventData& d) override;
  void OnPointerEnter(PointerEventData& d) override;
  void OnPointerExit(PointerEventData& d) override;
  // Only records the flag; no transition is started from here.
  void OnSelect() override { has_selection_ = true; }
  void OnDeselect() override { has_selection_ = false; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  static const std::vector<Selectable*>& All();

 protected:
  virtual void DoStateTransition(SelectionState state, bool instant);
  bool is_pointer_inside_ = false;
  bool is_pointer_down_ = false;
  bool has_selection_ = false;

 private:
  SelectionState last_state_ = SelectionState::Normal;
  bool state_known_ = false;
};

}  // namespace engine
