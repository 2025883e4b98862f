#pragma once
// The hidden debug menu: build and device information, the fixed controls
// and every extension registered with VEXO_HIDDEN_MENU_EXTENSION, built one
// step per frame behind a progress bar.
#include <functional>
#include <string>
#include <vector>

#include "engine/routines/routine.h"
#include "framework/ui/canvas_constructor.h"
#include "services/hidden_menu/hidden_menu_extension.h"

namespace Vexo {

class HiddenWindow : public CanvasConstructor {
 public:
  static constexpr float rightScrollOffset = 25;
  static constexpr float singleControllLineHeight = 70;
  static constexpr const char* frameworkVersion = "7.9.9";

  struct Extension {
    HiddenMenuExtension type;
    int priority = 0;
    std::string name;
    std::function<void()> method;
  };

  // Builds the menu on a new simple canvas; the canvas owns the window.
  static HiddenWindow* Open(const std::string& back_to_scene);
  static HiddenWindow* current();

  std::string backToSceneName;
  float safeAreaTopOffset = 0;
  engine::Ref<engine::RectTransform> mainContentTran, mainScrollRect, loadProgressRect, linesTran;
  engine::Ref<engine::Text> infoText;
  std::vector<Extension> extensions;
  bool built = false;

  // Every registered extension, highest priority first (equal ones in registration order).
  static std::vector<Extension> FindExtensions();
  // Runs the extensions of one kind in order; a failing one is logged and the rest still run.
  int AttachExtensions(HiddenMenuExtension type);
  void CloseWindow();
  static void OpenRateAppURL();
  static void ToggleTestHelper(bool on);
  // The information text before the BuildInfo extensions.
  static std::string BaseInfo();

  // Runs the closing extensions once: on close, or when the menu is destroyed without it.
  void RunClosed();

 private:
  friend class HiddenWindowHost;
  HiddenWindow(std::string back_to_scene, engine::RectTransform* canvas);
  engine::Routine Build();
  float BuildInfoText(float height);
  float BuildLines(float height);
  void SetProgress(float value);
  bool closed_ = false;
};

}  // namespace Vexo
