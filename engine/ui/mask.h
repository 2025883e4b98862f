#pragma once
// Masks clip their children (drawing and hits) to their rect. Mask also
// decides whether its own graphic is drawn; RectMask2D needs no graphic.
// Both clip to the screen bounds of the rect (SDL clip rectangle).
#include "engine/ui/ui_behaviour.h"

namespace engine {

class Mask : public UIBehaviour {
 public:
  bool show_mask_graphic = true;
};

class RectMask2D : public UIBehaviour {};

}  // namespace engine
