#pragma once
// Keeps the settled bottom of a camera's picture in one texture.
//
// On a renderer without a GPU every pixel is filled by the processor, and a
// scene's backgrounds (full-screen pictures scaled and blended one over
// another) cost most of a frame though they rarely change. The camera's draws
// are first recorded; the longest run of draws from the bottom that has not
// changed for a few frames and covers the view is drawn once into a texture
// of the output's own pixel format, by the same rasteriser, and copied under
// the rest each frame until one of its draws changes. The picture is the one
// the draws would make directly.
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A camera's draws of one frame, in order.
class DrawList {
 public:
  struct Command {
    SDL_Texture* texture;
    unsigned long revision;
    uint64_t key;  // what the draw puts on screen
    int first_vertex, vertex_count;
    int first_index, index_count;  // index_count 0: consecutive triples
    float area;                    // bounding box inside the view, in pixels
  };

  // `revision` names the texture's pixels (0 for flat colour). Draws that
  // leave the picture as it was are not kept.
  void Add(SDL_Renderer* r, SDL_Texture* texture, unsigned long revision, const SDL_Vertex* v, int n, const int* idx,
           int idx_count, float view_w, float view_h);
  void Clear();
  // Draws commands [from, to) through DrawTriangles.
  void Draw(SDL_Renderer* r, size_t from, size_t to) const;

  const std::vector<Command>& commands() const { return commands_; }

 private:
  std::vector<Command> commands_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

class LayerCache {
 public:
  // Frames a draw must stay the same before it is kept.
  static constexpr int kSettleFrames = 2;

  // Clears the output to `background` and draws `list` into the current
  // viewport (`view`, which must be the whole output), using or rebuilding
  // the kept texture of `format`. Returns how many of its draws came from
  // the texture.
  size_t Draw(SDL_Renderer* r, const DrawList& list, SDL_Rect view, SDL_Color background, uint32_t format);
  // Forgets the texture (the renderer that owned it is gone or changing).
  void Reset();

  size_t kept_draws() const { return kept_.size(); }
  int rebuilds() const { return rebuilds_; }

 private:
  bool Rebuild(SDL_Renderer* r, const DrawList& list, size_t count, SDL_Rect view, SDL_Color background,
               uint32_t format);

  SDL_Renderer* owner_ = nullptr;
  unsigned long owner_epoch_ = 0;
  SDL_Texture* texture_ = nullptr;
  int width_ = 0, height_ = 0;
  uint32_t format_ = 0;
  SDL_Color background_{0, 0, 0, 0};
  std::vector<uint64_t> kept_;  // keys of the draws in the texture
  std::vector<uint64_t> last_;  // keys of the last frame's draws
  std::vector<int> ages_;       // frames each of them had been the same
  int rebuilds_ = 0;
};

}  // namespace engine
