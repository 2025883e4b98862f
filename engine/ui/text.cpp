/*
 * Lays out, rasterises and draws styled text. Parse splits the string into styled runs,
 * MakeLayoutUncached breaks these into measured lines, and FitLayout picks the pixel size,
 * searching for one when best fit is on. Draw renders the lines and their shadow copies into one
 * texture, then places it as a single quad. Two caches avoid repeated work, a short list of
 * layouts and the one texture, and each is guarded by a string key built from its inputs. A new
 * field that affects layout therefore belongs in both keys and in AddLayoutInputs. Layout works in
 * pixels, the rect in UI units, with ppu converting between them.
 */
#include "engine/ui/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>

#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_painter.h"

namespace engine {
namespace {

// Any code point from U+2E80 (CJK radicals, kana, ideographs, Hangul, full-width forms).
bool HasCjk(const std::string& s) {
  // Looks for the lead byte of a three-byte UTF-8 sequence. U+2E80 is encoded as E2 BA 80, so a
  // lead of E2 counts only with a second byte of BA or more. Continuation bytes lie in 80..BF and
  // cannot be mistaken for a lead. Adding 2 to i, rather than subtracting from the size, keeps the
  // unsigned test right for very short strings.
  for (size_t i = 0; i + 2 < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0xE2 && c <= 0xEF && !(c == 0xE2 && static_cast<unsigned char>(s[i + 1]) < 0xBA)) return true;
  }
  return false;
}

int StyleFlags(bool bold, bool italic) { return (bold ? TTF_STYLE_BOLD : 0) | (italic ? TTF_STYLE_ITALIC : 0); }

int MeasureWidth(TTF_Font* f, int style, const std::string& s) {
  if (!f || s.empty()) return 0;
  // The style is state held by the font object, which other texts may share, so it is put back to
  // normal after measuring.
  TTF_SetFontStyle(f, style);
  int w = 0, h = 0;
  TTF_SizeUTF8(f, s.c_str(), &w, &h);
  TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
  return w;
}

SDL_Color ToSdlColor(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

}  // namespace

Text::Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

Text::~Text() {
  if (texture_) DestroyNow(texture_);
}

void Text::OnDestroy() {
  if (texture_) DestroyNow(texture_);
  // Clearing the pointer keeps the destructor from destroying the same texture a second time.
  texture_ = nullptr;
  texture_key_.clear();
}

// The first source that yields a font wins: the resource, the named file, a CJK font if the text
// needs one, then the default.
Font* Text::ResolvedFont() const {
  if (Font* f = font.get()) return f;
  if (!font_path.empty() && font_path != "Arial.ttf" && font_path != "LegacyRuntime.ttf") {
    // One Font object per file for the whole run.
    static std::map<std::string, Ref<Font>> by_path;
    // The slot is a reference into the map, so a loaded font is kept for all texts. While a slot
    // is empty, each call tries the load again.
    Ref<Font>& slot = by_path[font_path];
    if (!slot) slot = Font::LoadFile(font_path);
    if (Font* f = slot.get()) return f;
  }
  // The default font has no CJK glyphs: such texts use Noto CJK when it is installed.
  if (HasCjk(text)) {
    static Ref<Font> cjk;
    // Remembers that the search was made, even if it found nothing, so the file system is probed
    // only once per run.
    static bool looked = false;
    if (!looked) {
      looked = true;
      for (const char* p : {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                            "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf",
                            "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc"})
        if (std::ifstream(p).good()) {
          cjk = Font::LoadFile(p);
          break;
        }
    }
    if (Font* f = cjk.get()) return f;
  }
  return Font::Default();
}

std::vector<Text::Run> Text::Parse(const std::string& s, bool rich) {
  std::vector<Run> out;
  if (!rich) {
    if (!s.empty()) {
      Run r;
      r.text = s;
      out.push_back(std::move(r));
    }
    return out;
  }
  // Bold and italic are nesting depths, and colours and sizes are stacks, so closing an inner tag
  // brings back the outer style.
  int bold = 0, italic = 0;
  std::vector<Color> colors;
  std::vector<int> sizes;
  std::string cur;
  // Closes the current run with the style now in force, so it must be called before a tag changes
  // that style. "a<b>b</b>c" gives three runs: a, bold b, c. Empty runs are never stored.
  auto flush = [&] {
    if (cur.empty()) return;
    Run r;
    r.text = std::move(cur);
    r.bold = bold > 0;
    r.italic = italic > 0;
    if (!colors.empty()) {
      r.has_color = true;
      r.color = colors.back();
    }
    if (!sizes.empty()) r.size = sizes.back();
    out.push_back(std::move(r));
    cur.clear();
  };
  for (size_t i = 0; i < s.size();) {
    if (s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::string::npos) {
        std::string tag = s.substr(i + 1, close - i - 1);
        bool handled = true;
        auto value = [&](size_t prefix) {
          std::string v = tag.substr(prefix);
          // Accepts a quoted value such as size="20", but strips the quotes only when both ends
          // match.
          if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
            v = v.substr(1, v.size() - 2);
          return v;
        };
        if (tag == "b") {
          flush();
          ++bold;
        } else if (tag == "/b") {
          flush();
          // A stray closing tag is swallowed without driving the depth below zero.
          if (bold) --bold;
        } else if (tag == "i") {
          flush();
          ++italic;
        } else if (tag == "/i") {
          flush();
          if (italic) --italic;
        } else if (tag == "/color") {
          flush();
          if (!colors.empty()) colors.pop_back();
        } else if (tag == "/size") {
          flush();
          if (!sizes.empty()) sizes.pop_back();
        } else if (tag.rfind("color=", 0) == 0) {
          Color c;
          if (Color::Parse(value(6).c_str(), c)) {
            flush();
            colors.push_back(c);
          } else
            handled = false;
        } else if (tag.rfind("size=", 0) == 0) {
          // atoi gives 0 for text that is not a number, so such a tag counts as unhandled and
          // stays visible.
          int n = std::atoi(value(5).c_str());
          if (n > 0) {
            flush();
            sizes.push_back(n);
          } else
            handled = false;
        } else {
          handled = false;
        }
        if (handled) {
          i = close + 1;
          continue;
        }
      }
    }
    // Only this one character is taken literally, and scanning resumes right after it. In "1 <
    // <b>x" the first < pairs with the > of the bold tag and is no known tag, yet <b> is still
    // recognised on a later step.
    cur += s[i++];
  }
  flush();
  return out;
}

