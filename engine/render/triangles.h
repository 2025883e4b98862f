#pragma once
// The one place engine drawing hands triangles to SDL.
//
// An upright one-colour quad mapped without turning onto whole texels of its
// texture is drawn as a (possibly mirrored) copy: the common sprite and UI
// case, and a filtered scaled blit on every renderer.
//
// SDL's software renderer (headless runs, windows without a GPU) rasterises a
// triangle in 32-bit fixed point: the texel coordinate times the triangle's
// area overflows for large textured triangles (a screen-filling sprite from a
// picture of a few hundred texels or more), which draws sheared fragments of
// memory or crashes. There the triangles of a draw are cut into a grid of
// smaller ones, the same for every triangle so that shared edges get the same
// points and no seam opens; pieces off the viewport are left out.
#include <SDL.h>

namespace engine {

// True when the vertices' alpha is all zero under a blend that then leaves
// the target as it was: nothing to rasterise.
bool DrawsNothing(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertex_count);

// Indexed triangles in SDL pixels (indices may be null: consecutive triples).
// `revision` is the texture's `Texture::revision()` (0 when unknown): with it
// the software renderer may keep the texture's scaled copies.
void DrawTriangles(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int vertex_count,
                   const int* indices, int index_count, unsigned long revision = 0);

}  // namespace engine
