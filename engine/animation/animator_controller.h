#pragma once
// Animator controllers: the shared description of a state machine.
//
// Controller JSON ("<name>.controller.json" under Resources, or given inline):
//   {"parameters": [{"name": "Walk", "type": "bool", "default": false},
//                   {"name": "Jump", "type": "trigger"}, {"name": "N", "type": "int"}],
//    "clips": [ <clip JSON, see animation_clip.h> ],
//    "layers": [{"name": "Base Layer", "weight": 1, "default": "Idle",
//      "states": [{"name": "Idle", "clip": "idle", "speed": 1,
//                  "behaviours": [{"type": "RegisteredBehaviour", ...fields}]}],
//      "transitions": [{"from": "Idle", "to": "Walk", "duration": 0.25,
//                       "has_exit_time": false, "exit_time": 0.9, "offset": 0,
//                       "conditions": [{"parameter": "Walk", "mode": "if"}]},
//                      {"from": "Any State", "to": "Hit", "conditions": [...]}]}]}
// A state's "clip" names a clip of "clips", else a clip resource path.
// Condition modes: if, if_not, greater, less, equals, not_equal.
// Durations are seconds unless "fixed_duration": false (then a fraction of
// the source state). Parameter and state names are case-sensitive.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Bool;
  float default_value = 0;  // bools and triggers: 0 or 1
};

enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = -1;  // index into the controller's parameters
  ConditionMode mode = ConditionMode::If;
  float threshold = 0;
};

struct AnimatorTransition {
  int from = -1;  // state index in the layer; -1 = any state
  int to = -1;
  std::vector<AnimatorCondition> conditions;
  bool has_exit_time = false;
  float exit_time = 1;  // normalized
  float duration = 0;
  bool fixed_duration = true;           // duration in seconds, else normalized of the source state
  float offset = 0;                     // normalized start time in the destination
  bool can_transition_to_self = false;  // any-state transitions only
};

struct BehaviourEntry {
  std::string type;
  std::shared_ptr<const Json> fields;  // the entry without its "type"; never null once read
};

struct AnimatorStateData {
  std::string name;
  std::string full_path;  // "<layer>.<state>"
  Ref<AnimationClip> clip;
  float speed = 1;
  std::string speed_parameter;  // optional float parameter multiplying speed
  std::vector<BehaviourEntry> behaviours;
  float length() const;  // seconds of one pass (1 without a clip)
  bool loop() const { return clip && clip->loop; }
};

struct AnimatorLayerData {
  std::string name;
  float weight = 1;
  int default_state = 0;
  std::vector<AnimatorStateData> states;
  std::vector<AnimatorTransition> transitions;      // from a state, in listed order
  std::vector<AnimatorTransition> any_transitions;  // checked first
  int FindState(std::string_view name) const;
};

class AnimatorController : public Object {
 public:
  AnimatorController() = default;
  ~AnimatorController() override;

  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayerData> layers;

  int FindParameter(std::string_view name) const;
  int FindLayer(std::string_view name) const;
  // "State", "Layer.State" -> (layer, state); false when not found. `layer` -1 searches all layers.
  bool FindState(std::string_view name, int layer, int& out_layer, int& out_state) const;
  // Clips owned by this controller (its "clips").
  const std::vector<AnimationClip*>& clips() const { return clip_ptrs_; }
  AnimationClip* FindClip(std::string_view name) const;

  // Builds a controller from JSON; bad parts are logged and skipped, never fatal.
  static AnimatorController* FromJson(const Json& j, const std::string& name);
  static AnimatorController* FromJsonText(const std::string& text, const std::string& name);

 private:
  std::vector<std::unique_ptr<AnimationClip>> owned_clips_;
  std::vector<AnimationClip*> clip_ptrs_;
};

}  // namespace engine
