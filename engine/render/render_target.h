#pragma once
// Drawing into a target texture for a moment: the renderer's target, view,
// clip and draw colour are put back afterwards, so the draw that asked for
// it goes on as if nothing happened (a nested target included).
#include <SDL.h>

namespace engine {

// Runs `draw` with `texture` as the target; false when the target cannot be
// set or `draw` says it failed.
template <class Fn>
bool DrawIntoTexture(SDL_Renderer* r, SDL_Texture* texture, Fn&& draw) {
  SDL_Texture* before = SDL_GetRenderTarget(r);
  SDL_Rect view, clip;
  SDL_RenderGetViewport(r, &view);
  SDL_RenderGetClipRect(r, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(r);
  Uint8 cr, cg, cb, ca;
  SDL_GetRenderDrawColor(r, &cr, &cg, &cb, &ca);
  if (SDL_SetRenderTarget(r, texture) != 0) return false;
  const bool ok = draw();
  SDL_SetRenderTarget(r, before);
  SDL_RenderSetViewport(r, &view);
  SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
  SDL_SetRenderDrawColor(r, cr, cg, cb, ca);
  return ok;
}

}  // namespace engine
