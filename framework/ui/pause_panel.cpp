/*
 * Keeps the pause dialogue and the pause manager in step. Escape and blocker taps only change the
 * manager's state, and its event then opens or closes the panel through OnPause. Showing the panel
 * also overrides the screen's sleep timeout until it is hidden.
 */
#include "framework/ui/pause_panel.h"

#include "engine/core/application.h"
#include "engine/core/registry.h"
#include "framework/core/application_events.h"
#include "framework/core/fullscreen_ad.h"
#include "framework/core/pause_manager.h"

namespace Vexo {

void PausePanel::OnEnable() {
  DialoguePanel::OnEnable();
  // Catches up with a pause that began before this panel was listening.
  OnPause(PauseManager::IsPaused());
  PauseManager::OnPause() += engine::Delegate<void(bool)>::Bind<&PausePanel::OnPause>(this);
  if (show_on_esc) KeyListener::AddKey(engine::KeyCode::Escape, KeyListener::Handler::Bind<&PausePanel::OnKey>(this));
}

void PausePanel::OnDisable() {
  DialoguePanel::OnDisable();
  PauseManager::OnPause() -= engine::Delegate<void(bool)>::Bind<&PausePanel::OnPause>(this);
  // A disabled panel must not leave the game paused. The handler is removed first, so this resume
  // does not come back into ShowPannel.
  if (PauseManager::IsPaused()) PauseManager::SetPause(false);
  if (show_on_esc) KeyListener::OnKeyPressed() -= KeyListener::Handler::Bind<&PausePanel::OnKey>(this);
}

void PausePanel::OnPause(bool pause) {
  if (!FullscreenAd::visible()) ShowPannel(pause, true);
}

void PausePanel::OnKey(engine::KeyCode key) {
  if (key == engine::KeyCode::Escape) PauseManager::TogglePause();
}

void PausePanel::OnBlockerClick() { PauseManager::SetPause(false); }

void PausePanel::ShowPannel(bool show, bool use_tween) {
  DialoguePanel::ShowPannel(show, use_tween);
  if (defaultSleepTimeout == -10) defaultSleepTimeout = engine::Screen::sleep_timeout();
  // With 60 read at the first call, showing sets -1 and hiding puts 60 back. If -1 was read, the
  // timeout is left alone.
  if (defaultSleepTimeout != -1) engine::Screen::set_sleep_timeout(show ? -1 : defaultSleepTimeout);
}

void PausePanel::OnApplicationPause(bool paused) {
  // Only going into the pause is handled; the return to the app does not resume the game.
  if (!ignore_application_pause && paused) PauseManager::SetPause(true);
}

void PauseButton::OnButtonClick() { PauseManager::SetPause(pause); }

void PauseToggleButton::OnButtonClick() { PauseManager::TogglePause(); }

VEXO_REGISTER(PausePanel, DialoguePanel) {
  b.Field("show_on_esc", &PausePanel::show_on_esc)
      .Field("ignore_application_pause", &PausePanel::ignore_application_pause);
}
VEXO_REGISTER(PauseButton, ButtonClickHandler) { b.Field("pause", &PauseButton::pause); }
VEXO_REGISTER(PauseToggleButton, ButtonClickHandler) {}

}  // namespace Vexo
