// Frame time of the engine drawing 500 sprites (a fifth of them rotated,
// some about x/y) against a bare SDL loop drawing the same quads with
// SDL_RenderGeometry, and one large picture turned and upright on the
// software renderer; prints engine/bare ratios at the end.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/backend.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/triangles.h"
#include "tests/support/test_engine.h"

namespace {

using namespace engine;
// The grid and frame size shared by the engine and bare runs: 25 columns of 20 rows make the 500
// sprites, so changing the count changes the number of rows.
constexpr int kSprites = 500, kW = 1280, kH = 720;

// Which SDL renderer served each kind, keyed "software" or "accelerated". EngineFrame fills it and
// main prints it; the function-local static is built on first use.
std::map<std::string, std::string>& RendererNames() {
  static std::map<std::string, std::string> n;
  return n;
}

std::string NameOf(SDL_Renderer* r) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(r, &info) == 0 ? info.name : "?";
}

// Best seconds per frame, keyed by kind and side, such as "software/engine" and "software/bare".
// main pairs entries by these exact strings, so a key changed in one place must change in the
// other.
std::map<std::string, double>& Results() {
  static std::map<std::string, double> r;
  return r;
}

// One sprite of the scene: its position in world units, its rotation in degrees, and which of
// MakeSurface's four pictures it shows.
struct Layout {
  Vector3 pos;
  Vector3 euler;
  int tex;
};

// Builds the same list on each call, which is what makes the engine and bare timings comparable.
// Columns run from x = -8.5 to 8.3 and rows from y = -4.5 to 4.05.
std::vector<Layout> MakeLayout() {
  std::vector<Layout> l;
  for (int i = 0; i < kSprites; ++i) {
    float x = -8.5f + (i % 25) * 0.7f, y = -4.5f + (i / 25) * 0.45f;
    Vector3 e{0, 0, 0};
    // Each row's columns 0, 5, 10, 15 and 20 turn about z by their own index, wrapping at 360:
    // sprite 365 turns 5 degrees. Columns 1 and 2 tilt about x and y; neither is a multiple of 5,
    // so the cases never overlap.
    if (i % 5 == 0) e = {0, 0, static_cast<float>(i % 360)};
    if (i % 25 == 1) e = {40, 0, 0};
    if (i % 25 == 2) e = {0, 140, 0};
    l.push_back({{x, y, (i % 7) * 0.1f}, e, i % 4});
  }
  return l;
}

// Makes a 64 x 64 picture for k from 0 to 3, the rows of the colour table. The caller gets the
// surface and must see to its release.
SDL_Surface* MakeSurface(int k) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
  Uint8 c[4][3] = {{230, 60, 60}, {60, 200, 90}, {60, 90, 230}, {230, 210, 60}};
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c[k][0], c[k][1], c[k][2], 255));
  SDL_Rect inner{16, 16, 32, 32};
  // SDL_FillRect stores the colour without blending, so the middle 32 x 32 pixels really hold
  // alpha 128. Drawing them therefore needs blending, and the test covers more than opaque copies.
  SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 255, 255, 255, 128));
  return s;
}

// Turns a run's total into seconds per frame and keeps the lowest seen under that name: 0.9 s over
// 300 iterations is 3 ms, and replaces a stored 4 ms. A run with no iterations is dropped, which
// also avoids dividing by zero.
void Record(benchmark::State& st, const std::string& name, double total_s) {
  if (st.iterations() <= 0) return;
  // The best repetition: other load on the machine only ever adds time.
  double t = total_s / static_cast<double>(st.iterations());
  auto it = Results().find(name);
  if (it == Results().end() || t < it->second) Results()[name] = t;
}

