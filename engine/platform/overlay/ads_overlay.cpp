// Draws the ads SDK's desktop placeholders (banner, full-screen ad) as flat
// rectangles over everything the cameras and canvases drew. A module of its
// own, so the platform stand-ins stay free of the renderer.
#include "engine/core/application.h"
#include "engine/core/subsystem.h"
#include "engine/platform/ads_sdk.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

// Above every canvas sorting order (16-bit); the debug GUI may still go on top.
constexpr int kAdsOverlayOrder = 1 << 20;

class AdsOverlaySystem : public EngineSystem {
 public:
  void Start(const EngineOptions&) override {
    id_ = Graphics::AddOverlay(kAdsOverlayOrder, [](SDL_Renderer* r) {
      if (!Graphics::drawing()) return;
      for (auto& shape : AdsOverlayShapes(AdsSdk::overlay(), Screen::width(), Screen::height()))
        Graphics::DrawScreenRect(r, nullptr, shape.pixels, Rect{0, 0, 1, 1}, shape.color);
    });
  }
  void Shutdown() override {
    if (id_) Graphics::RemoveOverlay(id_);
    id_ = 0;
  }

 private:
  int id_ = 0;
};

}  // namespace

// After the render backend (100), so its overlay list exists and outlives this one.
VEXO_SYSTEM(AdsOverlaySystem, 110);

}  // namespace engine
