#pragma once
// Images: a sprite (or flat colour) drawn over the rect, simple or filled
// (horizontal, vertical, radial), optionally keeping the sprite's aspect.
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Graphic {
 public:
  Ref<Sprite> sprite;
  Ref<Sprite> override_sprite;  // drawn instead of `sprite` while set (sprite-swap transitions)
  ImageType type = ImageType::Simple;
  FillMethod fill_method = FillMethod::Radial360;
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom,
  // 1 right, 2 top, 3 left. Radial90: corners 0 bottom-left .. 3 bottom-right
  // clockwise. Radial180: edges 0 bottom, 1 left, 2 top, 3 right.
  int fill_origin = 0;
  float fill_amount = 1;
  bool fill_clockwise = true;
  bool preserve_aspect = false;
  float pixels_per_unit_multiplier = 1;

  Sprite* active_sprite() const { return override_sprite ? override_sprite.get() : sprite.get(); }
  float alpha() const { return color.a; }
  void set_alpha(float a) { color.a = a; }
  // Sizes the rect to the sprite's pixel size (at the canvas's reference pixels per unit).
  void SetNativeSize();
  float pixels_per_unit() const;
  Vector2 preferred_size() const override;
  void AddLayoutInputs(LayoutInputs& in) const override;
  void Draw(UiPainter& p) override;

  // The drawn area within the rect: the whole rect, or the aspect-kept part.
  Rect DrawingRect() const;
};

}  // namespace engine
