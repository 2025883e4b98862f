/*
 * Declares a dialogue that follows the game's pause state and two buttons that change that state
 * without knowing the dialogue.
 */
#pragma once
// The pause dialogue and the buttons that pause and resume the game.
#include "engine/input/key_code.h"
#include "framework/ui/click_bases.h"
#include "framework/ui/dialogue_panel.h"

namespace Vexo {

class PausePanel : public DialoguePanel {
 public:
  // Keep this unchanged while the panel is enabled: OnEnable adds the key handler and OnDisable
  // removes it by the same flag.
  bool show_on_esc = true;
  bool ignore_application_pause = true;
  int defaultSleepTimeout = -10;  // -10: not read yet

  void IgnoreApplicationPause(bool flag) { ignore_application_pause = flag; }
  void OnEnable() override;
  void OnDisable() override;
  void OnBlockerClick() override;
  void ShowPannel(bool show, bool use_tween = true) override;
  void OnApplicationPause(bool paused) override;

 private:
  void OnPause(bool pause);
  void OnKey(engine::KeyCode key);
};

class PauseButton : public ButtonClickHandler {
 public:
  // False turns this into a resume button.
  bool pause = true;
  void OnButtonClick() override;
};

class PauseToggleButton : public ButtonClickHandler {
 public:
  void OnButtonClick() override;
};

}  // namespace Vexo
