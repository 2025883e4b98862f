#pragma once
// The back key offers to quit: a warning panel below the fade, as an ordered view.
#include <string>

#include "engine/input/key_code.h"
#include "framework/ui/service_panels.h"

namespace Vexo {

class QuitMenu : public engine::Behaviour {
 public:
  std::string localizationKey = "quit_dialogue";
  std::string defaultMessage = "Do you want to quit ?";
  engine::Ref<WarningPanel> panel;

  void OnEnable() override;
  void OnDisable() override;
  void ShowQuitDialogue();
  void HideDialogue();

 private:
  void OnKey(engine::KeyCode key);
};

}  // namespace Vexo
