#include "engine/render/layer_cache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/render_pipeline.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace {

constexpr int kW = 160, kH = 120;

// A small picture with a gradient, so that scaling and filtering show.
SDL_Surface* Gradient(int w, int h, Uint8 alpha, int shift) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
      p[0] = static_cast<Uint8>((x * 37 + shift) & 255);
      p[1] = static_cast<Uint8>((y * 53) & 255);
      p[2] = static_cast<Uint8>((x * y * 7 + shift) & 255);
      p[3] = alpha;
    }
  return s;
}

// A software renderer on its own surface, with the scene's pictures uploaded to it.
struct Output {
  explicit Output(int w = kW, int h = kH) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer = SDL_CreateSoftwareRenderer(surface);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    for (auto [alpha, shift] : {std::pair{255, 0}, {140, 9}, {255, 3}, {200, 0}}) {
      SDL_Surface* s = Gradient(13, 9, static_cast<Uint8>(alpha), shift);
      SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
      textures.push_back(t);
      SDL_FreeSurface(s);
    }
  }
  ~Output() {
    cache.Reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  std::vector<Uint8> Pixels() const {
    std::vector<Uint8> out;
    for (int y = 0; y < surface->h; ++y) {
      const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
      out.insert(out.end(), row, row + surface->w * 4);
    }
    return out;
  }
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  std::vector<SDL_Texture*> textures;  // background, veil, sign, mover
  LayerCache cache;
};

// What one frame draws, bottom first.
struct Frame {
  unsigned long background_revision = 1;
  float sign_x = 20;   // a small sign over the backgrounds
  float mover_x = 40;  // a sprite on top
  float veil_alpha = 140;
  bool clear_veil = false;  // a faded-out full-screen veil on top of all
};