// The engine: a headless TestEngine (software renderer) or a windowed one on the offscreen driver.
void EngineFrame(benchmark::State& st, bool accelerated) {
  testing::TestEngineOptions o;
  o.width = kW;
  o.height = kH;
  // Starting is put off until Restart below, because the SDL driver variables and the headless
  // option must be set before the backend comes up.
  o.start = false;
  testing::TestEngine te(o);
  if (accelerated) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // The engine picks SDL's software path on this driver unless told otherwise.
    SDL_setenv("SDL_RENDER_DRIVER", "opengl", 1);
  }
  te.options().headless = !accelerated;
  te.Restart();  // starts an engine with the chosen backend
  RenderBackend* b = RenderBackend::current();
  // The last test catches the wrong kind of backend: headless when a window was asked for, or a
  // window when headless was. Timing it would file the result under the wrong name.
  if (!b || !b->renderer() || b->headless() == accelerated) {
    st.SkipWithError("backend not available");
    return;
  }
  RendererNames()[accelerated ? "accelerated" : "software"] = NameOf(b->renderer());
  SceneObject* c = SceneObject::Create("Main Camera");
  c->transform()->set_position({0, 0, -10});
  c->AddComponent<Camera>();
  std::vector<Sprite*> sprites;
  // At 100 pixels per unit a 64-pixel picture is 0.64 units wide, matching the corners at 0.32
  // either side of the centre in BareFrame.
  for (int k = 0; k < 4; ++k) sprites.push_back(CreateSpriteFromSurface(MakeSurface(k), {0.5f, 0.5f}, 100));
  for (auto& l : MakeLayout()) {
    SceneObject* s = SceneObject::Create("s");
    s->transform()->set_position(l.pos);
    s->transform()->set_euler_angles(l.euler);
    s->AddComponent<SpriteRenderer>()->sprite = sprites[l.tex];
  }
  // One frame is drawn before the clock starts, so work done only on the first draw stays out of
  // the average.
  b->DrawFrame();
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : st) {
    b->DrawFrame();
    // SDL may queue draw commands; flushing makes it run them inside the timed loop.
    SDL_RenderFlush(b->renderer());
  }
  Record(st, accelerated ? "accelerated/engine" : "software/engine",
         std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  // The scene objects go first, since their SpriteRenderers still point at the sprites destroyed
  // next.
  Scene::DestroyAll();
  for (Sprite* s : sprites) DestroyNow(s);
}

