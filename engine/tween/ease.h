#pragma once
// Easing: the named curves, lookup by name, and keyframed curves.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

enum class Ease : unsigned char {
  Unset,  // use the default ease (Tweens::Init)
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  Flash,
  InFlash,
  OutFlash,
  InOutFlash,
};

// Defaults of the shape parameters: back overshoot, elastic amplitude and period.
constexpr float kDefaultOvershoot = 1.70158f;
constexpr float kDefaultPeriod = 0.0f;  // 0: 0.3 for elastic, no decay for flash

// Eased fraction for a raw fraction t in [0, 1]. Every ease but the flashes
// returns exactly 0 at t <= 0 and exactly 1 at t >= 1, so tweens land on
// their end values. For flashes `overshoot` is the number of flashes (an even
// count ends on the start value) and `period` a decay (-1..1).
float EvaluateEase(Ease ease, float t, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);

// "OutQuad" -> Ease::OutQuad (exact names as in the enum); nullopt when unknown.
std::optional<Ease> EaseFromName(std::string_view name);
const char* EaseName(Ease ease);

// A keyframed easing curve: time 0..1 to value, cubic Hermite between keys
// with the keys' tangents (Linear() fills tangents for straight segments).
struct TweenKeyframe {
  float time = 0;
  float value = 0;
  float in_tangent = 0;
  float out_tangent = 0;
};

class TweenCurve {
 public:
  TweenCurve() = default;
  explicit TweenCurve(std::vector<TweenKeyframe> keys);
  // Straight segments between (time, value) points.
  static TweenCurve Linear(std::vector<std::pair<float, float>> points);
  const std::vector<TweenKeyframe>& keys() const { return keys_; }
  // Held constant before the first and after the last key; 0 when empty.
  float Evaluate(float t) const;

 private:
  std::vector<TweenKeyframe> keys_;  // sorted by time
};

using EaseFunction = std::function<float(float)>;

}  // namespace engine
