#pragma once
// One rendered frame: every camera by depth into its viewport (clear, then
// its renderers in drawing order), then the overlays; then visibility notices.
#include <cstdint>
#include <vector>

struct SDL_Renderer;

namespace engine {

class Camera;
class Renderer;

class RenderPipeline {
 public:
  struct Stats {
    int cameras = 0;
    int renderers = 0;  // draws issued, over all cameras
    int draw_calls = 0;
    int kept_draws = 0;  // drawn from the kept bottom layers instead
  };
  // Draws a frame of width x height pixels into the renderer's target
  // (Graphics::frame_pass() says whether it draws and runs the hooks).
  static void RenderFrame(SDL_Renderer* renderer, int width, int height);
  // The output's pixel format where the processor fills its pixels (SDL's
  // software renderer), 0 where a GPU does: there the settled bottom layers
  // of the first camera are kept in one texture (layer_cache.h), and scaled
  // and filled pictures are kept too (kept_copies.h).
  static void SetSoftwareOutput(uint32_t pixel_format);
  // The renderers one camera draws, in drawing order.
  static std::vector<Renderer*> CollectForCamera(const Camera& camera);
  // Raises OnBecameVisible/OnBecameInvisible for renderers whose visibility changed.
  static void UpdateVisibility();
  static const Stats& last_stats();

  static unsigned long SerialOf(const Renderer* r);
  static bool& VisibleFlag(Renderer* r);
};

}  // namespace engine
