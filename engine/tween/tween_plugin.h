#pragma once
// Tweens whose value is not a straight interpolation (paths, shakes,
// punches) supply a plugin that turns the eased fraction into a value.
#include <memory>

#include "engine/tween/tween.h"

namespace engine::tween_detail {

class Plugin {
 public:
  virtual ~Plugin() = default;
  // Called once when the tween starts, with its start value (n floats).
  virtual void Begin(const float* start, bool relative, float duration) = 0;
  virtual void Evaluate(float eased, const float* start, float* out) const = 0;
  // Distance covered, for speed-based tweens.
  virtual float Length() const { return 0; }
  // Highest way-point index reached at this fraction; -1 when the plugin has none.
  virtual int WaypointAt(float /*eased*/) const { return -1; }
};

TweenHandle CreatePlugin(int n, std::unique_ptr<Plugin> plugin, Reader read, Writer write, float duration,
                         Object* target);

}  // namespace engine::tween_detail
