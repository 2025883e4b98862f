/*
 * Draws scaled pictures and flat fills through KeptCopies onto a software surface and compares the
 * bytes with what SDL draws itself. Further tests follow the memory held as frames end, and the
 * cases where a draw returns false and is left to the caller. KeptCopies keeps static state, so an
 * Output sets it up for its own renderer and clears it when destroyed; two must not be alive at
 * once.
 */
#include "engine/render/kept_copies.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/graphics.h"

namespace engine {
namespace {

constexpr int kW = 120, kH = 90;

// A software renderer on a surface of `format`, its picture and a texture to draw.
struct Output {
  explicit Output(uint32_t format) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    renderer = SDL_CreateSoftwareRenderer(surface);
    Graphics::AttachRenderer(renderer);
    KeptCopies::SetOutputFormat(format);
    // Fills depend on this mode: the last test switches it to additive and DrawFilled refuses.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // Colour and alpha change from pixel to pixel, alpha from 80 to 230, so errors in filtering,
    // blending or placement show up in the bytes.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 11, 7, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
        p[0] = static_cast<Uint8>(x * 23), p[1] = static_cast<Uint8>(y * 37), p[2] = static_cast<Uint8>(x * y * 5);
        p[3] = static_cast<Uint8>(80 + x * 15);
      }
    texture = SDL_CreateTextureFromSurface(renderer, s);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Stretched copies need linear filtering; with nearest the draw is refused.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_FreeSurface(s);
    Clear();
  }
  ~Output() {
    // Copies are dropped while their renderer still exists, and the next Output starts with none.
    // The surface goes last because the renderer draws into it.
    KeptCopies::Reset();
    Graphics::DetachRenderer(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  void Clear() {
    SDL_SetRenderDrawColor(renderer, 40, 90, 160, 255);
    SDL_RenderClear(renderer);
  }
  std::vector<Uint8> Pixels() {
    // SDL queues draw commands, so without the flush the surface could still show an earlier
    // state.
    SDL_RenderFlush(renderer);
    std::vector<Uint8> out;
    for (int y = 0; y < kH; ++y) {
      const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
      // Copies the visible 4 bytes per pixel and leaves out any padding the pitch adds at the end
      // of a row.
      out.insert(out.end(), row, row + kW * 4);
    }
    return out;
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  SDL_Texture* texture;
};

TEST(KeptCopies, StretchedAndFilledPicturesMatchTheRenderersOwnOnEveryOutputFormat) {
  struct Case {
    const char* what;
    SDL_Rect src, dst;
    SDL_Color tint;
  };
  const Case cases[] = {
      {"enlarged", {0, 0, 11, 7}, {10, 5, 70, 50}, {255, 255, 255, 255}},
      {"shrunk part, tinted", {2, 1, 8, 6}, {30, 20, 5, 4}, {200, 120, 60, 150}},
      {"over the edges", {0, 0, 11, 7}, {-4, -3, 110, 96}, {255, 255, 255, 200}},
  };
  // One format has an alpha channel and the other does not, so blending has to match on both.
  for (uint32_t format : {uint32_t{SDL_PIXELFORMAT_RGBA32}, uint32_t{SDL_PIXELFORMAT_RGB888}}) {
    for (const Case& c : cases) {
      Output o(format);
      // Twice: made, then drawn from the kept copy.
      for (int pass = 0; pass < 2; ++pass) {
        o.Clear();
        // Both passes use revision 7 with the same source, size and tint, which lets the second
        // find the first one's copy.
        ASSERT_TRUE(KeptCopies::DrawStretched(o.renderer, o.texture, 7, c.src, c.dst, c.tint)) << c.what;
        std::vector<Uint8> kept = o.Pixels();
        o.Clear();
        SDL_SetTextureColorMod(o.texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(o.texture, c.tint.a);
        SDL_RenderCopy(o.renderer, o.texture, &c.src, &c.dst);
        // Back to neutral, or the tint would still be on the texture in the next pass.
        SDL_SetTextureColorMod(o.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(o.texture, 255);
        EXPECT_EQ(kept, o.Pixels()) << c.what << " on " << SDL_GetPixelFormatName(format) << ", pass " << pass;
      }
    }
    // A flat-coloured quad on whole pixels, against the renderer's own two triangles.
    Output o(format);
    const SDL_Color colour{250, 30, 90, 120};
    // 75 rows need at least three bands of 32, so the joins between bands are compared too.
    ASSERT_TRUE(KeptCopies::DrawFilled(o.renderer, {15, 10, 60, 75}, colour));  // more than one band
    std::vector<Uint8> kept = o.Pixels();
    o.Clear();
    const SDL_Vertex v[4] = {
        {{15, 85}, colour, {0, 0}}, {{15, 10}, colour, {0, 0}}, {{75, 10}, colour, {0, 0}}, {{75, 85}, colour, {0, 0}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(o.renderer, nullptr, v, 4, idx, 6);
    EXPECT_EQ(kept, o.Pixels()) << "fill on " << SDL_GetPixelFormatName(format);
  }
}

TEST(KeptCopies, CopiesNotDrawnInAFrameAreFreedAndTheBudgetHolds) {
  Output o(SDL_PIXELFORMAT_RGBA32);
  const SDL_Rect all{0, 0, 11, 7};
  const SDL_Color white{255, 255, 255, 255};
  ASSERT_TRUE(KeptCopies::DrawStretched(o.renderer, o.texture, 1, all, {0, 0, 50, 40}, white));
  ASSERT_TRUE(KeptCopies::DrawFilled(o.renderer, {0, 0, 30, 30}, {1, 2, 3, 100}));
  // 2000 and 900 pixels at 4 bytes each, 11600 bytes.
  EXPECT_EQ(KeptCopies::bytes(), (50u * 40 + 30 * 30) * 4);  // the fill in one band
  KeptCopies::EndFrame();
  // Position is not part of a copy's identity: moved by 5 pixels, the picture uses the same one.
  // The fill is not drawn in this frame, so the next EndFrame frees it and 8000 bytes remain.
  ASSERT_TRUE(KeptCopies::DrawStretched(o.renderer, o.texture, 1, all, {5, 5, 50, 40}, white));  // same picture
  KeptCopies::EndFrame();
  EXPECT_EQ(KeptCopies::bytes(), 50u * 40 * 4);
  // New pixels make a new copy; the old one goes with the frame.
  ASSERT_TRUE(KeptCopies::DrawStretched(o.renderer, o.texture, 2, all, {5, 5, 50, 40}, white));
  KeptCopies::EndFrame();
  EXPECT_EQ(KeptCopies::bytes(), 50u * 40 * 4);
  // Nothing was drawn since the previous EndFrame, so the last copy goes as well.
  KeptCopies::EndFrame();
  EXPECT_EQ(KeptCopies::bytes(), 0u);
  // A frame of pixels in all: a copy past that is drawn directly.
  ASSERT_TRUE(KeptCopies::DrawStretched(o.renderer, o.texture, 2, all, {0, 0, kW, kH - 10}, white));
  EXPECT_FALSE(KeptCopies::DrawStretched(o.renderer, o.texture, 3, all, {0, 0, kW, 20}, white));
  // A tall fill is kept as one band of rows.
  ASSERT_TRUE(KeptCopies::DrawFilled(o.renderer, {0, 0, 10, kH}, {1, 2, 3, 100}));
  // 9600 + 320 pixels. A full copy of the fill, 900 pixels, would also have fitted the budget, so
  // the smaller count proves that one 32-row band is reused down its height.
  EXPECT_EQ(KeptCopies::bytes(), (kW * (kH - 10) + 10 * 32) * 4u);
}

TEST(KeptCopies, LeavesToTheCallerWhatItCannotCopyAsTheRendererWould) {
  Output o(SDL_PIXELFORMAT_RGBA32);
  const SDL_Rect all{0, 0, 11, 7};
  const SDL_Color white{255, 255, 255, 255};
  EXPECT_FALSE(KeptCopies::DrawStretched(o.renderer, o.texture, 0, all, {0, 0, 50, 40}, white)) << "no revision";
  EXPECT_FALSE(KeptCopies::DrawStretched(o.renderer, o.texture, 1, all, {0, 0, 11, 7}, white)) << "not scaled";
  // The clip starts at 10,10, so it cuts off the left and top of both draws.
  SDL_Rect clip{10, 10, 40, 40};
  SDL_RenderSetClipRect(o.renderer, &clip);
  EXPECT_FALSE(KeptCopies::DrawStretched(o.renderer, o.texture, 1, all, {0, 0, 50, 40}, white)) << "clipped";
  EXPECT_FALSE(KeptCopies::DrawFilled(o.renderer, {0, 0, 50, 40}, {1, 2, 3, 100})) << "clipped";
  SDL_RenderSetClipRect(o.renderer, nullptr);
  // Draw positions are relative to the view. Starting at -5 crosses its left edge, while 5 to 55
  // stays within its width of 60.
  SDL_Rect view{20, 0, 60, 60};
  SDL_RenderSetViewport(o.renderer, &view);
  EXPECT_FALSE(KeptCopies::DrawStretched(o.renderer, o.texture, 1, all, {-5, 0, 50, 40}, white)) << "over a view";
  EXPECT_TRUE(KeptCopies::DrawStretched(o.renderer, o.texture, 1, all, {5, 0, 50, 40}, white)) << "inside a view";
  SDL_RenderSetViewport(o.renderer, nullptr);
  SDL_SetTextureScaleMode(o.texture, SDL_ScaleModeNearest);
  EXPECT_FALSE(KeptCopies::DrawStretched(o.renderer, o.texture, 1, all, {0, 0, 50, 40}, white)) << "unfiltered";
  SDL_SetRenderDrawBlendMode(o.renderer, SDL_BLENDMODE_ADD);
  EXPECT_FALSE(KeptCopies::DrawFilled(o.renderer, {0, 0, 50, 40}, {1, 2, 3, 100})) << "another blend";
}

}  // namespace
}  // namespace engine