Text::Layout Text::MakeLayout(int px_size, float max_width_px, float max_height_px) const {
  Layout out;
  out.size = px_size;
  Font* font_obj = ResolvedFont();
  // Without a font the result has no lines and a size of 0 by 0, and still reports that it fits.
  if (!font_obj) return out;
  char head[160];
  // The limits are rounded to hundredths of a pixel, so tiny differences share an entry. The text
  // goes last because it may contain the separator itself.
  std::snprintf(head, sizeof head, "%p|%d|%d|%d|%.3f|%d|%d|%d|%.2f|%.2f|", static_cast<void*>(font_obj), px_size,
                font_size, static_cast<int>(font_style), line_spacing, rich_text, static_cast<int>(horizontal_overflow),
                static_cast<int>(vertical_overflow), max_width_px, max_height_px);
  std::string key = std::string(head) + text;
  for (auto& [k, l] : layout_cache_)
    if (k == key) return l;
  out = MakeLayoutUncached(font_obj, px_size, max_width_px, max_height_px);
  // Holds at most six entries and drops the one added first, whether or not it was used recently.
  if (layout_cache_.size() >= 6) layout_cache_.erase(layout_cache_.begin());
  layout_cache_.emplace_back(std::move(key), out);
  return out;
}

Text::Layout Text::MakeLayoutUncached(Font* font_obj, int px_size, float max_width_px, float max_height_px) const {
  Layout out;
  out.size = px_size;
  // Scales sizes given in tags along with the text: with font_size 14 laid out at 28 px the ratio
  // is 2, so <size=20> becomes 40 px.
  float ratio = font_size > 0 ? static_cast<float>(px_size) / font_size : 1;
  bool base_bold = font_style == FontStyle::Bold || font_style == FontStyle::BoldAndItalic;
  bool base_italic = font_style == FontStyle::Italic || font_style == FontStyle::BoldAndItalic;
  struct Atom {
    Run run;
    int px;
    bool space, newline;
  };
  // Cuts the runs into words, stretches of spaces and newlines: "ab  cd\ne" becomes ab, two
  // spaces, cd, a newline, e. Only the plain space separates words.
  std::vector<Atom> atoms;
  for (Run& r : Parse(text, rich_text)) {
    r.bold = r.bold || base_bold;
    r.italic = r.italic || base_italic;
    int px = r.size > 0 ? std::max(1, static_cast<int>(std::lround(r.size * ratio))) : px_size;
    size_t i = 0;
    while (i < r.text.size()) {
      char c = r.text[i];
      size_t j = i + 1;
      if (c == '\n') {
        atoms.push_back({Run{}, px, false, true});
        i = j;
        continue;
      }
      bool space = c == ' ';
      while (j < r.text.size() && r.text[j] != '\n' && (r.text[j] == ' ') == space) ++j;
      Run piece = r;
      piece.text = r.text.substr(i, j - i);
      atoms.push_back({piece, px, space, false});
      i = j;
    }
  }
  int base_skip = static_cast<int>(std::lround(font_obj->LineHeight(px_size) * line_spacing));
  Line line;
  // Ends a line. Trailing spaces are trimmed so that alignment sees the visible width, but a lone
  // piece is kept. A line with no pieces takes the height of the base size.
  auto finish = [&] {
    while (!line.pieces.empty() && !line.pieces.back().run.text.empty() && line.pieces.back().run.text[0] == ' ' &&
           line.pieces.size() > 1) {
      line.width -= line.pieces.back().width;
      line.pieces.pop_back();
    }
    if (line.height == 0) line.height = base_skip;
    out.width = std::max(out.width, line.width);
    out.lines.push_back(std::move(line));
    line = Line{};
  };
  // A width limit of 0 or less means no limit, which preferred_width relies on.
  bool wrap = horizontal_overflow == HorizontalWrapMode::Wrap && max_width_px > 0;
  for (size_t i = 0; i < atoms.size();) {
    if (atoms[i].newline) {
      finish();
      ++i;
      continue;
    }
    // A word can span several atoms when its style changes inside, as in "a<b>b</b>". All atoms up
    // to the next space or newline are measured together, so no break falls within the word.
    size_t j = i;
    int width = 0;
    if (atoms[i].space) {
      j = i + 1;
    } else {
      while (j < atoms.size() && !atoms[j].space && !atoms[j].newline) ++j;
    }
    std::vector<Piece> pieces;
    for (size_t k = i; k < j; ++k) {
      TTF_Font* f = font_obj->Get(atoms[k].px);
      Piece p{atoms[k].run, MeasureWidth(f, StyleFlags(atoms[k].run.bold, atoms[k].run.italic), atoms[k].run.text)};
      width += p.width;
      pieces.push_back(std::move(p));
    }
    // The first line keeps its leading spaces; later lines lose them, after an explicit newline
    // too.
    if (atoms[i].space && line.pieces.empty() && !out.lines.empty()) {
      i = j;
      continue;
    }  // no leading space after a wrap
    // Half a pixel of tolerance absorbs rounding. With a limit of 100 and 70 already used, a word
    // of 30 stays and one of 31 moves to the next line. A word too wide for an empty line is
    // placed there unbroken.
    if (wrap && !atoms[i].space && !line.pieces.empty() && line.width + width > max_width_px + 0.5f) {
      finish();
      if (atoms[i].space) {
        i = j;
        continue;
      }
    }
    for (size_t k = i; k < j; ++k) {
      int skip = static_cast<int>(std::lround(font_obj->LineHeight(atoms[k].px) * line_spacing));
      // The tallest atom sets the line height, so one large word raises its whole line.
      line.height = std::max(line.height, skip);
    }
    for (Piece& p : pieces) {
      line.width += p.width;
      line.pieces.push_back(std::move(p));
    }
    i = j;
  }
  // Empty text still gives one line, and "a\n" gives two, the second one empty.
  if (!line.pieces.empty() || out.lines.empty() || (!atoms.empty() && atoms.back().newline)) finish();
  for (const Line& l : out.lines) out.height += l.height;
  // Judged before truncation, so it describes the whole text. In wrap mode a single overlong word
  // makes the width test fail, which lets best fit shrink it.
  out.fits = (!wrap || out.width <= max_width_px + 0.5f || horizontal_overflow == HorizontalWrapMode::Overflow) &&
             (max_height_px <= 0 || out.height <= max_height_px + 0.5f);
  if (horizontal_overflow == HorizontalWrapMode::Overflow && max_width_px > 0 && out.width > max_width_px + 0.5f)
    out.fits = false;
  // Keeps whole lines only: with a limit of 50, two of three 20 px lines remain, since 60 exceeds
  // 50.5. If even the first is too tall, none is left. The width is taken again from the kept
  // lines because alignment uses it.
  if (vertical_overflow == VerticalWrapMode::Truncate && max_height_px > 0) {
    int h = 0;
    size_t keep = 0;
    while (keep < out.lines.size() && h + out.lines[keep].height <= max_height_px + 0.5f) h += out.lines[keep++].height;
    if (keep < out.lines.size()) {
      out.lines.resize(keep);
      out.height = h;
      out.width = 0;
      for (const Line& l : out.lines) out.width = std::max(out.width, l.width);
    }
  }
  return out;
}

