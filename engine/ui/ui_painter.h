#pragma once
// Drawing of UI elements onto the SDL renderer: element-local geometry is
// mapped through the canvas to screen pixels, alpha multiplied by canvas
// groups, and masks clip through the renderer's clip rectangle.
#include <SDL.h>

#include <vector>

#include "engine/ui/canvas.h"

namespace engine {

class Texture;

class UiPainter {
 public:
  UiPainter(SDL_Renderer* renderer, const CanvasSpace& space);
  ~UiPainter();
  SDL_Renderer* renderer() const { return renderer_; }
  const CanvasSpace& space() const { return space_; }

  // Starts drawing an element: its transform and the alpha of its groups.
  void Begin(const RectTransform* rt, float group_alpha);
  // SDL pixels (y down) of an element-local point.
  Vector2 ToScreen(Vector2 local) const;
  // Pixels per local unit along x (text is rasterised at this size).
  float pixels_per_unit() const { return ppu_; }
  SDL_Color ToSdl(Color c) const;  // applies the group alpha and clamps

  // A rectangle in element-local units, optionally textured (uv in 0..1, y down).
  void Quad(Rect local, Color c, Texture* texture = nullptr, Rect uv = {0, 0, 1, 1});
  // Arbitrary triangles; positions in element-local units.
  void Triangles(Texture* texture, const std::vector<Vector2>& pos, const std::vector<Vector2>& uv, Color c,
                 const std::vector<int>& indices);

  // Clipping to the screen bounds of a rect; nested clips intersect.
  void PushClip(const RectTransform* rt);
  void PopClip();
  bool clipped_out() const;  // the current clip is empty

 private:
  void ApplyClip();
  SDL_Renderer* renderer_;
  CanvasSpace space_;
  Matrix4x4 to_canvas_;
  float ppu_ = 1;
  float alpha_ = 1;
  std::vector<SDL_Rect> clips_;
};

}  // namespace engine
