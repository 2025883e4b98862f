#pragma once
// Adjusts the camera's orthographic size once for the screen's aspect ratio,
// then removes itself.
#include <vector>

#include "engine/core/scene_object.h"

namespace Vexo {

class SmartAspectRatio : public engine::Behaviour {
 public:
  struct Aspect {
    int x = 16, y = 9;
    float type = 0;  // 0 keeps the height, 2 keeps the default width, 1 goes halfway
  };
  int defaultAspectX = 16;
  int defaultAspectY = 9;
  std::vector<Aspect> aspects = {{13, 6, 1},  {37, 18, 1}, {18, 9, 1}, {16, 9, 0},
                                 {17, 10, 2}, {16, 10, 2}, {3, 2, 1},  {4, 3, 1}};

  void Awake() override;
  static float SizeForAspect(float size, float aspect, float fraction, float defaultAspect);
  // The row chosen for a screen, or -1 (also -1 for the default ratio itself, `matches_default` set).
  int ChooseRow(int screen_width, int screen_height, bool& matches_default) const;
};

}  // namespace Vexo