Text::Layout Text::FitLayout(float ppu, Rect r) const {
  float w = r.width * ppu, h = r.height * ppu;
  if (!resize_text_for_best_fit) return MakeLayout(std::max(1, static_cast<int>(std::lround(font_size * ppu))), w, h);
  // Largest size that fits, searched between the minimum and maximum.
  int lo = std::max(1, resize_text_min_size), hi = std::max(lo, resize_text_max_size);
  auto px = [&](int s) { return std::max(1, static_cast<int>(std::lround(s * ppu))); };
  // MakeLayout reads this field and puts it in its key, so the search switches the field itself.
  // It must be restored before the last call, which applies the real mode.
  VerticalWrapMode saved = vertical_overflow;
  auto* self = const_cast<Text*>(this);
  self->vertical_overflow = VerticalWrapMode::Overflow;
  // If no size fits, the minimum is used.
  int best = lo;
  // Binary search, which assumes that every size below a fitting one also fits. With 10 to 40 and
  // a true limit of 20 it tries 25, 17, 21, 19 and 20. That range needs at most five tries, so
  // together with the final layout the search fits the six-entry cache.
  while (lo <= hi) {
    int mid = (lo + hi) / 2;
    if (MakeLayout(px(mid), w, h).fits) {
      best = mid;
      lo = mid + 1;
    } else
      hi = mid - 1;
  }
  self->vertical_overflow = saved;
  return MakeLayout(px(best), w, h);
}

