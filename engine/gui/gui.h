#pragma once
// The immediate-mode GUI for debug overlays: Dear ImGui on the SDL renderer,
// drawn after everything else. Each frame the GUI system starts an ImGui
// frame, calls OnGUI() on every active component, then draws (no frame at
// all while no component defines OnGUI).
//
// Gui::* are the helpers OnGUI code uses. Rects are screen pixels from the
// top-left (y down), as immediate-mode layouts are written; inside a scroll
// view they are relative to the view's content. Label texts may carry
// rich-text tags: <color=...> colours its part, other tags are dropped.
#include <string>

#include "engine/core/math.h"
#include "engine/core/subsystem.h"

struct SDL_Renderer;

namespace engine {

class Gui {
 public:
  // Font pixel size for the following widgets (0: the default size).
  static void SetFontSize(float pixels);
  static bool Button(Rect r, const std::string& text);
  // A button that stays lit while on; returns the new value.
  static bool Toggle(Rect r, bool value, const std::string& text);
  static void Label(Rect r, const std::string& text);
  // Returns the new value.
  static float HorizontalSlider(Rect r, float value, float min, float max);
  // A clipped, scrollable area showing `view` (content size) inside `r`;
  // returns the scroll position. Setting a position scrolls there.
  static Vector2 BeginScrollView(Rect r, Vector2 scroll_position, Rect view);
  static void EndScrollView();

  // True between the frame's start and draw (inside OnGUI).
  static bool in_frame();
  // Whether the GUI wants the pointer (it is over a GUI element).
  static bool wants_pointer();
  // Text without rich-text tags, and the colour of its first colour tag (white when none).
  static std::string StripTags(const std::string& text, Color* color = nullptr);
};

class GuiSystem : public EngineSystem {
 public:
  void Start(const EngineOptions&) override;
  void Shutdown() override;
  // One GUI frame onto `renderer`: input, OnGUI calls, drawing.
  static void RunFrame(SDL_Renderer* renderer);
  // Frames drawn since start (tests).
  static long frames();
};

}  // namespace engine
