#pragma once
// Pictures kept for SDL's software renderer, which makes them anew on every
// draw: a filtered copy drawn at another size is first stretched into a new
// surface of the destination's size, and a blended flat-coloured triangle is
// first filled into a new surface of its bounding box (for a quad, two
// of them); each is then blended from there. Making that surface once, as a
// texture of the same format, and blending from it gives the same pixels;
// the work (and the allocation) is then paid once while the picture, its
// rectangle and its size stay the same. Copies not drawn in a frame are
// freed at its end; all of them together stay within one frame of pixels.
#include <SDL.h>

#include <cstddef>
#include <cstdint>

namespace engine {

class KeptCopies {
 public:
  // The pixel format of the renderer's output (where no target texture is set).
  static void SetOutputFormat(uint32_t format);

  // Copies `src` of `texture` (pixels named by `revision`) to `dst`, tinted by
  // `tint`, from a kept stretched copy. False, with nothing drawn, where that
  // would not give the renderer's own picture (clipped or offset views, other
  // filters) or the copy cannot be made: the caller draws it directly.
  static bool DrawStretched(SDL_Renderer* renderer, SDL_Texture* texture, unsigned long revision, const SDL_Rect& src,
                            const SDL_Rect& dst, SDL_Color tint);
  // Blends `color` over `rect` with the renderer's blend mode, as its
  // triangles of that colour would; false where it cannot (the caller draws).
  static bool DrawFilled(SDL_Renderer* renderer, const SDL_Rect& rect, SDL_Color color);

  // Frees the copies not drawn since the last call.
  static void EndFrame();
  // Frees them all.
  static void Reset();
  static size_t bytes();
};

}  // namespace engine
