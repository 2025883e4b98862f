#pragma once
// The UI's place in the frame: the layout pass (canvas sizes from scalers,
// layout groups and fitters, drawing order, size-change hooks), pointer
// events through engine/input's UI seam, and drawing each canvas as an
// overlay in its sorting order.
#include "engine/core/subsystem.h"
#include "engine/input/input.h"

struct SDL_Renderer;

namespace engine {

class Canvas;

class UiLayout {
 public:
  // Lays out every canvas now.
  static void Run();
  // Runs the pass unless it already ran for this frame and purpose.
  static void EnsureForInput();
  static void EnsureForDraw();
  static void Reset();
};

class UiSystem : public EngineSystem {
 public:
  void Start(const EngineOptions&) override;
  void Animate() override;
  void Shutdown() override;

  // The seam handler: feeds one pointer event to the current event system.
  static bool HandlePointer(const PointerEvent& e);
  // Draws one canvas (and the canvases nested in it that sort with it).
  static void DrawCanvas(Canvas* canvas, SDL_Renderer* renderer);
  // Keeps each canvas's overlay at its sorting order.
  static void SyncOverlayOrders();
};

}  // namespace engine