// Colour and alignment are absent because they do not change the measured size. The rect's width
// is reported separately, through preferred_size_reads_rect.
void Text::AddLayoutInputs(LayoutInputs& in) const {
  in.Add(std::string_view(text));
  in.Add(font.get());
  in.Add(std::string_view(font_path));
  in.Add(font_size);
  in.Add(font_style);
  in.Add(line_spacing);
  in.Add(rich_text);
  in.Add(resize_text_for_best_fit);
  in.Add(resize_text_min_size);
  in.Add(resize_text_max_size);
  in.Add(horizontal_overflow);
  in.Add(vertical_overflow);
}

float Text::preferred_width() const {
  auto* self = const_cast<Text*>(this);
  HorizontalWrapMode saved = horizontal_overflow;
  self->horizontal_overflow = HorizontalWrapMode::Overflow;
  // Uses font_size directly as pixels, so the result is in UI units. Best fit plays no part here.
  Layout l = MakeLayout(std::max(1, font_size), 0, 0);
  self->horizontal_overflow = saved;
  return static_cast<float>(l.width);
}

float Text::preferred_height() const {
  RectTransform* rt = rect_transform();
  float w = rt ? rt->rect().width : 0;
  auto* self = const_cast<Text*>(this);
  VerticalWrapMode saved = vertical_overflow;
  self->vertical_overflow = VerticalWrapMode::Overflow;
  // With best fit the height is that of the smallest allowed size. The zero height limit switches
  // off the height test.
  Layout l = resize_text_for_best_fit ? MakeLayout(std::max(1, resize_text_min_size), w, 0)
                                      : MakeLayout(std::max(1, font_size), w, 0);
  self->vertical_overflow = saved;
  return static_cast<float>(l.height);
}

std::vector<std::string> Text::LaidOutLines(float ppu) const {
  RectTransform* rt = rect_transform();
  // Without a rect transform both limits are zero, so nothing wraps or is cut off.
  Layout l = FitLayout(ppu, rt ? rt->rect() : Rect{});
  std::vector<std::string> out;
  for (auto& line : l.lines) {
    std::string s;
    for (auto& p : line.pieces) s += p.run.text;
    out.push_back(s);
  }
  return out;
}