// A bare loop: the same quads, transformed by hand, one SDL_RenderGeometry each.
void BareFrame(benchmark::State& st, bool accelerated) {
  // Only one of target and win is used, depending on the kind; the one left null tells the
  // cleanup, and the end of each frame, which path was taken.
  SDL_Surface* target = nullptr;
  SDL_Window* win = nullptr;
  SDL_Renderer* r = nullptr;
  if (accelerated) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      win = SDL_CreateWindow("bench", 0, 0, kW, kH, SDL_WINDOW_HIDDEN);
      if (win) r = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
    }
  } else {
    target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    r = SDL_CreateSoftwareRenderer(target);
  }
  if (!r) {
    st.SkipWithError("renderer not available");
    if (win) SDL_DestroyWindow(win);
    if (accelerated) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return;
  }
  SDL_Texture* tex[4];
  for (int k = 0; k < 4; ++k) {
    SDL_Surface* s = MakeSurface(k);
    tex[k] = SDL_CreateTextureFromSurface(r, s);
    SDL_SetTextureBlendMode(tex[k], SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(s);
  }
  std::vector<Layout> layout = MakeLayout();
  // Ten world units fill the height, so a unit is 72 pixels and a sprite's 0.64 units are about
  // 46.
  const float ppu = kH / 10.0f;
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  auto frame = [&] {
    SDL_SetRenderDrawColor(r, 48, 76, 120, 255);
    SDL_RenderClear(r);
    for (auto& l : layout) {
      // The matrix is rebuilt for each sprite in each frame, so the bare time includes the
      // transform work and not just SDL's drawing.
      Matrix4x4 m = Matrix4x4::TRS(l.pos, Quaternion::Euler(l.euler), {1, 1, 1});
      const Vector3 lc[4] = {{-0.32f, -0.32f, 0}, {-0.32f, 0.32f, 0}, {0.32f, 0.32f, 0}, {0.32f, -0.32f, 0}};
      // Corners start at the lower left and go round by the upper left; v is 1 at the bottom
      // because texture rows run downwards.
      const SDL_FPoint uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
      SDL_Vertex v[4];
      for (int i = 0; i < 4; ++i) {
        Vector3 p = m.MultiplyPoint(lc[i]);
        // The origin maps to the middle of the frame and y is flipped, as SDL's y grows downwards:
        // (1, 1) lands at (712, 288). Dropping z makes the projection orthographic, so a sprite
        // tilted about x or y only looks squashed.
        v[i].position = {kW / 2 + p.x * ppu, kH / 2 - p.y * ppu};
        v[i].color = {255, 255, 255, 255};
        v[i].tex_coord = uv[i];
      }
      SDL_RenderGeometry(r, tex[l.tex], v, 4, idx, 6);
    }
    if (win)
      SDL_RenderPresent(r);  // the engine presents its windowed frames too
    else
      SDL_RenderFlush(r);
  };
  frame();
  auto t0 = std::chrono::steady_clock::now();
  for (auto _ : st) frame();
  Record(st, accelerated ? "accelerated/bare" : "software/bare",
         std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  // Textures belong to the renderer and the renderer draws into the surface or window, so they are
  // released in that order.
  for (auto* t : tex) SDL_DestroyTexture(t);
  SDL_DestroyRenderer(r);
  if (target) SDL_FreeSurface(target);
  if (win) SDL_DestroyWindow(win);
  if (accelerated) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// One 2048-texel picture over most of a 2048 x 1536 software frame: turned,
// it is drawn in pieces the software rasteriser can take; upright, as a copy.
void LargePicture(benchmark::State& st, float degrees) {
  constexpr int w = 2048, h = 1536;
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 2048, 2048, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 60, 255));
  SDL_Texture* tex = SDL_CreateTextureFromSurface(r, s);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  SDL_FreeSurface(s);
  // The angle comes in degrees. At 0 the sine is exactly 0 and the cosine exactly 1, which keeps
  // the upright picture's edges exactly level.
  const float c = std::cos(degrees * 3.14159265f / 180), sn = std::sin(degrees * 3.14159265f / 180);
  const float local[4][2] = {{-700, 560}, {-700, -560}, {700, -560}, {700, 560}};
  const SDL_FPoint uv[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
  SDL_Vertex v[4];
  // Each corner is turned about the frame's centre. The first one, (-700, 560), lands at (324,
  // 1328) when upright and near (237, 1198) at 10 degrees.
  for (int i = 0; i < 4; ++i)
    v[i] = {{w / 2 + local[i][0] * c - local[i][1] * sn, h / 2 + local[i][0] * sn + local[i][1] * c},
            {255, 255, 255, 255},
            uv[i]};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  for (auto _ : st) {
    SDL_RenderClear(r);
    DrawTriangles(r, tex, v, 4, idx, 6);
    SDL_RenderFlush(r);
  }
  SDL_DestroyTexture(tex);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
}

void BM_Software_LargeTurnedPicture(benchmark::State& st) { LargePicture(st, 10); }
void BM_Software_LargeUprightPicture(benchmark::State& st) { LargePicture(st, 0); }
void BM_Software_Engine500(benchmark::State& st) { EngineFrame(st, false); }
void BM_Software_BareSdl500(benchmark::State& st) { BareFrame(st, false); }
void BM_Offscreen_Engine500(benchmark::State& st) { EngineFrame(st, true); }
void BM_Offscreen_BareSdl500(benchmark::State& st) { BareFrame(st, true); }

BENCHMARK(BM_Software_Engine500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software_BareSdl500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Offscreen_Engine500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Offscreen_BareSdl500)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software_LargeTurnedPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Software_LargeUprightPicture)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  auto& r = Results();
  for (const char* kind : {"software", "accelerated"}) {
    auto e = r.find(std::string(kind) + "/engine"), b = r.find(std::string(kind) + "/bare");
    // A kind is left out when either side has no time, because it was skipped or filtered away;
    // the last test keeps the ratio from dividing by zero.
    if (e == r.end() || b == r.end() || b->second <= 0) continue;
    std::printf("%s (%s): engine %.3f ms, bare SDL %.3f ms per frame, ratio %.2f\n", kind,
                RendererNames()[kind].c_str(), e->second * 1e3, b->second * 1e3, e->second / b->second);
  }
  return 0;
}
