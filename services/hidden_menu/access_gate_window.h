#pragma once
// The code entry in front of the hidden menu: a PIN field filled by the
// gate's own digit buttons (there is no keyboard on a device), "Enter" and
// "Cancel". A wrong code leaves the gate open without a message.
#include <functional>
#include <string>

#include "framework/ui/canvas_constructor.h"

namespace Vexo::Utility {

class AccessGateWindow : public CanvasConstructor {
 public:
  // Builds the gate on a new simple canvas; the canvas owns the window.
  static AccessGateWindow* Open(std::string code, std::function<void(const std::string&)> on_success,
                                std::string return_to_scene_on_cancel, bool destroy_on_success);
  // The gate on screen, or null.
  static AccessGateWindow* current();

  std::string targetValue;
  std::function<void(const std::string&)> OnSuccess;
  std::string returnToSceneOnCancel;
  bool destroyWindowOnSuccses = true;
  engine::Ref<engine::InputField> passwordInput;
  engine::Ref<engine::RectTransform> canvasTran;

  void TypeDigit(char digit);
  void EraseDigit();
  void CheckValidPassword();
  void CancelGate();
  void LoadFirstScene() { CancelGate(); }
  void DestroyWindow();

 private:
  explicit AccessGateWindow(engine::RectTransform* canvas);
};

}  // namespace Vexo::Utility
