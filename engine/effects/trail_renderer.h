#pragma once
// A trail behind a moving object: the object's world positions of the last
// `time` seconds, drawn as a strip from the object (start width and colour)
// to the oldest point (end width and colour). A position is recorded once
// a frame in the animation phase when the object moved at least
// min_vertex_distance; the strip always reaches the object's current position.
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

enum class LineTextureMode { Stretch, Tile };

class TrailRenderer : public Renderer {
 public:
  TrailRenderer();
  ~TrailRenderer() override;

  float time = 5;  // seconds a point lives
  float min_vertex_distance = 0.1f;
  float start_width = 1;
  float end_width = 0;
  Color start_color = Color::white();
  Color end_color = Color::white();
  bool emitting = true;
  bool autodestruct = false;  // destroys the object once the trail has gone
  Ref<Sprite> sprite;         // null: flat colour
  LineTextureMode texture_mode = LineTextureMode::Stretch;

  int position_count() const { return static_cast<int>(points_.size()); }
  Vector3 GetPosition(int i) const;
  void AddPosition(Vector3 world);
  void Clear() {
    points_.clear();
    has_last_ = false;
  }

  // Records the object's position and drops expired points (effects system, phase 9).
  void Record(float now);

  Bounds bounds() const override;
  void Draw(RenderContext& ctx) override;
  static const std::vector<TrailRenderer*>& All();

 protected:
  void OnEnable() override;

 private:
  struct Point {
    Vector3 position;
    float time;
  };
  std::vector<Point> points_;  // oldest first
  float now_ = 0;
  bool had_points_ = false;
  Vector3 last_recorded_;
  bool has_last_ = false;
};

}  // namespace engine
