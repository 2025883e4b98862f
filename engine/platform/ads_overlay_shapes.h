#pragma once
// What a desktop renderer draws for the ads SDK stand-in: the overlay state
// and its placeholder rectangles.
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/ads_types.h"

namespace engine {

// What a desktop renderer would draw.
struct AdsOverlay {
  AdType fullscreen = AdType::None;  // the full-screen placeholder on screen, if any
  float fullscreen_progress = 0;     // 0..1 of its time on screen
  bool banner_visible = false;
  Rect banner_rect;  // bottom-left origin, as BannerView::rect_in_pixels
  AdSize banner_size = AdSize::Banner;
  bool house_ad = false;  // the full-screen ad is the house ad, with this content
  LastPageAdContent house_content;
};

// One flat rectangle of the placeholders, in SDL pixels (y down from the top-left).
struct AdsOverlayShape {
  Rect pixels;
  Color color;
};
// The placeholder rectangles for an overlay state on a screen of w x h pixels,
// back to front: the banner, then the full-screen ad (backdrop, panel, close
// box and, for a rewarded ad, its progress bar).
std::vector<AdsOverlayShape> AdsOverlayShapes(const AdsOverlay& overlay, int screen_w, int screen_h);
// The full-screen ad's panel, in SDL pixels; the house ad's texts go inside it.
Rect AdsOverlayPanel(int screen_w, int screen_h);

}  // namespace engine
