#pragma once
// Toggles and toggle groups. Setting is_on notifies on_value_changed only on
// a real change; SetIsOnWithoutNotify never notifies.
#include <vector>

#include "engine/core/delegate.h"
#include "engine/ui/selectable.h"

namespace engine {

class ToggleGroup;

enum class ToggleTransition { None, Fade };

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  ToggleTransition toggle_transition = ToggleTransition::Fade;
  Ref<Graphic> graphic;  // the checkmark, shown while on
  Event<bool> on_value_changed;
  // The state as scene data holds it; change it through set_is_on / SetIsOnWithoutNotify.
  bool is_on_value = false;

  bool is_on() const { return is_on_value; }
  void set_is_on(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }
  ToggleGroup* group() const { return group_.get(); }
  void set_group(ToggleGroup* g);

  void OnPointerClick(PointerEventData& d) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  friend class ToggleGroup;
  friend struct ToggleFields;
  void Set(bool on, bool notify);
  void PlayEffect(bool instant);
  Ref<ToggleGroup> group_;
};

class ToggleGroup : public UIBehaviour {
 public:
  bool allow_switch_off = false;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool notify = true);
  void RegisterToggle(Toggle* t);
  void UnregisterToggle(Toggle* t);
  // Turns every other toggle off after `t` came on.
  void NotifyToggleOn(Toggle* t, bool notify = true);
  // Without switch-off, exactly one registered toggle stays on.
  void EnsureValidState();
  const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

  void Start() override { EnsureValidState(); }
  void OnEnable() override { EnsureValidState(); }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
