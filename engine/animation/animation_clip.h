#pragma once
// Animation clips: a length, a loop flag, events at times that call
// registered methods by name, and what the clip drives: transform and
// colour curves, sprite frames, or a named skeleton animation.
//
// Clip JSON (inline in a controller's "clips", or a "<name>.anim.json" resource):
//   {"name": "walk", "length": 1.0, "loop": true,
//    "events": [{"time": 0.5, "function": "Step", "int": 1}],       // or "float"/"string"
//    "curves": [{"path": "Arm", "property": "rotation.z", "keys": [[0, 0], [1, 90]]}],
//    "sprites": [{"path": "", "keys": [{"time": 0, "sprite": "Chars/walk0"}]}],
//    "skeleton": "walk"}
// Curve properties: position.x|y|z, rotation.x|y|z (local Euler degrees),
// scale.x|y|z, color.r|g|b|a (the SpriteRenderer on that object), active.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/registry.h"
#include "engine/render/texture.h"

namespace engine {

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string function_name;
  MethodArg argument;  // none, int, float or string
};

struct Keyframe {
  float time = 0;
  float value = 0;
};

// Piecewise linear, held constant before the first and after the last key.
class AnimationCurve {
 public:
  std::vector<Keyframe> keys;  // in time order
  float Evaluate(float t) const;
  bool empty() const { return keys.empty(); }
};

enum class ClipProperty {
  PositionX,
  PositionY,
  PositionZ,
  RotationX,
  RotationY,
  RotationZ,
  ScaleX,
  ScaleY,
  ScaleZ,
  ColorR,
  ColorG,
  ColorB,
  ColorA,
  Active,
};

struct ClipCurve {
  std::string path;  // child path from the animator's object ("" = itself)
  ClipProperty property = ClipProperty::PositionX;
  AnimationCurve curve;
};

struct SpriteKey {
  float time = 0;
  Ref<Sprite> sprite;  // null clears the renderer's sprite
};

struct SpriteTrack {
  std::string path;
  std::vector<SpriteKey> keys;  // in time order
  // The sprite shown at `t` (the last key at or before it; the first before any).
  Sprite* At(float t) const;
};

class AnimationClip : public Object {
 public:
  float length = 1;  // seconds of one pass
  bool loop = false;
  std::vector<ClipCurve> curves;
  std::vector<SpriteTrack> sprite_tracks;
  std::string skeleton_animation;  // a skeleton animation played by name, or empty

  const std::vector<AnimationEvent>& events() const { return events_; }
  // Keeps events in time order; equal times keep insertion order.
  void AddEvent(AnimationEvent e);
  void ClearEvents() { events_.clear(); }
  // Removes every event calling `function_name`; returns how many went.
  int RemoveEvents(std::string_view function_name);

  // Builds a clip from JSON; logs and skips bad parts. `name` is used when the JSON has none.
  static AnimationClip* FromJson(const Json& j, const std::string& name);

 private:
  std::vector<AnimationEvent> events_;
};

// "position.x" -> ClipProperty; false when unknown.
bool ParseClipProperty(std::string_view text, ClipProperty& out);

}  // namespace engine
