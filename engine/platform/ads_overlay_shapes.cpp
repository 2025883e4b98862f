/*
 * Turns an overlay state into flat coloured rectangles in drawing order, so a renderer needs no
 * knowledge of ads. Later rectangles cover earlier ones, so the order of the push_back calls
 * matters.
 */
#include "engine/platform/ads_overlay_shapes.h"

#include <algorithm>

namespace engine {

std::vector<AdsOverlayShape> AdsOverlayShapes(const AdsOverlay& o, int screen_w, int screen_h) {
  std::vector<AdsOverlayShape> out;
  const float w = static_cast<float>(screen_w), h = static_cast<float>(screen_h);
  if (o.banner_visible) {
    Rect r = o.banner_rect;
    // On a 600 pixel high screen, a banner 50 high at y 0 from the bottom gets y 600 - (0 + 50) =
    // 550.
    r.y = h - (r.y + r.height);  // to top-left origin
    out.push_back({r, Color(0.25f, 0.25f, 0.25f, 1)});
    // The inset leaves a 2 pixel border; the floor keeps tiny banners from getting negative sizes.
    out.push_back(
        {{r.x + 2, r.y + 2, std::max(0.0f, r.width - 4), std::max(0.0f, r.height - 4)}, Color(0.9f, 0.9f, 0.9f, 1)});
    const float badge = std::max(0.0f, r.height - 12);
    out.push_back({{r.x + 6, r.y + 6, badge, badge}, Color(1, 0.6f, 0.1f, 1)});  // the "ad" mark
  }
  if (o.fullscreen == AdType::Interstitial || o.fullscreen == AdType::Rewarded) {
    const bool rewarded = o.fullscreen == AdType::Rewarded;
    out.push_back({{0, 0, w, h}, Color(0, 0, 0, 0.85f)});
    const Rect panel = AdsOverlayPanel(screen_w, screen_h);
    if (o.house_ad) {
      out.push_back({panel, Color(0.97f, 0.95f, 0.88f, 1)});
      const float icon = panel.height * 0.3f;  // where the app's icon would be
      out.push_back(
          {{panel.x + panel.width * 0.05f, panel.y + panel.height * 0.08f, icon, icon}, Color(1, 0.6f, 0.1f, 1)});
    } else {
      out.push_back({panel, rewarded ? Color(0.2f, 0.65f, 0.3f, 1) : Color(0.2f, 0.45f, 0.8f, 1)});
    }
    // Sized by the shorter side: 800 x 600 gives a 36 pixel box at x 746, half a box from the
    // right edge.
    const float box = std::min(w, h) * 0.06f;
    out.push_back({{w - box * 1.5f, box * 0.5f, box, box}, Color(0.9f, 0.2f, 0.2f, 1)});  // close
    if (rewarded) {
      const Rect bar{panel.x + panel.width * 0.1f, panel.y + panel.height * 0.85f, panel.width * 0.8f,
                     panel.height * 0.05f};
      out.push_back({bar, Color(0.1f, 0.1f, 0.1f, 1)});
      out.push_back({{bar.x, bar.y, bar.width * std::clamp(o.fullscreen_progress, 0.0f, 1.0f), bar.height},
                     Color(1, 0.8f, 0.1f, 1)});
    }
  }
  return out;
}

Rect AdsOverlayPanel(int screen_w, int screen_h) {
  const float w = static_cast<float>(screen_w), h = static_cast<float>(screen_h);
  return {w * 0.2f, h * 0.2f, w * 0.6f, h * 0.6f};
}

}  // namespace engine
