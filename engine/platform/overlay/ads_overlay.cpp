// Draws the ads SDK's desktop placeholders (banner, full-screen ad) as flat
// rectangles over everything the cameras and canvases drew, and the house
// ad's texts on its panel. A module of its own, so the platform stand-ins stay
// free of the renderer.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/subsystem.h"
#include "engine/platform/ads_sdk.h"
#include "engine/render/font.h"
#include "engine/render/graphics.h"

namespace engine {
namespace {

// Above every canvas sorting order (16-bit); the debug GUI may still go on top.
constexpr int kAdsOverlayOrder = 1 << 20;

// Lines of at most `width` pixels, broken between words.
std::vector<std::string> Wrap(Font& font, int size, const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line, word;
  auto fits = [&](const std::string& t) {
    int w = 0, h = 0;
    return font.Measure(size, t, w, h) && w <= width;
  };
  auto push_word = [&] {
    if (word.empty()) return;
    // A word wider than a line (an address) is broken between characters.
    while (!fits(word)) {
      size_t cut = word.size() - 1;
      while (cut > 1 && (!fits(word.substr(0, cut)) || (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80)) --cut;
      if (cut <= 1) break;
      if (!line.empty()) lines.push_back(line);
      lines.push_back(word.substr(0, cut));
      line.clear();
      word.erase(0, cut);
    }
    std::string joined = line.empty() ? word : line + " " + word;
    if (!line.empty() && !fits(joined)) {
      lines.push_back(line);
      line = word;
    } else {
      line = joined;
    }
    word.clear();
  };
  for (char c : text) {
    if (c == ' ' || c == '\n')
      push_word();
    else
      word += c;
  }
  push_word();
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The house ad's texts, made into textures once per content and screen size.
class HouseAdTexts {
 public:
  void Draw(SDL_Renderer* r, const LastPageAdContent& c, int screen_w, int screen_h) {
    const std::string key = c.headline + '\n' + c.ad_text + '\n' + c.destination_url + '\n' + std::to_string(screen_w) +
                            'x' + std::to_string(screen_h);
    if (key != key_ || r != renderer_) Build(r, c, screen_w, screen_h, key);
    for (auto& l : lines_) SDL_RenderCopy(r, l.texture, nullptr, &l.rect);
  }
  void Clear() {
    for (auto& l : lines_) SDL_DestroyTexture(l.texture);
    lines_.clear();
    key_.clear();
    renderer_ = nullptr;
  }
  ~HouseAdTexts() { Clear(); }

 private:
  struct Line {
    SDL_Texture* texture;
    SDL_Rect rect;
  };
  void Build(SDL_Renderer* r, const LastPageAdContent& c, int screen_w, int screen_h, const std::string& key) {
    Clear();
    key_ = key;
    renderer_ = r;
    Font* font = Font::Default();
    if (!font) return;
    const Rect panel = AdsOverlayPanel(screen_w, screen_h);
    const int icon = static_cast<int>(panel.height * 0.3f);
    const int left = static_cast<int>(panel.x + panel.width * 0.05f);
    const int text_left = left + icon + static_cast<int>(panel.width * 0.04f);
    int y = static_cast<int>(panel.y + panel.height * 0.08f);
    const int right = static_cast<int>(panel.x + panel.width * 0.95f);
    auto add = [&](const std::string& text, int size, SDL_Color color, int x) {
      SDL_Surface* s = font->RenderLine(size, text);
      if (!s) return;
      SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
      if (t) {
        SDL_SetTextureColorMod(t, color.r, color.g, color.b);
        lines_.push_back({t, {x, y, s->w, s->h}});
      }
      y += s->h;
      SDL_FreeSurface(s);
    };
    const int big = std::max(8, screen_h / 18), mid = std::max(8, screen_h / 30), small = std::max(8, screen_h / 45);
    for (auto& l : Wrap(*font, big, c.headline, right - text_left)) add(l, big, {40, 40, 60, 255}, text_left);
    add("Ad", small, {200, 110, 20, 255}, text_left);
    y = std::max(y, static_cast<int>(panel.y + panel.height * 0.08f) + icon) + mid;
    for (auto& l : Wrap(*font, mid, c.ad_text, right - left)) add(l, mid, {50, 50, 50, 255}, left);
    y += mid;
    for (auto& l : Wrap(*font, small, c.destination_url, right - left)) add(l, small, {30, 90, 170, 255}, left);
  }
  std::vector<Line> lines_;
  std::string key_;
  SDL_Renderer* renderer_ = nullptr;
};

class AdsOverlaySystem : public EngineSystem {
 public:
  void Start(const EngineOptions&) override {
    id_ = Graphics::AddOverlay(kAdsOverlayOrder, [this](SDL_Renderer* r) {
      if (!Graphics::drawing()) return;
      const AdsOverlay o = AdsSdk::overlay();
      for (auto& shape : AdsOverlayShapes(o, Screen::width(), Screen::height()))
        Graphics::DrawScreenRect(r, nullptr, shape.pixels, Rect{0, 0, 1, 1}, shape.color);
      if (o.house_ad)
        texts_.Draw(r, o.house_content, Screen::width(), Screen::height());
      else
        texts_.Clear();
    });
  }
  void Shutdown() override {
    if (id_) Graphics::RemoveOverlay(id_);
    id_ = 0;
    texts_.Clear();
  }

 private:
  int id_ = 0;
  HouseAdTexts texts_;
};

}  // namespace

// After the render backend (100), so its overlay list exists and outlives this one.
VEXO_SYSTEM(AdsOverlaySystem, 110);

}  // namespace engine
