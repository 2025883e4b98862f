#pragma once
// World-space text (a text mesh): one or more lines rendered with SDL_ttf
// into a texture and drawn as a quad through the world matrix.
// A line of font_size pixels is font_size * character_size / 10 units high
// (font size 100 with character size 0.1 gives one unit).
#include <string>

#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class TextAlignment { Left, Center, Right };

class TextRenderer : public Renderer {
 public:
  TextRenderer();
  ~TextRenderer() override;

  std::string text;
  Ref<Font> font;            // null: Font::Default()
  int font_size = 32;        // pixels of the rasterised glyphs
  float character_size = 1;  // world scale factor
  Color color = Color::white();
  TextAnchor anchor = TextAnchor::MiddleCenter;
  TextAlignment alignment = TextAlignment::Center;
  float line_spacing = 1;

  // World units per rasterised pixel.
  float units_per_pixel() const { return character_size / 10.0f; }

  Bounds bounds() const override;
  void Draw(RenderContext& ctx) override;
  // Size of the text block in local units (after rasterising).
  Vector2 local_size();

 private:
  void Rebuild();
  Texture* texture_ = nullptr;
  std::string built_text_;
  int built_size_ = 0;
  const Font* built_font_ = nullptr;
  TextAlignment built_alignment_ = TextAlignment::Center;
  float built_spacing_ = 1;
};

}  // namespace engine