void AddQuad(DrawList& list, SDL_Renderer* r, SDL_Texture* t, unsigned long rev, float x0, float y0, float x1, float y1,
             Uint8 alpha = 255, int view_w = kW, int view_h = kH) {
  static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
  SDL_Color c{255, 255, 255, alpha};
  SDL_Vertex v[4] = {{{x0, y1}, c, {0, 1}}, {{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}};
  list.Add(r, t, rev, v, 4, kIdx, 6, static_cast<float>(view_w), static_cast<float>(view_h));
}

DrawList Build(const Output& o, const Frame& f) {
  DrawList list;
  // An overhanging scaled background and a half-transparent one over it.
  AddQuad(list, o.renderer, o.textures[0], f.background_revision, -30, -20, kW + 30, kH + 25);
  AddQuad(list, o.renderer, o.textures[1], 2, -10, 10, kW + 10, kH - 10, static_cast<Uint8>(f.veil_alpha));
  AddQuad(list, o.renderer, o.textures[2], 3, f.sign_x, 30, f.sign_x + 40, 60);
  AddQuad(list, o.renderer, o.textures[3], 4, f.mover_x, 70, f.mover_x + 30, 110);
  if (f.clear_veil) AddQuad(list, o.renderer, o.textures[1], 2, -50, -50, kW + 50, kH + 50, 0);
  return list;
}

// Plays the frames through the cache on one output and directly on another,
// comparing every picture; returns how many draws came from the cache each frame.
std::vector<size_t> Play(const std::vector<Frame>& frames) {
  Output kept, direct;
  const SDL_Color bg{30, 60, 90, 255};
  const SDL_Rect view{0, 0, kW, kH};
  std::vector<size_t> from_cache;
  for (size_t i = 0; i < frames.size(); ++i) {
    if (i > 0 && frames[i].background_revision != frames[i - 1].background_revision)
      for (Output* o : {&kept, &direct}) {
        SDL_Surface* s = Gradient(13, 9, 255, static_cast<int>(frames[i].background_revision) * 40);
        SDL_UpdateTexture(o->textures[0], nullptr, s->pixels, s->pitch);
        SDL_FreeSurface(s);
      }
    Frame f = frames[i];
    f.mover_x += static_cast<float>(i);  // always moving
    from_cache.push_back(kept.cache.Draw(kept.renderer, Build(kept, f), view, bg, SDL_PIXELFORMAT_RGBA32));
    SDL_RenderFlush(kept.renderer);
    SDL_SetRenderDrawColor(direct.renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(direct.renderer);
    DrawList d = Build(direct, f);
    d.Draw(direct.renderer, 0, d.commands().size());
    SDL_RenderFlush(direct.renderer);
    EXPECT_EQ(kept.Pixels(), direct.Pixels()) << "frame " << i;
  }
  return from_cache;
}

TEST(LayerCache, KeepsTheSettledBottomAndDrawsThePictureDirectDrawsWould) {
  std::vector<Frame> frames(5);
  for (size_t i = 0; i < frames.size(); ++i) frames[i].mover_x = 10.0f + 7.0f * static_cast<float>(i);
  // Two frames to settle, then backgrounds and the still sign come from the texture.
  EXPECT_EQ(Play(frames), (std::vector<size_t>{0, 0, 3, 3, 3}));
}

TEST(LayerCache, AChangedDrawDropsItAndWhatIsAboveItUntilSettledAgain) {
  std::vector<Frame> f(9);
  f[3].sign_x = f[4].sign_x = f[5].sign_x = f[6].sign_x = f[7].sign_x = f[8].sign_x = 70;  // moved once
  for (size_t i = 6; i < f.size(); ++i) f[i].background_revision = 2;                      // new pixels
  EXPECT_EQ(Play(f), (std::vector<size_t>{0, 0, 3, 2, 2, 3, 0, 0, 3}));
}

TEST(LayerCache, DrawsThatLeaveThePictureAsItWasAreLeftOut) {
  std::vector<Frame> f(4);
  for (auto& x : f) x.clear_veil = true;
  f[2].veil_alpha = f[3].veil_alpha = 0;  // the half-transparent layer fades out
  // Both veils are left out from frame 2: the sign takes the half-transparent
  // one's place in the list and settles again.
  EXPECT_EQ(Play(f), (std::vector<size_t>{0, 0, 1, 1}));
  Output o;
  DrawList list = Build(o, f[3]);
  EXPECT_EQ(list.commands().size(), 3u);
}

TEST(LayerCache, SmallSettledDrawsAreDrawnDirectly) {
  Output o;
  DrawList list;
  AddQuad(list, o.renderer, o.textures[2], 3, 10, 10, 90, 90);  // about a third of the view
  for (int i = 0; i < 4; ++i) EXPECT_EQ(o.cache.Draw(o.renderer, list, {0, 0, kW, kH}, {0, 0, 0, 255}, 0), 0u);
  EXPECT_EQ(o.cache.rebuilds(), 0);
}

TEST(LayerCache, ANewViewSizeOrBackgroundRebuilds) {
  Output o(kW * 2, kH * 2);
  DrawList list;
  AddQuad(list, o.renderer, o.textures[0], 1, -5, -5, kW * 2 + 5, kH * 2 + 5, 255, kW * 2, kH * 2);
  auto draw = [&](SDL_Rect view, SDL_Color bg) {
    return o.cache.Draw(o.renderer, list, view, bg, SDL_PIXELFORMAT_RGBA32);
  };
  for (int i = 0; i < 3; ++i) draw({0, 0, kW, kH}, {0, 0, 0, 255});
  EXPECT_EQ(o.cache.rebuilds(), 1);
  EXPECT_EQ(draw({0, 0, kW, kH}, {0, 0, 0, 255}), 1u);
  EXPECT_EQ(draw({0, 0, kW, kH}, {9, 0, 0, 255}), 1u);  // rebuilt at once: the draw is still settled
  EXPECT_EQ(o.cache.rebuilds(), 2);
  EXPECT_EQ(draw({0, 0, kW * 2, kH * 2}, {9, 0, 0, 255}), 1u);
  EXPECT_EQ(o.cache.rebuilds(), 3);
}

// The pipeline keeps the first camera's settled backgrounds on the headless
// (software) output, and a changed background shows at once.
TEST(LayerCachePipeline, SettledBackgroundsComeFromTheTextureAndChangesShow) {
  testing::TestEngineOptions opt;
  opt.width = opt.height = 100;
  testing::TestEngine te(opt);
  SceneObject* c = SceneObject::Create("Main Camera");
  c->transform()->set_position({0, 0, -10});
  auto* cam = c->AddComponent<Camera>();
  cam->orthographic_size = 0.5f;
  SceneObject* o = SceneObject::Create("Background");
  auto* bg = o->AddComponent<SpriteRenderer>();
  Sprite* s = Sprite::Create(Texture::CreateSolid(100, 100, {1, 0, 0, 1}));
  s->set_owns_texture(true);
  bg->sprite = s;
  auto* backend = RenderBackend::current();
  for (int i = 0; i < 3; ++i) backend->DrawFrame();
  EXPECT_EQ(RenderPipeline::last_stats().kept_draws, 1);
  s->texture->SetPixel(50, 50, {0, 0, 1, 1});
  backend->DrawFrame();
  EXPECT_EQ(RenderPipeline::last_stats().kept_draws, 0);
  Color at = backend->ReadPixel(50, 50);
  EXPECT_NEAR(at.b, 1.0f, 0.02f);
  EXPECT_NEAR(at.r, 0.0f, 0.02f);
  DestroyNow(s);
}

}  // namespace
}  // namespace engine
