#pragma once
// A pressed book button darkens its pictures to half their present colour
// (alpha too). The book is kept across visits, so a button shows its
// original colours again each time it is enabled. Its pictures are UI images
// or, for the book's buttons in the world, sprites.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

namespace Book {

class PressedButton : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Image>> buttonImages;
  std::vector<engine::Ref<engine::SpriteRenderer>> buttonSprites;
  float darkeningTime = 0.2f;

  static engine::Color DarkerColor(engine::Color c) { return {c.r / 2, c.g / 2, c.b / 2, c.a / 2}; }

  void OnEnable() override;
  void OnDisable() override;
  void OnPointerDown() override;

 private:
  template <class T>
  void Darken(T* picture);
  void RememberOriginals();
  void KillTweens();
  std::vector<engine::Color> originals_;  // images first, then sprites
  std::vector<engine::TweenHandle> tweens_;
};

}  // namespace Book