void Text::Draw(UiPainter& p) {
  RectTransform* rt = rect_transform();
  if (!rt || text.empty()) return;
  Rect r = rt->rect();
  // The lower bound keeps the later divisions by ppu away from zero.
  float ppu = std::max(0.01f, p.pixels_per_unit());
  Font* font_obj = ResolvedFont();
  if (!font_obj) return;

  // Effects of this object, as pixel offsets (y down) and colours.
  struct Copy {
    int dx, dy;
    Color c;
  };
  std::vector<Copy> copies;
  int margin = 0;
  for (Shadow* s : GetComponents<Shadow>()) {
    if (!s->is_active_and_enabled()) continue;
    int dx = static_cast<int>(std::lround(s->effect_distance.x * ppu));
    // Effect distances have y up while the surface has y down: the default (1, -1) at ppu 2
    // becomes 2 px right and 2 px down.
    int dy = static_cast<int>(std::lround(-s->effect_distance.y * ppu));
    Color c = s->effect_color;
    if (s->use_graphic_alpha) c.a *= mathf::Clamp01(drawn_color().a);
    // The largest offset pads all four sides, so no copy is clipped and the text stays centred in
    // the texture.
    margin = std::max({margin, std::abs(dx), std::abs(dy)});
    if (dynamic_cast<Outline*>(s)) {
      for (auto [sx, sy] : {std::pair{1, 1}, {-1, 1}, {1, -1}, {-1, -1}}) copies.push_back({dx * sx, dy * sy, c});
    } else {
      copies.push_back({dx, dy, c});
    }
  }
  Color base = drawn_color();
  // Alpha is applied at draw time; the raster keeps opaque colours.
  Color base_rgb{base.r, base.g, base.b, 1};
  char head[256];
  // The text's own alpha is left out of the key, which is what lets a fade reuse the texture.
  std::snprintf(head, sizeof head, "%p|%d|%d|%d|%.3f|%d|%d|%d|%d|%d|%.2f|%.2f|%.3f|%.3f|%.3f|%d|",
                static_cast<void*>(font_obj), font_size, static_cast<int>(font_style), static_cast<int>(alignment),
                line_spacing, rich_text, resize_text_for_best_fit, resize_text_min_size, resize_text_max_size,
                static_cast<int>(horizontal_overflow) * 2 + static_cast<int>(vertical_overflow), r.width * ppu,
                r.height * ppu, base_rgb.r, base_rgb.g, base_rgb.b, static_cast<int>(copies.size()));
  std::string key = head;
  for (auto& c : copies) {
    char e[96];
    // Dividing by the text's alpha cancels the multiplication made when drawing. A shadow of 0.5
    // on a text at 0.4 has 0.2, is stored as 0.5 and is drawn at 0.2 again, so the key holds still
    // during a fade. Without use_graphic_alpha the ratio follows the fade and the key changes.
    std::snprintf(e, sizeof e, "%d,%d,%.3f,%.3f,%.3f,%.3f;", c.dx, c.dy, c.c.r, c.c.g, c.c.b,
                  c.c.a / std::max(0.001f, base.a));
    key += e;
  }
  key += text;

  if (key != texture_key_ || !texture_) {
    if (texture_) DestroyNow(texture_);
    texture_ = nullptr;
    texture_key_ = key;
    Layout layout = FitLayout(ppu, r);
    last_size_ = font_size > 0 ? static_cast<int>(std::lround(layout.size / ppu)) : 0;
    // With no texture left behind, the next Draw tries again even though the key matches.
    if (layout.width <= 0 || layout.height <= 0) return;
    int w = layout.width + margin * 2, h = layout.height + margin * 2;
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surf) return;
    SDL_FillRect(surf, nullptr, SDL_MapRGBA(surf->format, 0, 0, 0, 0));
    float fx = AnchorFraction(alignment).x;
    // Copies first (shadows, outline), then the text itself on top.
    for (int pass = 0; pass <= static_cast<int>(copies.size()); ++pass) {
      bool main = pass == static_cast<int>(copies.size());
      int y = margin;
      for (const Line& line : layout.lines) {
        int x = margin + static_cast<int>(std::lround((layout.width - line.width) * fx));
        for (const Piece& piece : line.pieces) {
          if (piece.run.text.find_first_not_of(' ') != std::string::npos) {
            // Repeats the size calculation of MakeLayoutUncached; the two must agree, or the
            // glyphs would not match the measured widths.
            float ratio = font_size > 0 ? static_cast<float>(layout.size) / font_size : 1;
            int px =
                piece.run.size > 0 ? std::max(1, static_cast<int>(std::lround(piece.run.size * ratio))) : layout.size;
            TTF_Font* f = font_obj->Get(px);
            if (f) {
              Color c = main ? (piece.run.has_color ? piece.run.color : base_rgb) : copies[pass].c;
              if (!main) c.a = c.a / std::max(0.001f, base.a);
              TTF_SetFontStyle(f, StyleFlags(piece.run.bold, piece.run.italic));
              SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, piece.run.text.c_str(), ToSdlColor(c));
              TTF_SetFontStyle(f, TTF_STYLE_NORMAL);
              if (glyphs) {
                // Moves smaller text down in a taller line: a 20 px piece in a 40 px line starts
                // 20 px lower.
                int baseline_shift = line.height - static_cast<int>(std::lround(TTF_FontLineSkip(f) * line_spacing));
                SDL_Rect dst{x + (main ? 0 : copies[pass].dx),
                             y + std::max(0, baseline_shift) + (main ? 0 : copies[pass].dy), 0, 0};
                // A lone text is copied with its alpha as it is; with copies, each layer has to
                // blend over those beneath.
                SDL_SetSurfaceBlendMode(glyphs, copies.empty() ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(glyphs, nullptr, surf, &dst);
                SDL_FreeSurface(glyphs);
              }
            }
          }
          x += piece.width;
        }
        y += line.height;
      }
    }
    texture_ = new Texture(surf);
  }
  if (!texture_ || !p.renderer()) return;
  float sw = texture_->width() / ppu, sh = texture_->height() / ppu, m = margin / ppu;
  Vector2 f = AnchorFraction(alignment);
  // The margin is taken off before aligning and added back around the result, so a shadow does not
  // shift the text. A 40 wide text centred in a rect of 100 starts at 30, and the texture at 30 -
  // m.
  float bw = sw - 2 * m, bh = sh - 2 * m;
  float left = r.x + (r.width - bw) * f.x - m;
  float top = r.y_max() - (r.height - bh) * f.y + m;
  // The tint is white because the colours are already in the texture; only the alpha is applied
  // here.
  p.Quad({left, top - sh, sw, sh}, {1, 1, 1, base.a}, texture_);
}

