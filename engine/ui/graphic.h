#pragma once
// Base of everything a canvas draws: colour, raycast target, drawing order,
// and colour/alpha cross-fades (the tint transitions and toggles use).
#include <vector>

#include "engine/ui/canvas.h"

namespace engine {

class UiPainter;

class Graphic : public UIBehaviour {
 public:
  Color color = Color::white();
  bool raycast_target = true;

  // Nearest enabled canvas above (or on) this object.
  Canvas* canvas() const;
  // Position in the drawing order of the last frame (-1: not drawn); later draws on top.
  int depth() const { return depth_; }

  // The transition tint, multiplied into the colour when drawn.
  Color tint() const { return tint_; }
  void set_tint(Color c) {
    tint_ = c;
    fade_left_ = 0;
  }
  void CrossFadeColor(Color target, float duration, bool ignore_time_scale, bool use_alpha = true);
  void CrossFadeAlpha(float alpha, float duration, bool ignore_time_scale);
  Color drawn_color() const { return color * tint_; }

  virtual void Draw(UiPainter&) {}
  // Extra hit test after the rect test (e.g. a filled image's visible part).
  virtual bool IsRaycastLocationValid(Vector2 /*screen*/) const { return true; }
  // Preferred size for layout; negative means "no preference".
  virtual Vector2 preferred_size() const { return {-1, -1}; }
  // Whether preferred_size() along the axis follows this graphic's own rect.
  virtual bool preferred_size_reads_rect(int /*axis*/) const { return false; }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Enabled graphics in enable order.
  static const std::vector<Graphic*>& All();

 private:
  friend struct UiLayoutAccess;
  Color tint_ = Color::white();
  Color fade_from_, fade_to_;
  float fade_left_ = 0, fade_total_ = 0;
  bool fade_unscaled_ = false;
  int depth_ = -1;
};

}  // namespace engine
