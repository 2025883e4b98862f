/*
 * Opens TrueType files at requested sizes through SDL_ttf, then measures and renders single lines
 * of text with them. A Font starts as just a path; Get() starts the library when needed, opens a
 * size on first use and caches it, and the text methods go through Get(). The cached handles
 * belong to the Font and are closed with it. One default font is shared until Reset(), and a
 * loader registered during static initialisation lets Resources create fonts by extension.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <fstream>

#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace engine {

namespace {

constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("Cannot start SDL_ttf: ") + TTF_GetError());
    return false;
  }
  return true;
}

Font*& DefaultSlot() {
  static Font* f = nullptr;
  return f;
}
bool g_default_missing_logged = false;

}  // namespace

Font::Font(std::string file_path) : path_(std::move(file_path)) {}

Font::~Font() {
  // Once SDL_ttf has been shut down its handles must not be closed, hence the check. Clearing the
  // slot keeps Default() from returning a destroyed font.
  if (TTF_WasInit())
    for (auto& [size, f] : sizes_) TTF_CloseFont(f);
  if (DefaultSlot() == this) DefaultSlot() = nullptr;
}

Font* Font::LoadFile(const std::string& file_path) {
  // This checks that the file can be read, not that it is a font; bad contents show up later, when
  // Get() returns null.
  if (!std::ifstream(file_path).good()) {
    Log::Error("Cannot read font " + file_path);
    return nullptr;
  }
  return new Font(file_path);
}

Font* Font::Default() {
  if (DefaultSlot()) return DefaultSlot();
  if (!std::ifstream(kDefaultFontPath).good()) {
    if (!g_default_missing_logged) Log::Error(std::string("Default font missing: ") + kDefaultFontPath);
    g_default_missing_logged = true;
    return nullptr;
  }
  DefaultSlot() = new Font(kDefaultFontPath);
  DefaultSlot()->set_name("DejaVuSans");
  return DefaultSlot();
}

TTF_Font* Font::Get(int size) {
  // Clamping comes before the lookup so out-of-range sizes share one entry: 0 uses 1 and 1000 uses
  // 512.
  size = std::clamp(size, 1, 512);
  if (auto it = sizes_.find(size); it != sizes_.end()) return it->second;
  if (!EnsureTtf()) return nullptr;
  TTF_Font* f = TTF_OpenFont(path_.c_str(), size);
  if (!f) {
    Log::Error("Cannot open font " + path_ + ": " + TTF_GetError());
    return nullptr;
  }
  sizes_[size] = f;
  return f;
}

int Font::LineHeight(int size) {
  TTF_Font* f = Get(size);
  return f ? TTF_FontLineSkip(f) : size;
}

bool Font::Measure(int size, const std::string& text, int& width, int& height) {
  width = height = 0;
  TTF_Font* f = Get(size);
  if (!f) return false;
  if (text.empty()) {
    // An empty line has no width but keeps the font's height, so layout does not collapse.
    height = TTF_FontHeight(f);
    return true;
  }
  return TTF_SizeUTF8(f, text.c_str(), &width, &height) == 0;
}

SDL_Surface* Font::RenderLine(int size, const std::string& text) {
  if (text.empty()) return nullptr;
  TTF_Font* f = Get(size);
  if (!f) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  // The conversion makes a second surface, so the first is freed even when converting fails and
  // null is returned.
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}

void Font::Reset() {
  if (Font* f = DefaultSlot()) DestroyNow(f);
  DefaultSlot() = nullptr;
  // Allows the missing-font error to be logged again after a restart.
  g_default_missing_logged = false;
}

namespace {
// The value is unused; initialising it is what runs the registration. Loaded fonts are named by
// resource path, not by file.
[[maybe_unused]] const bool kFontLoader = [] {
  Resources::RegisterLoader<Font>({".ttf", ".otf"}, [](const std::string& file, const std::string& path) -> Object* {
    Font* f = Font::LoadFile(file);
    if (f) f->set_name(path);
    return f;
  });
  return true;
}();
}  // namespace

VEXO_REGISTER(Font, void) {}

}  // namespace engine