VEXO_ENUM(FontStyle, {{"Normal", FontStyle::Normal},
                      {"Bold", FontStyle::Bold},
                      {"Italic", FontStyle::Italic},
                      {"BoldAndItalic", FontStyle::BoldAndItalic}});
VEXO_ENUM(HorizontalWrapMode, {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
VEXO_ENUM(VerticalWrapMode, {{"Truncate", VerticalWrapMode::Truncate}, {"Overflow", VerticalWrapMode::Overflow}});

VEXO_REGISTER(Text, Graphic) {
  b.Field("text", &Text::text)
      .Field("font", &Text::font)
      .Field("font_path", &Text::font_path)
      .Field("font_size", &Text::font_size)
      .Field("font_style", &Text::font_style)
      .Field("alignment", &Text::alignment)
      .Field("line_spacing", &Text::line_spacing)
      .Field("rich_text", &Text::rich_text)
      .Field("resize_text_for_best_fit", &Text::resize_text_for_best_fit)
      .Field("resize_text_min_size", &Text::resize_text_min_size)
      .Field("resize_text_max_size", &Text::resize_text_max_size)
      .Field("horizontal_overflow", &Text::horizontal_overflow)
      .Field("vertical_overflow", &Text::vertical_overflow);
}
VEXO_REGISTER(Shadow, UIBehaviour) {
  b.Field("effect_color", &Shadow::effect_color)
      .Field("effect_distance", &Shadow::effect_distance)
      .Field("use_graphic_alpha", &Shadow::use_graphic_alpha);
}
// Adds no fields of its own; Draw tells it from a plain Shadow by its type.
VEXO_REGISTER(Outline, Shadow) {}

}  // namespace engine
