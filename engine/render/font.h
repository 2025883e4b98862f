#pragma once
// TrueType fonts (SDL_ttf). A Font is a file; sizes are opened on demand and
// kept. Resources loads ".ttf"/".otf"; Font::Default() is DejaVu Sans.
#include <map>
#include <string>

#include "engine/core/object.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class Font : public Object {
 public:
  explicit Font(std::string file_path);
  ~Font() override;
  static Font* LoadFile(const std::string& file_path);  // null and an error line when unreadable
  // DejaVu Sans from the system fonts; null (logged once) when it is not installed.
  static Font* Default();
  const std::string& file_path() const { return path_; }

  // The font at a pixel size (clamped to 1..512); null when the file cannot be opened.
  TTF_Font* Get(int size);
  int LineHeight(int size);
  // Width and height in pixels of one line of UTF-8 text.
  bool Measure(int size, const std::string& text, int& width, int& height);
  // White text on clear (RGBA32), tint it when drawing; null for empty text. Caller frees.
  SDL_Surface* RenderLine(int size, const std::string& text);

  static void Reset();  // closes the default font (engine shutdown)

 private:
  std::string path_;
  std::map<int, TTF_Font*> sizes_;
};

}  // namespace engine
