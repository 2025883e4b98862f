/*
 * Fits an orthographic camera to the screen's shape as the component awakes. Awake reads the
 * screen size, ChooseRow picks a row of the aspects table by the ratio of the long side to the
 * short one, and SizeForAspect turns that row's type into the new camera size.
 */
#include "framework/ui/smart_aspect_ratio.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/registry.h"
#include "engine/render/camera.h"

namespace Vexo {

namespace {
bool Approximately(double a, double b) {
  return std::abs(a - b) < std::max(1e-6 * std::max(std::abs(a), std::abs(b)), 1e-9);
}
}  // namespace

// The divisor blends the default aspect (fraction 0) with the actual one (fraction 2). Size 5 with
// a 16:9 default on a 4:3 screen stays 5 at fraction 0, becomes about 5.71 at 1 and about 6.67 at
// 2.
float SmartAspectRatio::SizeForAspect(float size, float aspect, float fraction, float defaultAspect) {
  return size * defaultAspect / ((defaultAspect - aspect) * (1 - fraction / 2) + aspect);
}

int SmartAspectRatio::ChooseRow(int w, int h, bool& matches_default) const {
  matches_default = false;
  if (w <= 0 || h <= 0 || defaultAspectX <= 0 || defaultAspectY <= 0) return -1;
  bool landscape = h < w;
  double long_side = landscape ? w : h, short_side = landscape ? h : w;
  double r = long_side / short_side;
  double b = landscape ? double(defaultAspectX) / defaultAspectY : double(defaultAspectY) / defaultAspectX;
  if (Approximately(r, b)) {
    matches_default = true;
    return -1;
  }
  // Halves to even, from the exact ratio.
  double d = std::nearbyint(long_side * 100.0 / short_side) / 100.0;
  // The first row at or below the screen's ratio wins, so rows must run from widest to narrowest:
  // 2400x1080 gives 2.22 and takes 13:6, while 5:4 lies below 4:3 and gets -1.
  for (size_t i = 0; i < aspects.size(); ++i) {
    const Aspect& a = aspects[i];
    if (a.y == 0) continue;
    // Cutting keeps a row from landing above a screen of its own shape: 37:18 becomes 2.05, the
    // screen's rounded ratio 2.06.
    double e = std::trunc(double(a.x) / a.y * 100.0) / 100.0;
    if (d > e || Approximately(d, e)) return static_cast<int>(i);
  }
  return -1;
}

void SmartAspectRatio::Awake() {
  int w = engine::Screen::width(), h = engine::Screen::height();
  bool matches_default = false;
  int row = ChooseRow(w, h, matches_default);
  if (matches_default) return;  // the default ratio: nothing to do, and the component stays
  if (row >= 0 && aspects[row].type != 0) {
    if (auto* cam = GetComponent<engine::Camera>()) {
      bool landscape = h < w;
      float b = landscape ? float(defaultAspectX) / defaultAspectY : float(defaultAspectY) / defaultAspectX;
      cam->orthographic_size = SizeForAspect(cam->orthographic_size, cam->aspect(), aspects[row].type, b);
    }
  }
  // The size is scaled in place, so a second pass would scale it again.
  engine::Destroy(this);
}

VEXO_REGISTER(SmartAspectRatio::Aspect, void) {
  b.Field("x", &SmartAspectRatio::Aspect::x)
      .Field("y", &SmartAspectRatio::Aspect::y)
      .Field("type", &SmartAspectRatio::Aspect::type);
}
VEXO_REGISTER(SmartAspectRatio, engine::Behaviour) {
  b.Field("defaultAspectX", &SmartAspectRatio::defaultAspectX)
      .Field("defaultAspectY", &SmartAspectRatio::defaultAspectY)
      .Field("aspects", &SmartAspectRatio::aspects);
}

}  // namespace Vexo
