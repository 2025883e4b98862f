#pragma once
// Canvases (where UI is drawn and how canvas units map to screen pixels) and
// the scaler that sizes a root canvas from the screen.
//
// Screen positions are pixels with y up from the bottom-left, as the pointer
// and cameras report them (drawing converts to SDL's y-down pixels). Canvas
// units are the root canvas's local space; one unit is scale_factor pixels.
#include <vector>

#include "engine/ui/ui_behaviour.h"

namespace engine {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// Maps between world space and screen pixels for one root canvas.
struct CanvasSpace {
  Matrix4x4 from_world;  // world -> root canvas local
  Matrix4x4 to_world;    // root canvas local -> world
  Rect rect;             // the root canvas rect, in its local space
  float scale = 1;       // pixels per canvas unit
  Rect pixel_rect;       // screen area the canvas covers (y up)
  float screen_height = 1;
  // Screen (y up) to SDL pixels (y down).
  Vector2 ToSdl(Vector2 screen) const { return {screen.x, screen_height - screen.y}; }
  Vector2 ToScreen(Vector3 world) const;
  Vector3 ToWorld(Vector2 screen) const;
};

class Canvas : public UIBehaviour {
 public:
  RenderMode render_mode = RenderMode::ScreenSpaceOverlay;
  Ref<Camera> world_camera;  // ScreenSpaceCamera: the camera whose pixel rect the canvas covers
  int sorting_order = 0;
  bool override_sorting = false;  // nested canvases: sort on their own instead of with their parent
  float plane_distance = 100;
  float reference_pixels_per_unit = 100;

  // Pixels per canvas unit (set by a CanvasScaler on root canvases).
  float scale_factor() const;
  void set_scale_factor(float s) { scale_factor_ = s > 0 ? s : 1; }
  bool is_root_canvas() const;
  Canvas* root_canvas() const;
  // The canvas that decides the drawing order of this one: itself when root
  // or overriding, else its parent's.
  Canvas* sorting_canvas() const;
  // Screen area covered: the camera's pixel rect in camera mode, else the screen.
  Rect pixel_rect() const;
  CanvasSpace space() const;
  // Sizes a root canvas's rect to its pixel rect over the scale factor.
  void FitToScreen();
  void AddLayoutInputs(LayoutInputs& in) const override;

  // Enabled canvases in enable order.
  static const std::vector<Canvas*>& All();
  // Root and overriding canvases in drawing order (sorting order, then enable order).
  static std::vector<Canvas*> SortedForDrawing();

  void OnEnable() override;
  void OnDisable() override;
  // Keeps this canvas's overlay at its sorting order (the UI system calls it each frame).
  void SyncOverlay();

 private:
  float scale_factor_ = 1;
  int overlay_id_ = 0;
  int overlay_order_ = 0;
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public UIBehaviour {
 public:
  ScaleMode ui_scale_mode = ScaleMode::ConstantPixelSize;
  float scale_factor = 1;  // ConstantPixelSize
  Vector2 reference_resolution{800, 600};
  ScreenMatchMode screen_match_mode = ScreenMatchMode::MatchWidthOrHeight;
  float match_width_or_height = 0;  // 0 width .. 1 height
  float reference_pixels_per_unit = 100;

  // The scale for a screen of the given size.
  float ComputeScale(Vector2 screen) const;
  // Applies the scale and the root rect size to the canvas on this object.
  void Handle();
};

// Positions on screen and in rects (the UI equivalent of a raycast helper).
namespace rect_utility {
// Local point of `rt` under a screen pixel; false when `rt` is not under a canvas.
bool ScreenPointToLocal(const RectTransform* rt, Vector2 screen, Vector2& local);
bool ContainsScreenPoint(const RectTransform* rt, Vector2 screen);
// Screen corners (bottom-left, top-left, top-right, bottom-right) of a rect; false without canvas.
bool ScreenCorners(const RectTransform* rt, Vector2 out[4]);
bool PointInQuad(const Vector2 q[4], Vector2 p);
}  // namespace rect_utility

}  // namespace engine
