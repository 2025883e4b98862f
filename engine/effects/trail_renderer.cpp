/*
 * Keeps a list of timed world positions and draws it as a strip that changes width and colour with
 * age. Record must run first each frame: it stores the time, drops old points and adds new ones,
 * and Draw then measures ages against that stored time. Every instance is listed from construction
 * to destruction, whether enabled or not.
 */
#include "engine/effects/trail_renderer.h"

#include <algorithm>

#include "engine/core/live_list.h"
#include "engine/core/registry.h"
#include "engine/core/scene_object.h"
#include "engine/effects/strip.h"

namespace engine {
namespace {
std::vector<TrailRenderer*>& Trails() { return LiveList<TrailRenderer>(); }
}  // namespace

TrailRenderer::TrailRenderer() { Trails().push_back(this); }

TrailRenderer::~TrailRenderer() {
  auto& v = Trails();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

const std::vector<TrailRenderer*>& TrailRenderer::All() { return Trails(); }

// Starting empty keeps the strip from joining the place where the trail was disabled to the place
// where it is enabled again. Clearing has_last_ makes the next Record take a point without a
// distance test while emitting.
void TrailRenderer::OnEnable() {
  points_.clear();
  has_last_ = false;
}

Vector3 TrailRenderer::GetPosition(int i) const {
  return i >= 0 && i < position_count() ? points_[static_cast<size_t>(i)].position : Vector3{};
}

void TrailRenderer::AddPosition(Vector3 world) {
  // The point is stamped with the time of the latest Record, and it becomes the reference for the
  // next distance test.
  points_.push_back({world, now_});
  last_recorded_ = world;
  has_last_ = true;
}

void TrailRenderer::Record(float now) {
  now_ = now;
  // A point lives until its age exceeds the limit: with time 5, one recorded at 10 is still kept
  // at 15.
  points_.erase(std::remove_if(points_.begin(), points_.end(), [&](const Point& p) { return now - p.time > time; }),
                points_.end());
  if (emitting) {
    Vector3 here = transform()->position();
    // Compared with the last recorded point even once it expired, so an
    // object standing still lets its trail run out.
    if (!has_last_ || Vector3::Distance(last_recorded_, here) >= min_vertex_distance) {
      points_.push_back({here, now});
      last_recorded_ = here;
      has_last_ = true;
    }
  }
  if (!points_.empty()) had_points_ = true;
  // had_points_ keeps a trail that has not recorded anything yet from destroying its object.
  if (autodestruct && had_points_ && points_.empty()) Destroy(scene_object());
}

Bounds TrailRenderer::bounds() const {
  std::vector<StripPoint> line;
  for (auto& p : points_) line.push_back({p.position, std::max(start_width, end_width), start_color});
  // The object's own position is always included, so the line is never empty and the box covers
  // the head of the strip.
  line.push_back({transform()->position(), start_width, start_color});
  return StripBounds(line);
}

void TrailRenderer::Draw(RenderContext& ctx) {
  // This also keeps the division by time below from dividing by zero.
  if (points_.empty() || time <= 0) return;
  // Oldest point first; the object's current position closes the strip.
  std::vector<StripPoint> line;
  line.reserve(points_.size() + 1);
  for (auto& p : points_) {
    // With time 5 and now_ at 12, a point from 10 has t = 0.4; widths from 1 to 0 then give 0.6.
    float t = mathf::Clamp01((now_ - p.time) / time);  // 0 at the head, 1 at the tail
    line.push_back(
        {p.position, mathf::LerpUnclamped(start_width, end_width, t), Color::Lerp(start_color, end_color, t)});
  }
  Vector3 head = transform()->position();
  // A head that coincides with the newest point is left out, as it would only add a segment of no
  // length.
  if (Vector3::Distance(head, points_.back().position) > 1e-5f) line.push_back({head, start_width, start_color});
  float tile = 0;
  if (texture_mode == LineTextureMode::Tile && sprite) {
    Vector2 s = sprite->size();
    // A trail starting 2 wide with a 3 by 1 sprite repeats every 6 units; the narrowing towards
    // the tail does not change that.
    tile = s.y > 0 ? std::max(start_width, 1e-3f) * s.x / s.y : 0;
  }
  DrawStrip(ctx, line, sprite.get(), tile);
}

VEXO_ENUM(LineTextureMode, {{"Stretch", LineTextureMode::Stretch}, {"Tile", LineTextureMode::Tile}});

VEXO_REGISTER(TrailRenderer, engine::Renderer) {
  b.Field("time", &TrailRenderer::time)
      .Field("min_vertex_distance", &TrailRenderer::min_vertex_distance)
      .Field("start_width", &TrailRenderer::start_width)
      .Field("end_width", &TrailRenderer::end_width)
      .Field("start_color", &TrailRenderer::start_color)
      .Field("end_color", &TrailRenderer::end_color)
      .Field("emitting", &TrailRenderer::emitting)
      .Field("autodestruct", &TrailRenderer::autodestruct)
      .Field("sprite", &TrailRenderer::sprite)
      .Field("texture_mode", &TrailRenderer::texture_mode);
}

}  // namespace engine
