#pragma once
// The hidden spot that opens the debug menu: six taps within 8 s of scaled
// time leave the scene for an empty "HiddenMenu" scene with the access gate;
// the right code opens the menu, which closes back to the scene it came from.
// The code is the scene data's `passValue` (the shipped scenes carry it).
#include <string>

#include "engine/core/component.h"
#include "engine/ui/event_interfaces.h"
#include "framework/core/safe_event.h"

namespace engine {
class RectTransform;
}

namespace Vexo {

class HiddenInformation : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  static constexpr const char* menuSceneName = "HiddenMenu";
  static constexpr int tapsToOpen = 6;
  static constexpr float seriesSeconds = 8;

  bool active = true;
  int clicksInRow = 0;
  std::string passValue;

  // Set once a menu has been built in this run.
  static inline bool isOpened = false;
  // Handlers that add lines to the menu, given the lines container.
  static SafeEvent<engine::RectTransform*>& onCreateGUI();

  void OnPointerClick(engine::PointerEventData&) override { Tap(); }
  void Tap();
  void ClearCountClicks() { clicksInRow = 0; }
  // Leaves the scene for the gate; false (with a log line) when the code is not four digits.
  bool ShowAccessWindow();
  // The menu in the current scene, closing back to `scene_name`.
  static void ShowWindow(const std::string& scene_name);
  static bool IsValidCode(const std::string& code);
};

}  // namespace Vexo
