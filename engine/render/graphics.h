#pragma once
// Drawing services for renderers and overlays.
//
// RenderContext is what a Renderer's Draw gets: the SDL_Renderer and the
// current camera's world-to-pixel mapping, with helpers that project world
// geometry and draw it through DrawTriangles (colours clamped here; alpha
// is kept unclamped everywhere else).
//
// Overlays are screen-space drawers run after every camera, lowest order
// first: UI canvases use their sorting order, the immediate-mode GUI the last.
// Pixel coordinates in this file are SDL's: x right, y down from the top-left.
#include <functional>

#include "engine/core/math.h"

struct SDL_Renderer;

namespace engine {

class Camera;
class DrawList;
class Texture;

class RenderContext {
 public:
  SDL_Renderer* sdl = nullptr;
  Camera* camera = nullptr;
  Rect viewport;             // camera viewport in pixels (SDL coordinates)
  Matrix4x4 world_to_pixel;  // world point -> (pixel x, pixel y, depth from the camera)
  int draw_calls = 0;
  // When set, draws are recorded here instead of rasterised.
  DrawList* capture = nullptr;

  Vector3 WorldToPixel(Vector3 world) const { return world_to_pixel.MultiplyPoint(world); }
  // Screen pixels per world unit at this camera's zoom.
  float pixels_per_unit() const;

  // A textured quad from world corners (bottom-left, top-left, top-right,
  // bottom-right) and their uvs (0..1, v down); null texture draws flat colour.
  void DrawQuad(Texture* texture, const Vector3 world_corners[4], const Vector2 uv[4], Color color);
  // Indexed triangles in world space; colors and uvs may be null (tint / no texture).
  void DrawGeometry(Texture* texture, const Vector3* world_positions, const Vector2* uvs, const Color* colors,
                    int vertex_count, const int* indices, int index_count, Color tint = Color::white());
};

// What the current frame's render phase does. Headless frames with no
// picture wanted run only the hooks (visibility notices, GUI calls); a
// picture asked for later is drawn from the state at that time, hooks off.
enum class FramePass { Full, HooksOnly, DrawOnly };

class Graphics {
 public:
  static FramePass frame_pass();
  static void SetFramePass(FramePass pass);
  static bool drawing() { return frame_pass() != FramePass::HooksOnly; }
  static bool running_hooks() { return frame_pass() != FramePass::DrawOnly; }

  using OverlayFn = std::function<void(SDL_Renderer*)>;
  // Adds a screen-space drawer run after all cameras; returns its id.
  static int AddOverlay(int order, OverlayFn fn);
  static void RemoveOverlay(int id);
  static void SetOverlayOrder(int id, int order);
  // Runs the overlays in (order, insertion) order.
  static void DrawOverlays(SDL_Renderer* renderer);

  // The backend's renderer while it runs (null before start and after shutdown).
  static SDL_Renderer* renderer();
  static void SetRenderer(SDL_Renderer* r);
  // Renderers that textures may upload to. Detach before SDL_DestroyRenderer:
  // textures made for a detached renderer are forgotten, not freed twice.
  static void AttachRenderer(SDL_Renderer* r);
  static void DetachRenderer(SDL_Renderer* r);
  // Non-zero while attached; changes when a renderer is attached again.
  static unsigned long RendererEpoch(SDL_Renderer* r);

  // Indexed triangles in pixel coordinates; uvs and colors may be null.
  static void DrawScreenGeometry(SDL_Renderer* r, Texture* texture, const Vector2* pixel_positions, const Vector2* uvs,
                                 const Color* colors, int vertex_count, const int* indices, int index_count,
                                 Color tint = Color::white());
  // A pixel rectangle of a texture region (uv rect 0..1, v down); null texture fills.
  static void DrawScreenRect(SDL_Renderer* r, Texture* texture, Rect pixels, Rect uv, Color color);

  static void Reset();  // drops overlays
};

}  // namespace engine
