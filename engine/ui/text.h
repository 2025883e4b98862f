#pragma once
// UI texts drawn with SDL_ttf: alignment on nine anchors, wrapping, best fit
// between a minimum and maximum size, simple rich text (<b>, <i>,
// <color=#RRGGBB[AA]> or <color=name>, <size=n>) and shadow/outline effects.
// The rasterised text is cached per text component and rebuilt only when its
// string, size, colours or width change; alpha (own, tint, canvas groups) is
// applied when drawing, so fades never re-rasterise.
#include <string>
#include <utility>
#include <vector>

#include "engine/render/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_types.h"

namespace engine {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Texture;

class Text : public Graphic {
 public:
  Text();
  ~Text() override;

  std::string text;
  Ref<Font> font;         // a font resource; else font_path; else the default font
  std::string font_path;  // a font file; "Arial.ttf" and empty mean the default font
  int font_size = 14;
  FontStyle font_style = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  float line_spacing = 1;
  bool rich_text = true;
  bool resize_text_for_best_fit = false;
  int resize_text_min_size = 10;
  int resize_text_max_size = 40;
  HorizontalWrapMode horizontal_overflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode vertical_overflow = VerticalWrapMode::Truncate;

  Font* ResolvedFont() const;
  // Preferred width: the widest line without wrapping; height: wrapped at the current width.
  float preferred_width() const;
  float preferred_height() const;
  Vector2 preferred_size() const override { return {preferred_width(), preferred_height()}; }
  // The height wraps at the rect's width.
  bool preferred_size_reads_rect(int axis) const override { return axis == 1; }
  void AddLayoutInputs(LayoutInputs& in) const override;
  // The size used when drawn last (the best-fit result, or font_size).
  int cached_font_size() const { return last_size_; }
  // Lines of the last layout (tags removed), for tests and measuring.
  std::vector<std::string> LaidOutLines(float pixels_per_unit = 1) const;

  void Draw(UiPainter& p) override;
  void OnDestroy() override;

  // One styled piece of text after parsing rich-text tags.
  struct Run {
    std::string text;
    bool bold = false, italic = false;
    bool has_color = false;
    Color color;
    int size = 0;  // 0: the text's size
  };
  static std::vector<Run> Parse(const std::string& text, bool rich);

 private:
  struct Piece {
    Run run;
    int width = 0;
  };
  struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    int height = 0;
  };
  struct Layout {
    std::vector<Line> lines;
    int width = 0;
    int height = 0;
    int size = 0;
    bool fits = true;
  };
  Layout MakeLayout(int px_size, float max_width_px, float max_height_px) const;
  Layout MakeLayoutUncached(Font* font, int px_size, float max_width_px, float max_height_px) const;
  Layout FitLayout(float ppu, Rect r) const;
  // Recent layouts: measuring is the slow part and layout asks every frame.
  mutable std::vector<std::pair<std::string, Layout>> layout_cache_;
  Texture* texture_ = nullptr;
  std::string texture_key_;
  int last_size_ = 0;
};

// Effects on the text of the same object: one offset copy (shadow) or four (outline).
class Shadow : public UIBehaviour {
 public:
  Color effect_color{0, 0, 0, 0.5f};
  Vector2 effect_distance{1, -1};
  bool use_graphic_alpha = true;
};

class Outline : public Shadow {};

}  // namespace engine
