#pragma once
// One rendered frame: every camera by depth into its viewport (clear, then
// its renderers in drawing order), then the overlays; then visibility notices.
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
  };
  // Draws a frame of width x height pixels into the renderer's target
  // (Graphics::frame_pass() says whether it draws and runs the hooks).
  static void RenderFrame(SDL_Renderer* renderer, int width, int height);
  // The renderers one camera draws, in drawing order.
  static std::vector<Renderer*> CollectForCamera(const Camera& camera);
  // Raises OnBecameVisible/OnBecameInvisible for renderers whose visibility changed.
  static void UpdateVisibility();
  static const Stats& last_stats();

  static unsigned long SerialOf(const Renderer* r);
  static bool& VisibleFlag(Renderer* r);
};

}  // namespace engine
