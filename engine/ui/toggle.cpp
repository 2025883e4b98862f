/*
 * Keeps an on/off state, shows it by fading a graphic, and lets a group hold its toggles to one on
 * at a time. Set applies the group's rule, stores the state, has the group switch the others off,
 * starts the fade and only then calls the toggle's own listeners. Toggles join their group when
 * enabled and leave it when disabled, so the rule covers enabled toggles.
 */
#include "engine/ui/toggle.h"

#include <algorithm>

#include "engine/core/registry.h"

namespace engine {

void Toggle::set_group(ToggleGroup* g) {
  // Leaves the old group first, so that the toggle is never listed in two.
  if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
  group_ = g;
  if (g && is_active_and_enabled()) {
    g->RegisterToggle(this);
    if (is_on_value) g->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool on, bool notify) {
  ToggleGroup* g = group_.get();
  bool grouped = g && g->is_active_and_enabled() && is_active_and_enabled();
  if (!on && grouped && !g->allow_switch_off) {
    // The last toggle on in a group without switch-off stays on.
    bool other_on = false;
    for (auto& t : g->toggles())
      if (t && t.get() != this && t->is_on_value) other_on = true;
    // Turns the request back into "on", so for a toggle that is already on the next test returns
    // with no effect and no event.
    if (!other_on) on = true;
  }
  if (on == is_on_value) return;
  is_on_value = on;
  // The others go off, and their listeners run, before this toggle reports that it is on.
  if (on && grouped) g->NotifyToggleOn(this, notify);
  PlayEffect(toggle_transition == ToggleTransition::None);
  if (notify) on_value_changed(on);
}

void Toggle::PlayEffect(bool instant) {
  if (Graphic* g = graphic.get()) g->CrossFadeAlpha(is_on_value ? 1 : 0, instant ? 0 : 0.1f, true);
}

void Toggle::OnPointerClick(PointerEventData& d) {
  if (d.button != InputButton::Left || !is_active_and_enabled() || !IsInteractable()) return;
  set_is_on(!is_on_value);
}

void Toggle::Awake() {
  Selectable::Awake();
  PlayEffect(true);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* g = group_.get()) {
    g->RegisterToggle(this);
    // A toggle that comes back switched on takes over the group, without raising events.
    if (is_on_value) g->NotifyToggleOn(this, false);
  }
  PlayEffect(true);
}

void Toggle::OnDisable() {
  if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
  Selectable::OnDisable();
}

void Toggle::Start() { PlayEffect(true); }

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](const Ref<Toggle>& t) { return t && t->is_on(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (auto& t : toggles_)
    if (t && t->is_on()) out.push_back(t.get());
  return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  auto on = ActiveToggles();
  return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allow_switch_off;
  // Set would refuse to switch off the last toggle otherwise. The old rule is put back afterwards.
  allow_switch_off = true;
  // Works on a copy, because listeners may enable, disable or regroup toggles and so change the
  // list.
  std::vector<Ref<Toggle>> copy = toggles_;
  for (auto& t : copy)
    if (t) t->Set(false, notify);
  allow_switch_off = old;
}

void ToggleGroup::RegisterToggle(Toggle* t) {
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
  std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  std::vector<Ref<Toggle>> copy = toggles_;
  for (auto& t : copy)
    if (t && t.get() != on && t->is_on()) {
      // Switching the others off is allowed even without switch-off: one is on.
      t->is_on_value = false;
      t->PlayEffect(t->toggle_transition == ToggleTransition::None);
      if (notify) t->on_value_changed(false);
    }
}

void ToggleGroup::EnsureValidState() {
  // Empty references go first because front() is used below without a test. Then a group that
  // needs one toggle on switches on its first, and if several are on only the first of them stays
  // on.
  std::erase_if(toggles_, [](const Ref<Toggle>& r) { return !r; });
  if (!allow_switch_off && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->set_is_on(true);
  if (auto on = ActiveToggles(); on.size() > 1) NotifyToggleOn(on.front());
}

VEXO_ENUM(ToggleTransition, {{"None", ToggleTransition::None}, {"Fade", ToggleTransition::Fade}});

struct ToggleFields {
  static Ref<ToggleGroup> Toggle::*group() { return &Toggle::group_; }
};

VEXO_REGISTER(Toggle, Selectable) {
  b.Field("toggle_transition", &Toggle::toggle_transition)
      .Field("graphic", &Toggle::graphic)
      .Field("is_on", &Toggle::is_on_value)
      .Field("group", ToggleFields::group());
}

VEXO_REGISTER(ToggleGroup, UIBehaviour) { b.Field("allow_switch_off", &ToggleGroup::allow_switch_off); }

}  // namespace engine
